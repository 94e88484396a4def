#include "platform/engine/scene/Transform.h"

#include <algorithm>

#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/World.h"

namespace Engine {

namespace {

Vector3 SafeDivide(Vector3 v, Vector3 s) {
    auto div = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    return {div(v.x, s.x), div(v.y, s.y), div(v.z, s.z)};
}

} // namespace

Transform::Transform(GameObject& owner) : owner_(owner) {}

Transform::~Transform() = default;

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) return;
    if (watcher_) watcher_->ParentChanged(watchId_);
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    bool wasActive = owner_.activeInHierarchy();
    Scene* scene = owner_.scene();

    std::unique_ptr<GameObject> self;
    if (parent_) {
        auto& siblings = parent_->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& c) { return c.get() == &owner_; });
        self = std::move(*it);
        siblings.erase(it);
        parent_->owner_.StructureChanged();
    } else {
        self = scene->TakeRoot(&owner_);
    }

    parent_ = parent;
    MarkDirty();
    if (parent) {
        owner_.scene_ = nullptr;
        parent->children_.push_back(std::move(self));
        parent->owner_.StructureChanged();
    } else {
        scene->AddRoot(std::move(self));
    }

    if (worldPositionStays) {
        setPosition(worldPos);
        setRotation(worldRot);
        setLocalScale(parent ? SafeDivide(worldScale, parent->lossyScale()) : worldScale);
    }
    owner_.RefreshActive();
    bool nowActive = owner_.activeInHierarchy();
    if (wasActive != nowActive) owner_.PropagateActive(nowActive);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return &children_[static_cast<size_t>(index)]->transform_;
}

Transform* Transform::Find(std::string_view nameOrPath) const {
    const Transform* current = this;
    while (!nameOrPath.empty()) {
        size_t slash = nameOrPath.find('/');
        std::string_view segment = nameOrPath.substr(0, slash);
        const Transform* next = nullptr;
        for (const auto& child : current->children_)
            if (!child->destroyed_ && child->name() == segment) {
                next = &child->transform_;
                break;
            }
        if (!next) return nullptr;
        current = next;
        if (slash == std::string_view::npos) break;
        nameOrPath.remove_prefix(slash + 1);
    }
    return current == this ? nullptr : const_cast<Transform*>(current);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) {
        Scene* scene = owner_.scene();
        for (int i = 0; i < scene->rootCount(); ++i)
            if (scene->GetRoot(i) == &owner_) return i;
        return 0;
    }
    for (int i = 0; i < parent_->childCount(); ++i)
        if (parent_->children_[static_cast<size_t>(i)].get() == &owner_) return i;
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : owner_.scene()->roots_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& c) { return c.get() == &owner_; });
    auto self = std::move(*it);
    list.erase(it);
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, std::move(self));
    if (parent_) parent_->owner_.StructureChanged();
}

void Transform::SetAsLastSibling() {
    size_t count = parent_ ? parent_->children_.size() : owner_.scene()->roots_.size();
    SetSiblingIndex(static_cast<int>(count));
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

void Transform::setPosition(Vector3 world) {
    setLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

void Transform::setRotation(Quaternion world) {
    setLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * world : world);
}

void Transform::Recompute() const {
    Affine local = Affine::FromTrs(localPosition_, localRotation_, localScale_);
    if (parent_) {
        const WorldPose& p = parent_->Pose();
        world_.localToWorld = p.localToWorld.Then(local);
        world_.rotation = p.rotation * localRotation_;
        world_.lossyScale = Vector3::Scale(p.lossyScale, localScale_);
    } else {
        world_.localToWorld = local;
        world_.rotation = localRotation_;
        world_.lossyScale = localScale_;
    }
    const Affine& m = world_.localToWorld;
    world_.identity = m.x == Vector3::right() && m.y == Vector3::up() && m.z == Vector3::forward() &&
                      m.t == Vector3::zero() && world_.rotation == Quaternion::identity() &&
                      world_.lossyScale == Vector3::one();
    dirty_ = false;
    inverseStale_ = true;
}

const Affine& Transform::WorldToLocal() const {
    Pose();
    if (inverseStale_) {
        Affine inverse = Affine::InverseTrs(localPosition_, localRotation_, localScale_);
        world_.worldToLocal = parent_ ? inverse.Then(parent_->WorldToLocal()) : inverse;
        inverseStale_ = false;
    }
    return world_.worldToLocal;
}

void Transform::MarkDirty() {
    // The children are walked after the watchers are told: fetch their list meanwhile.
    if (!dirty_ && !children_.empty()) __builtin_prefetch(children_.data());
    if (watcher_) watcher_->PoseChanged(watchId_); // on every change, for watchers that read the local values
    if (drawWatcher_) drawWatcher_->PoseChanged(0);
    if (dirty_) return;
    dirty_ = true;
    for (auto& child : children_) child->transform_.MarkDescendantDirty();
}

void Transform::MarkDescendantDirty() {
    if (watcher_) watcher_->AncestorChanged(watchId_);
    if (drawWatcher_) drawWatcher_->AncestorChanged(0);
    if (dirty_) return;
    dirty_ = true;
    for (auto& child : children_) child->transform_.MarkDescendantDirty();
}

void Transform::Translate(Vector3 delta, Space relativeTo) {
    if (relativeTo == Space::World && !parent_) {
        setLocalPosition(localPosition_ + delta); // a root moves without computing its pose
        return;
    }
    setPosition(position() + (relativeTo == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(Vector3 eulers, Space relativeTo) {
    Quaternion q = Quaternion::Euler(eulers);
    if (relativeTo == Space::Self)
        setLocalRotation(localRotation_ * q);
    else
        setRotation(q * rotation());
}

void Transform::LookAt(Vector3 worldTarget, Vector3 worldUp) {
    Vector3 dir = worldTarget - position();
    if (dir.sqrMagnitude() > 1e-12f) setRotation(Quaternion::LookRotation(dir, worldUp));
}


} // namespace Engine

#include "platform/engine/scene/Transform.h"

#include <algorithm>
#include <cstring>

#include "platform/engine/math/Lanes.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/World.h"

namespace Engine {

namespace {

Vector3 SafeDivide(Vector3 v, Vector3 s) {
    auto div = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    return {div(v.x, s.x), div(v.y, s.y), div(v.z, s.z)};
}

// The columns of parent.Then(Affine::FromTrs(position, rotation, scale)) in lanes 0-2, bit for bit: each entry of
// the rotation's matrix by Affine::Rotation's formula, three at a time, and each column of the product summed in
// Linear's order. The parent's map is read 16 bytes at a time, and `scale` with the four bytes that follow it in
// its object: the fourth lane it fills is not used.
struct Columns {
    Lanes x, y, z, t;
};

[[gnu::always_inline]] inline Columns ComposeTrs(const Affine& parent, const Vector3& position, Quaternion rotation,
                                                const Vector3& scale) {
    auto spread = [](Lanes v, int i) { return Lanes{v[i], v[i], v[i], v[i]}; };
    const Lanes q{rotation.x, rotation.y, rotation.z, rotation.w}, s = LoadLanes(&scale);
    const Lanes squares = q * q;                                         // x2, y2, z2
    const Lanes pairs = q * __builtin_shufflevector(q, q, 1, 2, 0, 3);    // xy, yz, zx
    const Lanes byW = __builtin_shufflevector(q, q, 3, 3, 3, 3) * q;      // wx, wy, wz
    // The diagonal (x.x, y.y, z.z), then x.y, y.z, z.x and x.z, y.x, z.y, each scaled by its column's scale.
    const Lanes diagonal = (1.0f - 2.0f * (__builtin_shufflevector(squares, squares, 1, 0, 0, 3) +
                                           __builtin_shufflevector(squares, squares, 2, 2, 1, 3))) * s;
    const Lanes ahead = 2.0f * (pairs + __builtin_shufflevector(byW, byW, 2, 0, 1, 3)) * s;
    const Lanes behind =
        2.0f * (__builtin_shufflevector(pairs, pairs, 2, 0, 1, 3) - __builtin_shufflevector(byW, byW, 1, 2, 0, 3)) * s;
    const Lanes cx = LoadColumn(&parent.x.x), cy = LoadColumn(&parent.y.x), cz = LoadColumn(&parent.z.x);
    const Lanes last = LoadLanes(&parent.z.z); // z.z, then the translation
    const Lanes ct = __builtin_shufflevector(last, last, 1, 2, 3, 0);
    auto linear = [&](Lanes a, Lanes b, Lanes c) { return cx * a + cy * b + cz * c; };
    // The position's floats are spread from memory: a register of them would be kept on the stack.
    auto fill = [](float f) { return Lanes{f, f, f, f}; };
    return {linear(spread(diagonal, 0), spread(ahead, 0), spread(behind, 0)),
            linear(spread(behind, 1), spread(diagonal, 1), spread(ahead, 1)),
            linear(spread(ahead, 2), spread(behind, 2), spread(diagonal, 2)),
            linear(fill(position.x), fill(position.y), fill(position.z)) + ct};
}

// Where parent.Then(Affine::FromTrs(position, rotation, scale)) takes the origin, as a sum of ComposeTrs's columns
// makes it, in lanes 0-2 of `out`: false when that needs the rotation's columns. Inputs under 2^20 keep every column
// finite, and a finite column times +0 is a zero, so each lane is the translation's, unless that is -0 (the sign of
// the sum then rests on the columns) or not finite. A parent map with the identity's bits (`identityBits`) takes a
// finite position to itself plus +0, with columns of magnitude 1 at most.
[[gnu::always_inline]] inline bool ComposedOrigin(const Affine& parent, bool identityBits, const Vector3& position,
                                                  Quaternion rotation, const Vector3& scale, Lanes& out) {
    const Lanes p = LoadLanes(&position);
    const Lanes turn = AbsLanes(Lanes{rotation.x, rotation.y, rotation.z, rotation.w});
    const Lanes size = AbsLanes(LoadColumn(&scale.x));
    // Each lane's sum of magnitudes is under the bound only when every term is (a NaN fails the test).
    Lanes sum;
    if (identityBits) {
        out = p + 0.0f;
        sum = turn + size;
    } else {
        const Lanes cx = LoadColumn(&parent.x.x), cy = LoadColumn(&parent.y.x), cz = LoadColumn(&parent.z.x);
        const Lanes last = LoadLanes(&parent.z.z); // z.z, then the translation
        out = cx * p[0] + cy * p[1] + cz * p[2] + __builtin_shufflevector(last, last, 1, 2, 3, 0);
        sum = AbsLanes(cx) + AbsLanes(cy) + AbsLanes(cz) + turn + size;
    }
    // The translation's fourth lane is not used.
    LaneBits ok = (sum < 1048576.0f) & (FiniteNotNegativeZero(out) | LaneBits{0, 0, 0, -1});
    ok &= __builtin_shufflevector(ok, ok, 2, 3, 0, 1);
    return (ok[0] & ok[1]) != 0;
}

// The lanes of a quaternion passed in registers, two floats to a register: joined there, where a 16-byte load of
// the halves stored apart would wait for both stores.
Lanes ArgumentLanes(const Quaternion& q) {
    using Pair = float __attribute__((vector_size(8)));
    Pair low, high;
    std::memcpy(&low, &q.x, sizeof low);
    std::memcpy(&high, &q.z, sizeof high);
    return __builtin_shufflevector(low, high, 0, 1, 2, 3);
}

// The twelve floats in three 16-byte stores.
void Store(Affine& out, const Columns& c) {
    auto store = [&](size_t at, Lanes v) { std::memcpy(reinterpret_cast<char*>(&out) + at, &v, sizeof v); };
    store(0, __builtin_shufflevector(c.x, c.y, 0, 1, 2, 4));
    store(16, __builtin_shufflevector(c.y, c.z, 1, 2, 4, 5));
    store(32, __builtin_shufflevector(c.z, c.t, 2, 4, 5, 6));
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
        self = parent_->RemoveChild(owner_);
        parent_->owner_.StructureChanged();
    } else {
        self = scene->TakeRoot(&owner_);
    }

    parent_ = parent;
    MarkDirty();
    if (parent) {
        owner_.scene_ = nullptr;
        parent->AddChild(std::move(self));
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
    if (index == 0) return firstChild_; // from the first line, without reaching the vector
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
    if (!parent_) return;
    parent_->LinkChildren();
    parent_->owner_.StructureChanged();
}

void Transform::SetAsLastSibling() {
    size_t count = parent_ ? parent_->children_.size() : owner_.scene()->roots_.size();
    SetSiblingIndex(static_cast<int>(count));
}

void Transform::AddChild(std::unique_ptr<GameObject> child) {
    Transform& t = child->transform_;
    t.nextSibling_ = nullptr;
    childrenQuiet_ = false;
    (children_.empty() ? firstChild_ : children_.back()->transform_.nextSibling_) = &t;
    children_.push_back(std::move(child));
}

std::unique_ptr<GameObject> Transform::RemoveChild(const GameObject& child) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](auto& c) { return c.get() == &child; });
    Transform& t = (*it)->transform_;
    (it == children_.begin() ? firstChild_ : (*(it - 1))->transform_.nextSibling_) = t.nextSibling_;
    t.nextSibling_ = nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    children_.erase(it);
    return owned;
}

void Transform::LinkChildren() {
    // Only changed links are written: a large parent keeps most of them after a removal.
    auto set = [](Transform*& link, Transform* to) {
        if (link != to) link = to;
    };
    Transform** link = &firstChild_;
    for (auto& child : children_) {
        set(*link, &child->transform_);
        link = &child->transform_.nextSibling_;
    }
    set(*link, nullptr);
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

void Transform::SetPositionUnderParent(Vector3 world) {
    // As setLocalPosition, compared in lanes: the local position is read with the four bytes after it.
    const Lanes p = parent_->WorldToLocal().ApplyLanes(world);
    if (AllLanes((LaneBits(LoadLanes(&localPosition_)) == LaneBits(p)) | LaneBits{0, 0, 0, -1})) return;
    localPosition_ = {p[0], p[1], p[2]};
    MarkDirty();
}

void Transform::setRotation(Quaternion world) {
    const Lanes w = ArgumentLanes(world);
    if (parent_) {
        // The product with the inverse of a turn with the identity's bits adds only zeros of either sign to each lane
        // of a rotation whose lanes are finite: a lane keeps its value and a +0 stays +0 (a -0 may not, and 0 times an
        // infinity is NaN).
        const Quaternion turn = parent_->rotation();
        if (!AllLanes((LaneBits(LoadLanes(&turn)) == LaneBits{0, 0, 0, 0x3f800000}) & FiniteNotNegativeZero(w))) {
            setLocalRotation(Quaternion::Inverse(turn) * world);
            return;
        }
    }
    if (AllLanes(LaneBits(LoadLanes(&localRotation_)) == LaneBits(w))) return;
    std::memcpy(reinterpret_cast<char*>(&localRotation_), &w, sizeof w);
    MarkDirty();
}

void Transform::SetPositionAndRotation(Vector3 world, Quaternion worldRotation) {
    // The parent's pose, which both writes read, does not change with this one's.
    SetPositionAndLocalRotation(world, parent_ ? Quaternion::Inverse(parent_->rotation()) * worldRotation : worldRotation);
}

void Transform::SetPositionAndLocalRotation(Vector3 world, Quaternion local) {
    const Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    if (Same(localPosition_, p) && Same(localRotation_, local)) return;
    localPosition_ = p;
    localRotation_ = local;
    MarkDirty();
}

void Transform::Recompute() const {
    if (parent_)
        Store(localToWorld_, ComposeTrs(parent_->Fresh().localToWorld_, localPosition_, localRotation_, localScale_));
    else
        localToWorld_ = Affine::FromTrs(localPosition_, localRotation_, localScale_);
    worldRotation_ = ComposedRotation();
    worldScale_ = ComposedScale();
    const Affine& m = localToWorld_;
    worldIdentity_ = m.x == Vector3::right() && m.y == Vector3::up() && m.z == Vector3::forward() &&
                     m.t == Vector3::zero() && worldRotation_ == Quaternion::identity() &&
                     worldScale_ == Vector3::one();
    worldIdentityBits_ = Same(m, Affine{});
    dirty_ = false; // the inverse is stale still
    if (parent_) parent_->childrenQuiet_ = false; // this child is fresh: a change of the parent has to reach it
}

[[gnu::always_inline]] inline Lanes Transform::ComposedApplyUnder(const Transform& outer, const Vector3& local) const {
    // A child at the origin, as a drawn part of a moving object often is, lands where this transform does.
    // Compared in lanes, with the four bytes after the child's position taken as equal.
    const bool atOrigin = AllLanes((LaneBits(LoadLanes(&local)) == 0) | LaneBits{0, 0, 0, -1});
    if (Lanes origin; atOrigin && ComposedOrigin(outer.localToWorld_, outer.worldIdentityBits_, localPosition_,
                                                 localRotation_, localScale_, origin))
        return origin;
    // As Affine::Apply sums the stored columns, from the lanes they would be stored from.
    const Columns c = ComposeTrs(outer.localToWorld_, localPosition_, localRotation_, localScale_);
    return c.x * local.x + c.y * local.y + c.z * local.z + c.t;
}

Vector3 Transform::ComposedApply(const Vector3& local) const {
    if (!parent_) return Affine::FromTrs(localPosition_, localRotation_, localScale_).Apply(local);
    const Lanes r = ComposedApplyUnder(parent_->Fresh(), local);
    return {r[0], r[1], r[2]};
}

Transform::Placement Transform::ComposedPlacement(const Transform& child) const {
    if (!parent_) return {ComposedApply(child.localPosition_), Vector3::Scale(localScale_, child.localScale_)};
    const Transform& parent = parent_->Fresh();
    const Lanes p = ComposedApplyUnder(parent, child.localPosition_);
    const Lanes s = LoadColumn(&parent.worldScale_.x) * LoadColumn(&localScale_.x) * LoadColumn(&child.localScale_.x);
    // Stored as a caller loads it back, 16 bytes and then 8: a load wider than the stores it reads waits for them.
    using Pair = float __attribute__((vector_size(8)));
    const Lanes head = __builtin_shufflevector(p, s, 0, 1, 2, 4);
    const Pair tail = __builtin_shufflevector(s, s, 1, 2);
    Placement out;
    std::memcpy(reinterpret_cast<char*>(&out), &head, sizeof head);
    std::memcpy(reinterpret_cast<char*>(&out) + sizeof head, &tail, sizeof tail);
    return out;
}

void Transform::RebuildInverse() const {
    Fresh();
    Affine inverse = Affine::InverseTrs(localPosition_, localRotation_, localScale_);
    worldToLocal_ = parent_ ? inverse.Then(parent_->WorldToLocal()) : inverse;
    inverseStale_ = false;
}

void Transform::MarkFreshDirty() {
    // The children are walked after the watchers are told: fetch the first one meanwhile.
    if (!childrenQuiet_ && firstChild_) __builtin_prefetch(firstChild_);
    if (watcher_) watcher_->PoseChanged(watchId_);
    if (drawWatcher_) drawWatcher_->PoseChanged(0);
    if (!dirty_) MarkStale();
}

void Transform::MarkStale() {
    dirty_ = true;
    inverseStale_ = true;
    MarkChildrenDirty();
}

void Transform::MarkDescendantDirty() {
    if (!dirty_ && !childrenQuiet_ && firstChild_) __builtin_prefetch(firstChild_);
    if (watcher_) watcher_->AncestorChanged(watchId_);
    if (drawWatcher_) drawWatcher_->AncestorChanged(0);
    if (dirty_) return;
    dirty_ = true;
    inverseStale_ = true;
    MarkChildrenDirty();
}

void Transform::MarkChildrenDirty() {
    // A stale child with no watcher has nothing to hear and no children to pass it on to.
    if (childrenQuiet_) return;
    // Quiet unless a watcher's callback makes a child fresh or watched, or adds one, meanwhile.
    childrenQuiet_ = true;
    bool quiet = true;
    for (Transform* child = firstChild_; child; child = child->nextSibling_) {
        child->MarkDescendantDirty();
        quiet = quiet && !child->watcher_ && !child->drawWatcher_;
    }
    childrenQuiet_ = childrenQuiet_ && quiet;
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

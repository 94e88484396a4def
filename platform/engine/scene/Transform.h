#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/Prefetch.h"
#include "platform/engine/math/Affine.h"
#include "platform/engine/math/Quaternion.h"

namespace Engine {

class GameObject;

enum class Space { World, Self };

// Told when the world pose of a transform it watches may have changed.
class PoseWatcher {
public:
    virtual ~PoseWatcher() = default;
    // A write to the transform itself.
    virtual void PoseChanged(uint32_t id) = 0;
    // A change of an ancestor that reached the transform.
    virtual void AncestorChanged(uint32_t id) { PoseChanged(id); }
    // The transform is about to move under another parent (its pose change is told after).
    virtual void ParentChanged(uint32_t) {}
};

// Position, rotation and scale of a game object in its parent's frame. A transform owns its children.
// The world map is cached and recomputed on the first read that needs it after this transform or an ancestor
// changed; the position, rotation and scale alone of a stale transform come from its parent's.
class Transform {
public:
    explicit Transform(GameObject& owner);
    ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* gameObject() const { return &owner_; }
    Transform* parent() const { return parent_; }
    // Moves this object under `parent` (nullptr: to the scene root), keeping its world pose when asked.
    void SetParent(Transform* parent, bool worldPositionStays = true);

    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    // The next child of this one's parent, in the children's order: nullptr for the last child and for roots.
    // From GetChild(0), a walk over the children that reads only their first cache lines.
    Transform* nextSibling() const { return nextSibling_; }
    // Direct child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view nameOrPath) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform* other) const;

    Vector3 localPosition() const { return localPosition_; }
    // The local position in the first three lanes, read with the four bytes after it in this object.
    Lanes localPositionLanes() const { return LoadLanes(&localPosition_); }
    void setLocalPosition(Vector3 p) {
        if (Same(localPosition_, p)) return;
        localPosition_ = p;
        MarkDirty();
    }
    Quaternion localRotation() const { return localRotation_; }
    void setLocalRotation(Quaternion q) {
        if (Same(localRotation_, q)) return;
        localRotation_ = q;
        MarkDirty();
    }
    Vector3 localScale() const { return localScale_; }
    // The local scale in the first three lanes, read with the four bytes after it in this object.
    Lanes localScaleLanes() const { return LoadLanes(&localScale_); }
    void setLocalScale(Vector3 s) {
        if (Same(localScale_, s)) return;
        localScale_ = s;
        MarkDirty();
    }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vector3 e) { setLocalRotation(Quaternion::Euler(e)); }

    // Stale: from the parent's pose and the local value, as Recompute would make it, bit for bit.
    Vector3 position() const {
        if (!parent_) return localPosition_;
        if (!dirty_) return localToWorld_.t;
        if (parent_->ReadStale()) return parent_->ComposedApply(localPosition_);
        return PositionUnder(parent_->Fresh());
    }
    void setPosition(Vector3 world) {
        // A root's world position is its local one.
        if (parent_) SetPositionUnderParent(world);
        else setLocalPosition(world);
    }
    Quaternion rotation() const {
        if (!parent_) return localRotation_;
        if (!dirty_) return worldRotation_;
        return (parent_->ReadStale() ? parent_->ComposedRotation() : parent_->Fresh().worldRotation_) * localRotation_;
    }
    void setRotation(Quaternion world);
    // As setPosition then setRotation, with one notice to the watchers for both.
    void SetPositionAndRotation(Vector3 world, Quaternion worldRotation);
    // As setPosition then setLocalRotation, with one notice for both.
    void SetPositionAndLocalRotation(Vector3 world, Quaternion local);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vector3 e) { setRotation(Quaternion::Euler(e)); }
    Vector3 lossyScale() const {
        if (!parent_) return localScale_;
        if (!dirty_) return worldScale_;
        return Vector3::Scale(parent_->ReadStale() ? parent_->ComposedScale() : parent_->Fresh().worldScale_,
                              localScale_);
    }

    // position() and lossyScale() in one read, reaching the parents once.
    struct Placement {
        Vector3 position, scale;
    };
    Placement placement() const {
        if (!parent_) return {localPosition_, localScale_};
        if (!dirty_) return {localToWorld_.t, worldScale_};
        if (parent_->ReadStale()) return parent_->ComposedPlacement(*this);
        const Transform& parent = parent_->Fresh();
        return {PositionUnder(parent), Vector3::Scale(parent.worldScale_, localScale_)};
    }

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    Vector3 right() const { return rotation() * Vector3::right(); }

    void Translate(Vector3 delta, Space relativeTo = Space::Self);
    void Rotate(Vector3 eulers, Space relativeTo = Space::Self);
    void LookAt(Vector3 worldTarget, Vector3 worldUp = Vector3::up());
    Vector3 TransformPoint(Vector3 local) const { return Fresh().localToWorld_.Apply(local); }
    Vector3 InverseTransformPoint(Vector3 world) const { return WorldToLocal().Apply(world); }
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
    // One watcher (with its id for this transform) hears of every change of this transform, and of each change
    // of an ancestor after this pose was last read; nullptr stops it.
    void Watch(PoseWatcher* watcher, uint32_t id) {
        watcher_ = watcher;
        watchId_ = id;
        if (watcher && parent_) parent_->childrenQuiet_ = false;
    }
    PoseWatcher* watcher() const { return watcher_; }
    uint32_t watchId() const { return watchId_; }
    // A second watcher slot, for a renderer that caches what it draws from this pose.
    void WatchDraw(PoseWatcher* watcher) {
        drawWatcher_ = watcher;
        if (watcher && parent_) parent_->childrenQuiet_ = false;
    }
    PoseWatcher* drawWatcher() const { return drawWatcher_; }
    // Starts fetching the links, flags and local values, for walks over many objects: what a read of a stale
    // pose, or one through a stale parent, reaches of this transform.
    void PrefetchPose() const {
        Prefetch(this);
        Prefetch(&localScale_);
    }
    // The parent's world pose is exactly the identity (or there is no parent): the local values are the world's.
    bool ParentIsIdentity() const { return !parent_ || parent_->Fresh().worldIdentity_; }

private:
    // Bit for bit: setting the value a transform has changes nothing and tells no one.
    template <typename T>
    static bool Same(const T& a, const T& b) {
        return std::memcmp(&a, &b, sizeof(T)) == 0;
    }
    friend class GameObject;
    friend class Scene;
    friend class World;
    friend class ObjectTemplate;

    // A map with the identity's bits and a +0 translation (worldIdentityBits_) sums each lane of a point with the
    // other lanes times +0, then with +0: a point whose lanes are all finite keeps its values, with +0 for -0. False
    // for a point with a lane that is not finite (0 times an infinity is NaN). `v` is read with the four bytes after
    // it in its object.
    static bool PlusZero(const Vector3& v, Vector3& out) {
        const Lanes p = LoadColumn(&v.x);
        if (!NoLane(NonFiniteLanes(p))) return false;
        const Lanes r = p + 0.0f;
        out = {r[0], r[1], r[2]};
        return true;
    }
    // The position under `parent`, fresh, as Recompute would make it.
    Vector3 PositionUnder(const Transform& parent) const {
        if (Vector3 p; parent.worldIdentityBits_ && PlusZero(localPosition_, p)) return p;
        return parent.localToWorld_.Apply(localPosition_);
    }
    // This transform with its cached world pose brought up to date.
    const Transform& Fresh() const {
        if (dirty_) Recompute();
        return *this;
    }
    void Recompute() const;
    // A stale parent of only stale, unwatched children is read through without being recomputed: its next change
    // has nothing to tell them either way, and its world map is neither written nor read again.
    bool ReadStale() const { return dirty_ && childrenQuiet_; }
    // The world rotation, scale and map applied to a point as Recompute makes them, without storing them.
    Quaternion ComposedRotation() const {
        return parent_ ? parent_->Fresh().worldRotation_ * localRotation_ : localRotation_;
    }
    Vector3 ComposedScale() const {
        return parent_ ? Vector3::Scale(parent_->Fresh().worldScale_, localScale_) : localScale_;
    }
    // `local` is read with the four bytes after it in its object.
    Vector3 ComposedApply(const Vector3& local) const;
    // The placement of `child` under this transform: ComposedApply of its local position, and the world scale times
    // its local scale.
    Placement ComposedPlacement(const Transform& child) const;
    // ComposedApply under the fresh parent `outer`, in lanes 0-2.
    Lanes ComposedApplyUnder(const Transform& outer, const Vector3& local) const;
    void SetPositionUnderParent(Vector3 world);
    // The inverse map, built on first use after a change (only writes through children need it).
    const Affine& WorldToLocal() const {
        if (inverseStale_) RebuildInverse();
        return worldToLocal_;
    }
    void RebuildInverse() const;
    // Marks this pose and every descendant's stale after a write here. A stale pose has only stale descendants.
    // Inline for a pose that is stale already, as most written ones are: only the watchers are told.
    void MarkDirty() {
        if (!dirty_) {
            MarkFreshDirty();
            return;
        }
        if (watcher_) watcher_->PoseChanged(watchId_); // on every change, for watchers that read the local values
        if (drawWatcher_) drawWatcher_->PoseChanged(0);
        if (!dirty_) MarkStale(); // a watcher read the pose meanwhile
    }
    void MarkFreshDirty();
    void MarkStale();
    void MarkDescendantDirty();
    // Marks the children, unless they are quiet.
    void MarkChildrenDirty();
    // Change children_ and keep the sibling links in step.
    void AddChild(std::unique_ptr<GameObject> child);
    std::unique_ptr<GameObject> RemoveChild(const GameObject& child);
    void LinkChildren();

    // Laid out by cache line (the owner's layer, flags and structure version come first). Line 0: what the dirty
    // walk reads.
    mutable bool dirty_ = true;
    mutable bool inverseStale_ = true; // set with dirty_, and after a recompute until the inverse is rebuilt
    // Every child is stale and watched by no one: a change here would only reach their first lines to find it.
    bool childrenQuiet_ = false;
    uint32_t watchId_ = 0;
    PoseWatcher* watcher_ = nullptr;
    Transform* firstChild_ = nullptr; // children_ linked in their order, so the walk skips the vector
    Transform* nextSibling_ = nullptr;
    Transform* parent_ = nullptr;
    GameObject& owner_;
    // Line 1: the local values and the world scale built from them, and the draw watcher, told after the local
    // values are written; line 2: the world map and rotation; then what is read rarely. The local position and
    // scale are read with the four bytes after them when the map is composed.
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
    mutable Vector3 worldScale_ = Vector3::one();
    mutable bool worldIdentity_ = false; // localToWorld_ is exactly the identity map
    mutable bool worldIdentityBits_ = false; // localToWorld_ has the identity's bits, +0 in every zero lane
    PoseWatcher* drawWatcher_ = nullptr;
    mutable Affine localToWorld_;
    mutable Quaternion worldRotation_;
    mutable Affine worldToLocal_;
    std::vector<std::unique_ptr<GameObject>> children_;
};

} // namespace Engine

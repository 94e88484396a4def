#pragma once

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/CacheLine.h"
#include "platform/engine/math/Lanes.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Geometry2.h"
#include "platform/engine/physics/CellGrid.h"
#include "platform/engine/physics/LayerMask.h"
#include "platform/engine/physics/PartnerList.h"
#include "platform/engine/scene/Transform.h"

namespace Engine {

class GameObject;
class Rigidbody;
class Transform;

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
};

// Contact counts of the last step (benchmarks and the run summary read them).
struct PhysicsStats {
    int colliders = 0;
    int candidatePairs = 0; // from the grid, before the exact test
    int contacts = 0;       // overlapping pairs reported
    int enters = 0;
    int exits = 0;
};

// Colliders and bodies of the running scenes, stepped on the ground plane. Per step: bodies move by their
// velocity, collider poses are read, a uniform grid is rebuilt by counting sort, candidate pairs from shared
// cells get the exact test, dynamic bodies are pushed out of solid colliders, and the sorted contact list is
// merged with the last step's to report enter, stay and exit in pair order.
class PhysicsWorld final : public PoseWatcher {
public:
    static PhysicsWorld& Current() { return world_ ? *world_ : Create(); }
    // Drops every collider and body (tests, shutdown); the layer matrix returns to "all collide".
    static void Reset();

    void Step(float dt);

    // Layer collision matrix, symmetric; all pairs collide by default.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;
    // Grid cell edge in world units (about twice the common collider size).
    void setCellSize(float size) { cellSize_ = size > 0.05f ? size : 0.05f; }

    // Queries over the last step's poses and the colliders enabled since. Results are in slot order.
    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, uint32_t layerMask, RaycastHit* hit,
                 bool hitTriggers = true);
    int OverlapCircle(Vector3 center, float radius, uint32_t layerMask, std::vector<Collider*>& out,
                      bool hitTriggers = true);
    // Box on the ground: half extents on X and Z, turned by `yawDegrees` about the up axis.
    int OverlapBox(Vector3 center, Vector3 halfExtents, float yawDegrees, uint32_t layerMask,
                   std::vector<Collider*>& out, bool hitTriggers = true);
    // From the collider's current pose.
    Vector3 ClosestPoint(const Collider& collider, Vector3 point) const;
    // Starts fetching what disabling the collider reads of its slot; nothing when it is not in the world.
    void PrefetchLeave(const Collider& collider) const;

    const PhysicsStats& stats() const { return stats_; }

    // The component, which noted through the default OnTriggerStay that it had no use for stays, takes them again.
    static void StaysResumed(Component& component);

private:
    friend class Collider;
    friend class Rigidbody;

    // Constant-initialised: read without a guard by each body and collider call.
    static std::unique_ptr<PhysicsWorld> world_;
    static PhysicsWorld& Create();

    // The height range is the slot's bounds'.
    struct alignas(32) Shape2 {
        float cx, cz;   // centre on the ground
        float ax, az;   // box: unit X axis; segment: unit direction
        float hx, hz;   // box: half extents; segment: hx is the half length
        float radius;   // segment radius (0 for boxes)
        bool box;
    };
    // What the report's merge reads of a contact; where the shapes met is kept apart, by the same index, in a
    // ContactPlace, so that the merge walks fewer lines.
    struct Contact {
        uint64_t key; // low slot, high slot, solid flag
        uint32_t genA, genB;
    };
    struct ContactPlace {
        Vector3 point, normal;
    };
    // Leaves the elements a list grows by as they are: for lists written in full before they are read.
    template <typename T>
    struct UnfilledAllocator : std::allocator<T> {
        template <typename U>
        void construct(U*) noexcept {}
        template <typename U, typename... Args>
        void construct(U* at, Args&&... args) {
            ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
        }
    };
    using ContactList = std::vector<Contact, UnfilledAllocator<Contact>>;
    using PlaceList = std::vector<ContactPlace, UnfilledAllocator<ContactPlace>>;
    // kLeaving: the collider is being unregistered (its exit reports are being sent).
    enum Flags : uint8_t { kAlive = 1, kTrigger = 2, kHasBody = 4, kDynamic = 8, kLeaving = 16 };
    static constexpr uint8_t kMoving = kAlive | kHasBody;

    PhysicsWorld();
    void Register(Collider* collider);
    void Unregister(Collider* collider);
    // The collider's record of its last read is dropped (it changed, or it is destroyed).
    void Forget(Collider& collider);
    void Register(Rigidbody* body);
    void Unregister(Rigidbody* body);
    void ResolveBodies(GameObject* root);
    // A collider's shape or trigger flag changed.
    void Touch(Collider& collider);
    // The body turned kinematic or dynamic: its colliders are read again.
    void BodyChanged(Rigidbody* body);

    // Notes the object's colliders, whose layers are read again at the next step.
    static void LayerChanged(GameObject& object);
    // Forgets which contact kinds the object's colliders' sides are known to be silent for.
    static void ComponentsChanged(GameObject& object);

    void PoseChanged(uint32_t id) override;
    void AncestorChanged(uint32_t id) override;
    void ParentChanged(uint32_t id) override;
    // The slots of a watch list hear of a change of their transform (`ancestor`: of one above it).
    [[gnu::noinline]] void MarkLinks(uint32_t id, bool ancestor);
    // kAnchorTouched: only the anchor of the collider's chain changed; kAboveAnchorTouched: only the anchor or
    // what is above it. Without the latter, the anchor's parents still sit at the identity they were read at.
    enum Touched : uint8_t { kPoseTouched = 1, kAnchorTouched = 2, kShapeTouched = 4, kAboveAnchorTouched = 8 };
    // A slot is listed once: without a branch, as a pose and a turn of one object often come one after the other.
    // The list has room for it (see ReserveChanged).
    void MarkChanged(int32_t slot, uint8_t what) {
        const size_t s = static_cast<size_t>(slot);
        changed_[changedCount_] = slot;
        changedCount_ += !touched_[s];
        touched_[s] |= what;
        freshDirty_ = true; // read only while fresh colliders wait, each of which set it when it came
    }
    // Keeps room in changed_ for each slot to be listed once more, for the write a listed slot's mark makes past
    // the list, and for the slots the sync reads ahead past its end (earlier entries, or 0: slots all the same):
    // called after a slot comes or its marks are cleared outside a step's sync, so that the marks, which a
    // transform's watcher hears per write, need not check, and the sync need not test the end before each fetch.
    void ReserveChanged() {
        if (const size_t need = changedCount_ + touched_.size() + 1 + kPoseAhead; changed_.size() < need)
            changed_.resize(std::max<size_t>(64, 2 * need));
    }
    void Unwatch(int32_t slot);
    // Adds the slot to the transform's watch list (false when another watcher has the transform), or drops it.
    // An unwatched transform names the slot inline, without a call.
    bool Link(int32_t slot, Transform& t, uint8_t role) {
        const PoseWatcher* watcher = t.watcher();
        if (!watcher && static_cast<uint32_t>(slot) <= kInlineSlots) {
            t.Watch(this, InlineId(slot, role));
            return true;
        }
        if (watcher && watcher != this) return false;
        AddLink(slot, t, role);
        return true;
    }
    // Heads the transform's watch list with a link of the slot.
    [[gnu::noinline]] void AddLink(int32_t slot, Transform& t, uint8_t role);
    void Unlink(int32_t slot, Transform& t);
    // What a change of the transform, which the slot watches, means for the slot from now on.
    void SetRole(int32_t slot, Transform& t, uint8_t role);
    // Calls `f(slot, role)` for each slot that watches the transform with this watch id.
    template <typename F>
    void ForEachLink(uint32_t id, F f) const;
    // A slot without a body enters or leaves resting_ (the moving ones are found by their flags).
    void JoinGroup(int32_t slot);
    void LeaveGroup(int32_t slot);
    void MoveBodies(float dt);
    // Reads the collider's pose, and after kShapeTouched its shape and flags, again.
    void Refresh(int slot, uint8_t what);
    // Brings the slot up to its changes: most only move or turn an anchor, which its record follows; the rest
    // take a full refresh.
    void Sync(int32_t slot, uint8_t what) {
        const size_t s = static_cast<size_t>(slot);
        if (RootPose& root = rootPose_[s]; AnchorOnly(root, what))
            FollowAnchor(s, root);
        else
            Refresh(slot, what);
    }
    // The changed slots are spread over memory: what a refresh reads is fetched some slots ahead, the anchor's
    // transform from anchors_ without waiting for the pose record.
    static constexpr size_t kPoseAhead = 32, kAnchorAhead = 16;
    void SyncAll();
    void BuildGrid();
    void FindCandidates();
    void Separate();
    void Report(ContactList& current);
    // Kinds: trigger enter 0, stay 1, exit 2; solid enter 3, stay 4. Both sides live.
    void Dispatch(int slot, int otherSlot, int kind, const Contact& contact);
    // The rest of Dispatch, for a side whose listed components may handle the report: one for each kind.
    template <int kKind>
    [[gnu::noinline]] void Deliver(int slot, int otherSlot, const Contact& contact);
    // Past the layers and heights, which the cells hold: not one object or body.
    bool Collides(int a, int b) const;
    void CollectCells(float minX, float minZ, float maxX, float maxZ, std::vector<int>& out);
    // A fresh collider changed since it was enabled is read again before a query sees it.
    void RefreshFresh(int32_t slot);
    // Reads the waiting fresh colliders that changed and puts them in their own grid.
    void PlaceFresh();
    // A collider's shape in its own frame, kept by slot so that a move is read without the collider.
    struct ShapeDef {
        Collider::Shape shape;
        Vector3 center;
        float radius, height;
        int direction;
        Vector3 size;
    };
    static ShapeDef DefOf(const Collider& collider);
    // With the height range from `low` to `high`, `rise` above and below the centre.
    static Shape2 WorldShape(const Transform& t, const ShapeDef& def, float& low, float& high, float& rise);
    // What a shape's placement reads of its rotation: the capsule's axis, the box's X axis (nothing of a sphere).
    static Vector3 PlacementAxis(Quaternion rotation, Collider::Shape shape, int direction);
    // The shape with its centre at `c`, turned to `axis` (PlacementAxis) and scaled by `scale` (absolute values);
    // `rise` is its height above and below the centre.
    static Shape2 PlacedShape(Vector3 c, Vector3 axis, Vector3 scale, const ShapeDef& def, float& rise);

    // Structure of arrays by slot.
    std::vector<Shape2> shape_;
    std::vector<Bounds2> bounds_;
    std::vector<uint8_t> layer_, flags_;
    std::vector<uint64_t> movingBits_; // bits by slot: the flags hold kMoving (kept by SetFlags)
    std::vector<uint32_t> generation_;
    std::vector<uint8_t> touched_;       // changed since the last sync (and listed in changed_)
    std::vector<int32_t> changed_;       // the first changedCount_ are listed
    size_t changedCount_ = 0;
    // Watch lists: a watched transform's id heads the list of the slots that hear of its changes, or, with
    // kInlineLink set, names the one slot and its role itself, so that most changes are heard without a lookup.
    // What a change of the transform means for the slot: a new pose, a move of its anchor, or (for a chain
    // object under the anchor hearing of an ancestor's change) nothing the anchor does not hear of itself.
    enum LinkRole : uint8_t { kPoseLink, kAnchorLink, kBelowAnchorLink };
    struct WatchLink {
        int32_t slot, next;
        LinkRole role;
    };
    static constexpr uint32_t kInlineLink = 1u << 31, kInlineSlots = (1u << 29) - 1;
    static uint32_t InlineId(int32_t slot, uint8_t role) { return kInlineLink | uint32_t{role} << 29 | static_cast<uint32_t>(slot); }
    static int32_t InlineSlot(uint32_t id) { return static_cast<int32_t>(id & kInlineSlots); }
    static uint8_t InlineRole(uint32_t id) { return static_cast<uint8_t>((id >> 29) & 3u); }
    std::vector<WatchLink> links_;
    std::vector<int32_t> freeLinks_;
    std::vector<uint8_t> watchesOwn_; // the collider's own transform is watched, by slot
    std::vector<int32_t> polled_;          // on transforms another watcher watches: read every step
    // For colliders on an anchor or up to kMaxBelow levels under it, an anchor being an object whose parents sit
    // at the identity (a root, or an entity under its group): the chain of objects from the collider up to the
    // anchor, the anchor's rotation and scale the shape was built with and the shape's offsets from the anchor's
    // position, so that a move of the anchor alone shifts the shape, and the chain's map into the anchor's frame,
    // so that a turn or scale of the anchor alone places it without the poses below. Every object of the chain is
    // watched: a write below the anchor is heard as such, and the poses below it need not be read to hear of it.
    static constexpr int kMaxBelow = 3;
    // What a move of the anchor alone reads comes first, in one cache line, with what a turn that keeps the
    // placement (a centred sphere, an upright capsule turned about the up axis) reads on an anchor of unit scale.
    struct alignas(kCacheLine) RootPose {
        Transform* anchor = nullptr;
        Quaternion rotation;
        float centerX = 0, centerZ = 0, low = 0, high = 0, extentX = 0, extentZ = 0;
        // After a placement of a centred shape on an anchor's turn: the rise it was placed with.
        float rise = 0;
        bool valid = false;
        uint8_t below = 0; // chain objects under the anchor, the collider's own transform first
        bool centred = false; // the shape's centre is the anchor's origin: a turn does not move it
        bool turnFree = false; // a centred sphere: a turn of the anchor changes nothing of its shape
        // Placed on a turn of the anchor (placedAxis), and an upright capsule with no turn in its chain: a turn of
        // the anchor about the up axis keeps its axis.
        bool upright = false;
        bool unitScale = false; // scale is exactly one on each axis: it is compared without being read
        // Of the last full read, kept while only shifts and turns that keep the extents followed it: whether the
        // shape's centre is the anchor's position exactly (a centred shape with the chain's objects at their
        // parents' origins, and turns and scales small enough that no product overflows), and the rise. In the
        // first line's room, so that the record takes three lines.
        bool placedExact = false;
        float placedRise = 0;
        // What a turn of the anchor alone reads comes next, in the second line.
        alignas(kCacheLine) Quaternion chainRotation;
        // The axis of the placement on the anchor's turn.
        Vector3 axis;
        Vector3 scale; // set with SetScale
        bool placedAxis = false;
        // Of the shape's definition, what its placement axis is made of.
        Collider::Shape shape = Collider::Shape::Sphere;
        uint8_t direction = 1;
        Vector3 chainScale;
        Affine chainMap; // the collider's frame in the anchor's
        Transform* chain[kMaxBelow] = {};

        void SetScale(Vector3 s) {
            scale = s;
            unitScale = s.x == 1.0f && s.y == 1.0f && s.z == 1.0f;
        }
    };
    static_assert(offsetof(RootPose, high) == offsetof(RootPose, centerX) + 3 * sizeof(float) &&
                  offsetof(RootPose, extentX) + 4 * sizeof(float) <= 64 &&
                  offsetof(RootPose, placedRise) < 64 && offsetof(RootPose, chainRotation) == 64 &&
                  offsetof(RootPose, chainScale) + sizeof(Vector3) <= 128 && sizeof(RootPose) == 3 * 64);
    // The anchor a collider's shape follows by a shift, with the chain up to it; false when there is none.
    static bool FindAnchor(Transform& t, RootPose& pose);
    // The anchor's parents still sit at the identity.
    static bool AnchorHolds(const RootPose& pose) { return pose.anchor->ParentIsIdentity(); }
    // Only the anchor changed (unless something above it changed since, its parents sit at the identity as at
    // the last read).
    static bool AnchorOnly(const RootPose& root, uint8_t what) {
        return !(what & (kShapeTouched | kPoseTouched)) && root.valid &&
               (!(what & kAboveAnchorTouched) || AnchorHolds(root));
    }
    // Whether the anchor's rotation, and its scale, are those the shape was placed with: compared as by ==, the
    // lanes at once (turned and unturned anchors interleave).
    struct Kept {
        bool turn, scale;
    };
    static Kept AnchorKept(const RootPose& root, Lanes q, const Transform& anchor) {
        const Lanes placed{root.rotation.x, root.rotation.y, root.rotation.z, root.rotation.w};
        // A kept unit scale is compared without being read (the lane after the scale is not compared).
        const bool scale = root.unitScale ? AllLanes((anchor.localScaleLanes() == 1.0f) | LaneBits{0, 0, 0, -1})
                                          : root.scale == anchor.localScale();
        return {AllLanes(placed == q), scale};
    }
    // Up turned by `q` is up, as the rotation of a vector computes it: the turn is about the up axis alone (x and z
    // are zeros, y and w finite).
    static bool TurnsAboutUp(Lanes q) {
        return AllLanes(AbsLanes(q) <= Lanes{0.0f, FLT_MAX, 0.0f, FLT_MAX});
    }
    // Only the anchor changed: the shape follows it without the poses under it (`root` is the slot's record).
    void FollowAnchor(size_t s, RootPose& root) {
        const Transform& anchor = *root.anchor;
        const Lanes p = anchor.localPositionLanes();
        const Quaternion r = anchor.localRotation();
        const Lanes q{r.x, r.y, r.z, r.w};
        const Kept kept = AnchorKept(root, q, anchor);
        const Lanes at = __builtin_shufflevector(p, p, 0, 2, 1, 1); // x, z, y, y
        if (kept.turn & kept.scale)
            ShiftWithAnchor(s, root, at);
        else if (kept.scale && (root.turnFree || (root.upright && TurnsAboutUp(q))))
            KeepPlacement(s, root, at, r);
        else
            TurnWithAnchor(s);
    }
    // The anchor turned to `r`, and the placement reads nothing of the turn: a centred sphere, or an upright capsule
    // turned about the up axis. The shape keeps its extents and takes the anchor's place, as a new placement
    // would set it.
    void KeepPlacement(size_t s, RootPose& root, Lanes at, Quaternion r) {
        root.rotation = r;
        // The scale compared equal: with a unit scale, its bits are those kept.
        if (!root.unitScale) root.SetScale(root.anchor->localScale());
        const float rise = root.turnFree ? shape_[s].radius : root.rise;
        const Lanes low = at - rise, high = at + rise;
        // at's x and z, then low's and high's heights: by shuffles, which keep the lanes in registers.
        const Lanes c = __builtin_shufflevector(at, __builtin_shufflevector(low, high, 2, 7, 2, 7), 0, 1, 4, 5);
        MoveShape(s, root, c);
        const Lanes offsets = c - at;
        std::memcpy(&root.centerX, &offsets, sizeof offsets);
    }
    // The anchor turned or scaled: the shape is placed again from its record.
    void TurnWithAnchor(size_t s);
    // What a disabled collider's last read found, kept when its shape sat exactly on its anchor, so that when it
    // is enabled again with its chain as it was (only the anchor moved, or turned a centred sphere) its shape is
    // placed as a full read would place it, without the read. Dropped when its shape or body changes.
    struct KeptRead {
        RootPose pose;
        Shape2 shape;
        Collider* collider = nullptr;
        Rigidbody* body = nullptr;
        struct Local {
            Vector3 position;
            Quaternion rotation;
            Vector3 scale;
        } locals[kMaxBelow]; // of the chain's objects under the anchor
    };
    std::vector<KeptRead> kept_;
    std::vector<int32_t> freeKept_;
    // Keeps the read of the slot's collider as it leaves, when its shape sits exactly on its anchor.
    void Keep(size_t s);
    // Takes the collider's kept read into its new slot `s`: true when it holds, with its chain watched.
    bool TakeKept(size_t s, const KeptRead& kept);
    // The kept read still describes the collider under its chain: its objects, their values and the anchor.
    bool KeptHolds(const KeptRead& kept, const Transform& t) const;
    // Places the shape of a slot whose chain and anchor hold a kept read (see KeptHolds) at the anchor's position, as
    // a full read would.
    void PlaceOnAnchor(size_t s);
    // The flags the slot's collider and body give it.
    uint8_t FlagsOf(size_t s) const;
    // Sets a slot's flags and its bit in movingBits_; kLeaving alone may be set without it.
    void SetFlags(size_t s, uint8_t flags);
    // Only the anchor moved, to `at` (its position's x, z, y and y): the shape keeps its offsets from that position.
    void ShiftWithAnchor(size_t s, const RootPose& root, Lanes at) {
        MoveShape(s, root, at + LoadLanes(&root.centerX));
    }
    // The shape takes its centre on X and Z and its low and high from the lanes of `c`, and keeps the record's
    // extents.
    void MoveShape(size_t s, const RootPose& root, Lanes c) {
        // The centre's x and z, the low lanes of `c`, in one store from the register.
        static_assert(offsetof(Shape2, cz) == offsetof(Shape2, cx) + sizeof(float));
        using Pair = float __attribute__((vector_size(8)));
        const Pair xz = __builtin_shufflevector(c, c, 0, 1);
        std::memcpy(&shape_[s].cx, &xz, sizeof xz);
        // The edges on X and Z at once: the centre's and the extents' lanes in pairs, less and plus.
        const Lanes centre = __builtin_shufflevector(c, c, 0, 0, 1, 1);
        const Lanes extents = LoadLanes(&root.extentX); // extentX, extentZ and the two words after them
        const Lanes extent = __builtin_shufflevector(extents, extents, 0, 0, 1, 1);
        const Lanes less = centre - extent, plus = centre + extent;
        bounds_[s] = {less[0], plus[1], less[2], plus[3], c[2], c[3]};
        if (!(flags_[s] & kHasBody)) staticsChanged_ = true;
    }
    // Sets the bounds of the slot's shape and height range from its half extents on X and Z, which it returns.
    void SetBounds(size_t s, float low, float high, float& ex, float& ez);
    // The shape's offsets from the anchor's position.
    static void SetOffsets(RootPose& pose, const Shape2& sh, float low, float high, float ex, float ez);
    // Watches the chain's objects above the collider's own transform, or stops watching them.
    void WatchChain(int32_t slot);
    void UnwatchChain(int32_t slot);
    std::vector<RootPose> rootPose_;
    // By slot: the anchor of a valid pose record, else null (kept by NoteAnchor wherever a record's anchor or
    // validity changes), so that the sync fetches it without the record.
    std::vector<const Transform*> anchors_;
    void NoteAnchor(size_t s) { anchors_[s] = rootPose_[s].valid ? rootPose_[s].anchor : nullptr; }
    std::vector<ShapeDef> def_;
    // A slot's collider, its object, the body that moves it and the body's transform, read together.
    struct alignas(32) SlotObjects {
        Collider* collider = nullptr;
        GameObject* owner = nullptr;
        Rigidbody* body = nullptr;
        Transform* bodyTransform = nullptr;
    };
    std::vector<SlotObjects> objects_;
    void SetBody(size_t s, Rigidbody* body);
    std::vector<Transform*> transform_;
    std::vector<int32_t> livePos_;
    std::vector<int32_t> live_; // enabled slots
    std::vector<PartnerList> touching_; // slots with a reported trigger contact
    // The components of a slot's object that may handle contacts, in component order, so that a report reads
    // only them, and not the object: held until a component of the object comes or goes, and built again at the
    // next report that reaches the slot.
    struct alignas(kCacheLine) Listeners {
        static constexpr uint8_t kUnknown = 0xff, kMax = 5;
        uint64_t version = 0;
        Component* component[kMax] = {};
        uint8_t inherits[kMax] = {}; // the contact callbacks known not to be overridden
        uint8_t count = kUnknown; // kMax + 1: too many components, the list is walked
        uint8_t allInherit = 0; // the callbacks none of the listed components overrides
        void NoteInherits() {
            allInherit = 0xff;
            for (uint8_t k = 0; k < count && k < kMax; ++k) allInherit &= inherits[k];
        }
    };
    static_assert(sizeof(Listeners) <= 64);
    std::vector<Listeners> listeners_;
    // By slot: the contact kinds (as the bits of Listeners::allInherit) that none of the object's components
    // handles, found while its list held; cleared when a component of the object comes or goes. A report of
    // such a kind passes the side by without reaching its object or its list.
    std::vector<uint8_t> quiet_;
    // Counts the objects whose components came or went: a side a report found quiet stays so while it holds.
    uint32_t quietCleared_ = 0;
    void ListContactHandlers(size_t slot);
    // Calls the contact callback of the kind on the object's components from `first` on, as long as both sides live.
    template <int kKind>
    void DispatchFrom(size_t first, int slot, int otherSlot, Collider* other, const Collision& collision);
    std::vector<int32_t> freeSlots_;
    std::vector<int32_t> fresh_; // enabled since the last grid build
    // Many fresh colliders (a wave just shown) are queried through a grid of their own, placed again after
    // any change while they wait.
    CellGrid freshGrid_;
    std::vector<int32_t> freshLive_;
    float freshInverse_ = 0.5f;
    bool freshDirty_ = false;
    std::vector<Rigidbody*> bodies_;
    std::vector<Vector3> velocity_; // by body index
    // Bits by body index: the velocity is not zero. The bodies at rest are passed over without reading them.
    std::vector<uint64_t> inMotion_;
    void SetVelocity(size_t body, Vector3 v) {
        velocity_[body] = v;
        const uint64_t bit = uint64_t{1} << (body % 64);
        uint64_t& word = inMotion_[body / 64];
        word = v.x == 0.0f && v.y == 0.0f && v.z == 0.0f ? word & ~bit : word | bit;
    }
    std::vector<Transform*> bodyTransform_; // by body index
    // A move of a transform by a world offset.
    struct Shift {
        Transform* transform;
        Vector3 delta;
    };
    // Room for the shifts of a step's moves, written through a pointer (the list only grows).
    std::vector<Shift> shifts_;
    Shift* ShiftRoom(size_t n) {
        if (shifts_.size() < n) shifts_.resize(n);
        return shifts_.data();
    }
    // Applies the `n` shifts in order.
    static void ApplyShifts(const Shift* shifts, size_t n);

    // Cells of the colliders with a body, rebuilt each step, and of the static ones, rebuilt when one of them
    // changed; both with the same cell edge.
    float cellSize_ = 2.0f;
    float gridCell_ = 2.0f;
    CellGrid movingGrid_, staticGrid_;
    std::vector<int32_t> resting_; // live slots without a body
    // Of the live slots with a body (moving), those entered in the cells and the probes looked up in them (see
    // BuildGrid), which have a grid of their own for queries, built on the first query after a step.
    std::vector<int32_t> gridded_, probes_;
    std::vector<int32_t> movingScratch_; // room for both lists while they are gathered
    CellGrid probeGrid_;
    float probeInverse_ = 0.5f;
    bool probesPlaced_ = true;
    // The most cells a grid takes before its cells grow.
    double GridCap() const { return std::max<double>(4096.0, 4.0 * static_cast<double>(live_.size())); }
    float probeReachLow_ = 0, probeReachHigh_ = 0;
    template <typename Key>
    void ProbePairs();
    std::vector<int32_t> groupPos_;         // index in resting_
    Bounds2 restingBox_{1e30f, -1e30f, 1e30f, -1e30f};
    bool staticsChanged_ = true;
    std::vector<int32_t> relayered_; // slots whose object changed its layer since the last step
    std::vector<uint64_t> candidates_, scratchKeys_;
    std::vector<uint32_t> keyStart_; // the candidate sort's buckets
    // The pairs' keys as the cells give them, before the sort: each tested pair's key is written past the kept
    // ones, and kept when the pair passed.
    std::vector<uint64_t> found_;
    size_t foundCount_ = 0;
    // Room for `tests` more keys past the found ones: where the next one goes.
    template <typename Key>
    Key* KeyRoom(ptrdiff_t tests) {
        const size_t need = foundCount_ + static_cast<size_t>(tests);
        if (need > KeysOfWidth<Key>().found.size()) GrowKeys<Key>(need);
        return KeysOfWidth<Key>().found.data() + foundCount_;
    }
    template <typename Key>
    void GrowKeys(size_t need);
    template <typename Key>
    void KeysTo(const Key* end) { foundCount_ = static_cast<size_t>(end - KeysOfWidth<Key>().found.data()); }
    // A probe and a cell of the moving grid that has entries, whose entries it takes from the column and row given.
    struct ProbeCell {
        int32_t slot;
        int32_t fromX, fromZ;
        uint32_t cell;
    };
    // The items as found, then by cell (with the cells' starts); the probes over several cells, with their cells
    // clamped to the grid's.
    std::vector<ProbeCell> probeInCell_, probeByCell_;
    std::vector<uint32_t> probeCellStart_;
    struct SpreadProbe {
        CellRange cells;
        int32_t slot;
    };
    std::vector<SpreadProbe> probeSpread_;
    // A crowded cell (a swarm of bullets around its target) is tested by runs of one layer, so that the pairs of
    // layers that ignore each other are passed over, and each run is sorted by the strip of the cell the left
    // edges are in and swept, so that only the entries that may meet on X are tested.
    static constexpr ptrdiff_t kCrowdedFrom = 24;
    static constexpr int kStrips = 16;
    struct StripEntry {
        CellGrid::Entry entry;
        int32_t first, last; // strips of the left and right edges
    };
    std::vector<StripEntry> byStrip_;
    template <typename Key>
    void CrowdedCellPairs(int32_t x, int32_t z, const CellGrid::Entry* begin, const CellGrid::Entry* end);
    std::vector<uint32_t> queryStamp_;
    uint32_t stamp_ = 0;

    ContactList contacts_; // last step's, sorted by key
    ContactList scratch_;
    // Overlapping solid pairs with a dynamic side: the first solidCount_ (the lists only grow, so that each step
    // writes its pairs without a branch).
    std::vector<uint64_t> solid_;
    size_t solidCount_ = 0;
    struct SolidHit {
        Ground::V2 normal;
        float depth;
    };
    std::vector<SolidHit> solidHits_; // by solid_ pair: the step's test of it
    // The separation's slots (those of solid_, each once, first), and by their index there: the shape's centre as the
    // passes move it, this pass's push and the sum of the pushes. These lists and separatedPairs_ only grow.
    std::vector<int32_t> pairSlots_;
    std::vector<Ground::V2> pairCentre_, pairPush_, pairTotal_;
    std::vector<int32_t> pairIndex_; // by slot: one past its index in pairSlots_, 0 when not listed
    // A solid_ pair by the indexes of its slots in pairSlots_, with the share of the push each side takes.
    struct SeparatedPair {
        uint32_t a, b;
        float weightA, weightB;
    };
    std::vector<SeparatedPair> separatedPairs_;
    std::vector<float> pairReach_; // by separatedPairs_ pair: the sum of its shapes' radii
    // An event other than a stay no side hears, with the far records its report reaches (see Report).
    struct Listed {
        uint64_t key;
        // The step that found it, in last step's contacts and this one's (contacts_ and scratch_): its contact is
        // the last one for an exit, this one else.
        const Contact *last, *now;
        uint8_t kind, reach;
    };
    std::vector<Listed> listed_;
    uint32_t ignore_[LayerMask::kCount] = {};
    PhysicsStats stats_;
    // By slot: its object and body, as objects_ holds them, packed for the candidate filter.
    struct SlotIdentity {
        const GameObject* owner = nullptr;
        const Rigidbody* body = nullptr;
    };
    std::vector<SlotIdentity> identity_;
    // By kept_ entry: the contact handlers of the slot its collider left, kUnknown once a component of its object
    // comes or goes, so that the collider's next slot takes them without reaching the components.
    std::vector<Listeners> keptListeners_;
    // By index in contacts_ and scratch_: where the contact's shapes met.
    PlaceList places_, scratchPlaces_;
    // Counts the slots that left: while it stands, each slot keeps its generation and whether it lives.
    uint32_t leaves_ = 0;
    // By slot: a byte of a hash of its owner, and one of its body, kept with identity_, so that the candidate filter
    // reads identity_ only for the pairs whose owners or bodies may be the same.
    std::vector<uint16_t> identityTag_;
    static uint16_t TagOf(const SlotIdentity& identity) {
        auto byte = [](const void* p) {
            return static_cast<uint16_t>((reinterpret_cast<uintptr_t>(p) * uint64_t{0x9E3779B97F4A7C15}) >> 56);
        };
        return static_cast<uint16_t>(byte(identity.owner) | byte(identity.body) << 8);
    }
    // The found keys and the sort's room in 32 bits, for the steps of fewer slots than 2^16 (see KeyOf).
    std::vector<uint32_t> narrowFound_, narrowScratch_;
    template <typename Key>
    struct KeyLists {
        std::vector<Key>& found;
        std::vector<Key>& scratch;
    };
    template <typename Key>
    KeyLists<Key> KeysOfWidth() {
        if constexpr (std::is_same_v<Key, uint32_t>)
            return {narrowFound_, narrowScratch_};
        else
            return {found_, scratchKeys_};
    }
    // FindCandidates with keys of type Key (uint32_t or uint64_t).
    template <typename Key>
    void FindCandidatesWith();
};

} // namespace Engine

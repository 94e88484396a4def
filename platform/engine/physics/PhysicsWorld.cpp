#include "platform/engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <memory>
#include <span>
#include <type_traits>

#if defined(__AVX2__)
#include <immintrin.h>
#endif

#include "platform/engine/Prefetch.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Geometry2.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/scene/GameObject.h"

namespace Engine {

using Ground::V2;

namespace {

constexpr int kSeparationIterations = 4;
constexpr uint64_t kSolidBit = 1;
// Up to this many fresh colliders are walked one by one; more get their own grid.
constexpr size_t kFreshWalked = 32;

// Cells of the box for a cell edge's inverse (0 for an empty box).
double CellSpan(const Bounds2& b, float inverse) {
    if (b.minX > b.maxX) return 0.0;
    return (static_cast<double>(CellOf(b.maxX, inverse)) - CellOf(b.minX, inverse) + 1) *
           (static_cast<double>(CellOf(b.maxZ, inverse)) - CellOf(b.minZ, inverse) + 1);
}

struct Overlap {
    bool hit = false;
    V2 normal; // from a to b
    float depth = 0.0f;
    V2 point;
};

struct ShapeView {
    V2 c, a;
    float hx, hz, r;
    bool box;
    V2 P0() const { return c - a * hx; }
    V2 P1() const { return c + a * hx; }
    V2 B() const { return {-a.z, a.x}; }
};

V2 ClosestOnSegment(const ShapeView& s, V2 p) { return s.c + s.a * Ground::Clamp(Ground::Dot(p - s.c, s.a), -s.hx, s.hx); }

V2 ClosestOnBox(const ShapeView& s, V2 p) {
    V2 d = p - s.c;
    return s.c + s.a * Ground::Clamp(Ground::Dot(d, s.a), -s.hx, s.hx) +
           s.B() * Ground::Clamp(Ground::Dot(d, s.B()), -s.hz, s.hz);
}

// A pair's key as the cells give it, its low slot above its high one. Below kNarrowSlots slots a 32-bit key holds
// both (the low one from bit 16) and sorts as the wide one (the low one from bit 33, the high one from bit 1), with
// half its traffic; the candidates take the wide one.
constexpr size_t kNarrowSlots = size_t{1} << 16;
template <typename Key>
constexpr int kLowShift = std::is_same_v<Key, uint32_t> ? 16 : 33;
template <typename Key>
constexpr int kHighShift = std::is_same_v<Key, uint32_t> ? 0 : 1;
template <typename Key>
constexpr Key kHighMask = std::is_same_v<Key, uint32_t> ? 0xffffu : 0xffffffffu;

template <typename Key>
[[gnu::always_inline]] inline Key KeyOf(uint32_t low, uint32_t high) {
    return Key{low} << kLowShift<Key> | Key{high} << kHighShift<Key>;
}

template <typename Key>
[[gnu::always_inline]] inline uint64_t WideKey(Key key) {
    if constexpr (std::is_same_v<Key, uint64_t>)
        return key;
    else
        return KeyOf<uint64_t>(key >> kLowShift<Key>, key & kHighMask<Key>);
}

// Keys in one 32-byte register.
using NarrowKeyWindow = uint32_t __attribute__((vector_size(32)));
using WideKeyWindow = uint64_t __attribute__((vector_size(32)));

// Sorts the `n` keys of slot pairs at `keys` in place (see KeyOf; the low slot below `slots`): two stable counting
// passes by the low slot's lower and upper bits (the keys are far fewer than the slots), through `scratch` and back,
// so that the second pass scatters into the lines the keys were just written to; then each low slot's run by the
// high one (runs are short: a slot meets few).
template <typename Key>
void SortPairKeys(Key* keys, size_t n, std::vector<uint32_t>& start, std::vector<Key>& scratch, size_t slots) {
    if (n < 64) {
        std::sort(keys, keys + n);
        return;
    }
    constexpr int lowShift = kLowShift<Key>;
    const int lowBits = (std::bit_width(slots) + 1) / 2, highShift = lowShift + lowBits;
    const size_t buckets = size_t{1} << lowBits, mask = buckets - 1;
    // Both passes' counts are taken in one read of the keys.
    start.assign(2 * (buckets + 1), 0);
    uint32_t* const lowStart = start.data();
    uint32_t* const highStart = lowStart + buckets + 1;
    for (size_t k = 0; k < n; ++k) {
        ++lowStart[((keys[k] >> lowShift) & mask) + 1];
        ++highStart[((keys[k] >> highShift) & mask) + 1];
    }
    for (size_t b = 0; b < buckets; ++b) lowStart[b + 1] += lowStart[b], highStart[b + 1] += highStart[b];
    auto pass = [n, mask](const Key* from, Key* to, uint32_t* at, int shift) {
        for (size_t k = 0; k < n; ++k) to[at[(from[k] >> shift) & mask]++] = from[k];
    };
    scratch.resize(n);
    pass(keys, scratch.data(), lowStart, lowShift);
    pass(scratch.data(), keys, highStart, highShift);
    // Insertion over all the keys: a key never moves past the start of its run, as the runs are in order, and most
    // keys are in order already or move by a few. One that would move further than kInserted has its run sorted at
    // once. Past the first keys, each is put among the window of sorted ones before it without a branch (which
    // would be mispredicted at every key out of order): each place of the window takes the larger of the one before
    // it and the smaller of its own and the key. Only a key that would leave the window is inserted as the first ones.
    constexpr size_t kInserted = 16;
    auto insert = [keys, n](size_t k) {
        const Key key = keys[k];
        if (keys[k - 1] <= key) return k;
        size_t at = k;
        do {
            keys[at] = keys[at - 1];
            --at;
        } while (at > 0 && keys[at - 1] > key && k - at < kInserted);
        keys[at] = key;
        if (at > 0 && keys[at - 1] > key) {
            const Key low = key >> lowShift;
            size_t begin = at, end = k + 1;
            while (begin > 0 && keys[begin - 1] >> lowShift == low) --begin;
            while (end < n && keys[end] >> lowShift == low) ++end;
            std::sort(keys + begin, keys + end);
            return end - 1;
        }
        return k;
    };
    using Window = std::conditional_t<std::is_same_v<Key, uint32_t>, NarrowKeyWindow, WideKeyWindow>;
    constexpr size_t kWindow = sizeof(Window) / sizeof(Key);
    auto windowAt = [keys](size_t from) {
        Window w;
        std::memcpy(&w, keys + from, sizeof w);
        return w;
    };
    size_t k = 1;
    for (; k <= kWindow; ++k) k = insert(k);
    // The sorted keys before the key at k: the window's, and those one place earlier.
    Window before = windowAt(k - kWindow - 1), window = windowAt(k - kWindow);
    for (; k < n; ++k) {
        const Key key = keys[k];
        if (before[0] > key) {
            k = insert(k);
            before = windowAt(k - kWindow), window = windowAt(k - kWindow + 1);
            continue;
        }
        // Kept in lanes from one key to the next: a round trip through a scalar would lengthen the chain.
        const Window keyLanes = Window{} + key;
        const Window lower = window < keyLanes ? window : keyLanes, upper = window < keyLanes ? keyLanes : window;
        const Window placed = lower > before ? lower : before;
        std::memcpy(keys + k - kWindow, &placed, sizeof placed);
        keys[k] = upper[kWindow - 1];
        before = placed;
        if constexpr (kWindow == 8)
            window = __builtin_shufflevector(placed, upper, 1, 2, 3, 4, 5, 6, 7, 15);
        else
            window = __builtin_shufflevector(placed, upper, 1, 2, 3, 7);
    }
}

// Writes the pair's key at `out`, where it stays when `keep`: the next key goes past the kept ones. Whether two
// bounds meet is a coin toss in a crowd, and so is which slot is the lower in a cell sorted by position: a branch
// on either would be mispredicted half the time. The low slot is taken by an unsigned minimum, the high one is
// the other.
template <typename Key>
[[gnu::always_inline]] inline Key* PutPair(Key* out, int32_t a, int32_t b, bool keep) {
    const auto ua = static_cast<uint32_t>(a), ub = static_cast<uint32_t>(b);
    const uint32_t low = std::min(ua, ub), high = ua ^ ub ^ low;
    *out = KeyOf<Key>(low, high);
    return out + keep;
}

// One side of the pair tests against the entries of a cell: its bounds in lanes that an entry's edges meet in
// two compares, each lane a "<=" (the upper edges negated on both sides, which keeps every comparison's result),
// and the column and row an entry must start from for the cell to be the first the two share. Without branches:
// pair loops test many boxes that mostly miss. The heights part the crowd from the objects parked far above it
// (hidden pooled ones).
struct PairSide {
    Lanes acrossXZ, acrossZY; // maxX, -minX, maxZ, -minZ; maxZ, -minZ, maxY, -minY
    LaneBits from;            // lanes over an entry's slot, first column, first row and minX
    int32_t slot;
    uint32_t ignored; // layers
};

constexpr LaneBits kUpperLanes{0, INT32_MIN, 0, INT32_MIN};

// The four edges from minX's or minZ's on, loaded at once, each pair's two swapped: every edge in its opposite's lane.
Lanes SwappedPairs(const float* from) {
    const Lanes v = LoadLanes(from);
    return __builtin_shufflevector(v, v, 1, 0, 3, 2);
}

PairSide SideFrom(int32_t slot, const Bounds2& b, LaneBits from, uint32_t ignored) {
    return {Lanes(LaneBits(SwappedPairs(&b.minX)) ^ kUpperLanes), Lanes(LaneBits(SwappedPairs(&b.minZ)) ^ kUpperLanes),
            from, slot, ignored};
}

// An entry's side: its edges in the same lanes, each negated.
PairSide SideFrom(int32_t slot, const TestEdges& e, LaneBits from, uint32_t ignored) {
    return {-SwappedPairs(&e.minX), -SwappedPairs(&e.minZ), from, slot, ignored};
}

// Both sides lie in the cell (x, z), so neither starts after it: it is the first they share when each of its column
// and row is the first of one of them.
template <typename Edges>
PairSide SideIn(int32_t x, int32_t z, int32_t slot, int32_t firstX, int32_t firstZ, const Edges& b, uint32_t ignored) {
    return SideFrom(slot, b, LaneBits{INT32_MIN, firstX == x ? INT32_MIN : x, firstZ == z ? INT32_MIN : z, INT32_MIN},
                    ignored);
}

// An entry's first 16 bytes are read as its slot, first column, first row and minX lanes.
static_assert(offsetof(CellGrid::Entry, firstX) == 4 && offsetof(CellGrid::Entry, firstZ) == 8 &&
              offsetof(CellGrid::Entry, edges) == 12);

// An entry's side in the cell whose column and row `cell` holds in the lanes of a side's (the others INT32_MIN):
// its first column and row are compared with them in lanes.
PairSide SideIn(LaneBits cell, const CellGrid::Entry& e, uint32_t ignored) {
    constexpr LaneBits kFromAnywhere{INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN};
    const LaneBits same = LaneBits(LoadLanes(&e)) == cell;
    return SideFrom(e.slot, e.edges, (same & kFromAnywhere) | AndNot(cell, same), ignored);
}

// Whether the bounds meet, (x, z) is the first cell they share and the layers collide: `kLayers` false when the
// entries are known to be of layers that `a` meets.
template <bool kLayers = true>
[[gnu::always_inline]] inline bool Meets(const PairSide& a, const CellGrid::Entry& j) {
    const LaneBits meet = AndNot((LoadLanes(&j.edges.minX) <= a.acrossXZ) & (LoadLanes(&j.edges.minZ) <= a.acrossZY),
                                 a.from > LaneBits(LoadLanes(&j)));
    return AllLanes(meet) & (!kLayers || !((a.ignored >> j.layer) & 1u));
}

// Keeps the pair when it meets (see Meets).
template <bool kLayers = true, typename Key>
[[gnu::always_inline]] inline Key* TakePair(const PairSide& a, const CellGrid::Entry& j, Key* out) {
    return PutPair(out, a.slot, j.slot, Meets<kLayers>(a, j));
}

// TakePair for an entry of a's layer with a higher slot: its key needs no ordering of the two.
template <typename Key>
[[gnu::always_inline]] inline Key* TakeLaterPair(const PairSide& a, const CellGrid::Entry& j, Key* out) {
    *out = KeyOf<Key>(static_cast<uint32_t>(a.slot), static_cast<uint32_t>(j.slot));
    return out + Meets<false>(a, j);
}

// The lanes of two comparisons' results as a 16-bit mask, two bits a lane: `low`'s in the first byte, `high`'s in
// the second (one pack and one move where there are).
uint32_t MaskPair(LaneBits low, LaneBits high) {
#if defined(__SSE2__)
    return static_cast<uint32_t>(_mm_movemask_epi8(_mm_packs_epi32(__m128i(low), __m128i(high))));
#else
    uint32_t mask = 0;
    for (int l = 0; l < 4; ++l) mask |= (low[l] ? 3u : 0u) << (2 * l) | (high[l] ? 3u : 0u) << (8 + 2 * l);
    return mask;
#endif
}

// Rotation and scale values whose maps, and their products over a few levels, stay finite.
bool Moderate(Quaternion q, Vector3 s) {
    constexpr LaneBits kMagnitude{INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX};
    const Lanes turn = Lanes(LaneBits(Lanes{q.x, q.y, q.z, q.w}) & kMagnitude);
    const Lanes scale = Lanes(LaneBits(Lanes{s.x, s.y, s.z, 0.0f}) & kMagnitude);
    return AllLanes((turn <= Lanes{2.0f, 2.0f, 2.0f, 2.0f}) & (scale <= Lanes{1e6f, 1e6f, 1e6f, 1e6f}));
}

template <typename T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

V2 FallbackNormal(uint32_t salt) {
    float angle = static_cast<float>(salt % 360u) * Mathf::Deg2Rad;
    return {std::cos(angle), std::sin(angle)};
}

// Rounds of radii ra and rb about their closest points p and q.
[[gnu::always_inline]] inline Overlap RoundsAt(V2 p, float ra, V2 q, float rb, uint32_t salt) {
    V2 d = q - p;
    float dist = d.Length(), reach = ra + rb;
    // Filled in either case: whether discs in a crowd meet is a coin toss, which the callers take without a branch.
    Overlap o;
    o.hit = !(dist >= reach);
    o.normal = dist > 1e-6f ? d * (1.0f / dist) : FallbackNormal(salt);
    o.depth = reach - dist;
    o.point = p + o.normal * ra;
    return o;
}

// A disc or capsule (segment with radius) against another.
[[gnu::always_inline]] inline Overlap SegmentSegment(const ShapeView& a, const ShapeView& b, uint32_t salt) {
    V2 p, q;
    Ground::ClosestSegmentPoints(a.P0(), a.P1(), b.P0(), b.P1(), p, q);
    return RoundsAt(p, a.r, q, b.r, salt);
}

// A disc or capsule against a box.
[[gnu::noinline]] Overlap SegmentBox(const ShapeView& a, const ShapeView& box, uint32_t salt) {
    V2 p = ClosestOnSegment(a, box.c);
    V2 q = ClosestOnBox(box, p);
    p = ClosestOnSegment(a, q);
    q = ClosestOnBox(box, p);
    Overlap o;
    V2 d = q - p;
    float dist = d.Length();
    if (dist > 1e-6f) {
        if (dist >= a.r) return o;
        o.hit = true;
        o.normal = d * (1.0f / dist);
        o.depth = a.r - dist;
        o.point = q;
        return o;
    }
    // The segment reaches into the box: leave through the nearest face.
    V2 local = p - box.c;
    float u = Ground::Dot(local, box.a), v = Ground::Dot(local, box.B());
    float du = box.hx - std::fabs(u), dv = box.hz - std::fabs(v);
    o.hit = true;
    if (du < dv) {
        o.normal = box.a * (u > 0 ? -1.0f : 1.0f);
        o.depth = du + a.r;
    } else {
        o.normal = box.B() * (v > 0 ? -1.0f : 1.0f);
        o.depth = dv + a.r;
    }
    if (du <= 0 && dv <= 0) o.normal = FallbackNormal(salt);
    o.point = p;
    return o;
}

[[gnu::noinline]] Overlap BoxBox(const ShapeView& a, const ShapeView& b) {
    Overlap o;
    const V2 axes[4] = {a.a, a.B(), b.a, b.B()};
    V2 delta = b.c - a.c;
    float best = 1e30f;
    V2 bestAxis;
    for (const V2& n : axes) {
        float ra = a.hx * std::fabs(Ground::Dot(a.a, n)) + a.hz * std::fabs(Ground::Dot(a.B(), n));
        float rb = b.hx * std::fabs(Ground::Dot(b.a, n)) + b.hz * std::fabs(Ground::Dot(b.B(), n));
        float dist = Ground::Dot(delta, n);
        float overlap = ra + rb - std::fabs(dist);
        if (overlap <= 0.0f) return o;
        if (overlap < best) {
            best = overlap;
            bestAxis = dist < 0 ? n * -1.0f : n;
        }
    }
    o.hit = true;
    o.normal = bestAxis;
    o.depth = best;
    o.point = a.c + delta * 0.5f;
    return o;
}

// Inline where pairs are tested, for the discs and capsules of crowds; the box tests are called.
[[gnu::always_inline]] inline Overlap Test(const ShapeView& a, const ShapeView& b, uint32_t salt) {
    if (!a.box && !b.box) return SegmentSegment(a, b, salt);
    if (a.box && b.box) return BoxBox(a, b);
    if (!a.box) return SegmentBox(a, b, salt);
    Overlap o = SegmentBox(b, a, salt);
    o.normal = o.normal * -1.0f;
    return o;
}

// The two floats at each of `low` and `high`, in the low and the high lanes.
Lanes LoadHalves(const float* low, const float* high) {
    using Halves = double __attribute__((vector_size(16)));
    double l, h;
    std::memcpy(&l, low, sizeof l);
    std::memcpy(&h, high, sizeof h);
    return Lanes(Halves{l, h});
}

ShapeView View(const auto& s) { return {{s.cx, s.cz}, {s.ax, s.az}, s.hx, s.hz, s.radius, s.box}; }

[[gnu::noinline]] Overlap TestViews(const auto& a, const auto& b, uint32_t salt) { return Test(View(a), View(b), salt); }

// Meets two slots' shapes and hands the overlap to `use`. Discs, the crowd's shapes, are met from their centres,
// without the views that the other tests take from memory, and handed over in registers (`use` is inlined on both
// ways). A placed segment of no length has a finite axis (PlacedShape); a centre that is not finite, which leaves the
// depth not finite, is met by the views. `kDiscs` tells that both are known to be discs.
template <bool kDiscs = false>
[[gnu::always_inline]] inline void TestShapes(const auto& a, const auto& b, uint32_t salt, auto&& use) {
    // Neither is a box and both half lengths are ±0, tested at once on their bits.
    const uint32_t lengths = (std::bit_cast<uint32_t>(a.hx) | std::bit_cast<uint32_t>(b.hx)) << 1;
    if (kDiscs || (lengths | static_cast<uint32_t>(a.box | b.box)) == 0) {
        V2 p, q;
        Ground::ClosestDiscPoints({a.cx, a.cz}, {b.cx, b.cz}, p, q);
        if (const Overlap o = RoundsAt(p, a.radius, q, b.radius, salt); std::isfinite(o.depth)) return use(o);
    }
    use(TestViews(a, b, salt));
}

// Ray entry/exit through a shape's footprint on the ground; `axis` tells which boundary it entered by.
bool RayFootprint(const ShapeView& s, V2 o, V2 d, float& t0, float& t1, V2& normal) {
    int axis = -1;
    if (s.box) {
        if (!Ground::RayBox(o, d, s.c, s.a, s.hx, s.hz, t0, t1, axis)) return false;
        normal = axis == 0 ? s.a : s.B();
        if (Ground::Dot(normal, d) > 0) normal = normal * -1.0f;
        return true;
    }
    float lo = 1e30f, hi = -1e30f, a0, a1;
    if (Ground::RayDisc(o, d, s.P0(), s.r, a0, a1)) lo = std::min(lo, a0), hi = std::max(hi, a1);
    if (s.hx > 0.0f) {
        if (Ground::RayDisc(o, d, s.P1(), s.r, a0, a1)) lo = std::min(lo, a0), hi = std::max(hi, a1);
        if (Ground::RayBox(o, d, s.c, s.a, s.hx, s.r, a0, a1, axis)) lo = std::min(lo, a0), hi = std::max(hi, a1);
    }
    if (lo > hi) return false;
    t0 = lo;
    t1 = hi;
    V2 p = o + d * t0;
    V2 n = p - ClosestOnSegment(s, p);
    float len = n.Length();
    normal = len > 1e-6f ? n * (1.0f / len) : d * -1.0f;
    return true;
}

template <int kKind>
void Call(Component* c, Collider* other, const Collision& collision) {
    if constexpr (kKind == 0) c->OnTriggerEnter(other);
    else if constexpr (kKind == 1) c->OnTriggerStay(other);
    else if constexpr (kKind == 2) c->OnTriggerExit(other);
    else if constexpr (kKind == 3) c->OnCollisionEnter(collision);
    else c->OnCollisionStay(collision);
}

} // namespace

PhysicsWorld::PhysicsWorld() {
    GameObject::layerChanged = &PhysicsWorld::LayerChanged;
    GameObject::componentsChanged = &PhysicsWorld::ComponentsChanged;
}

void PhysicsWorld::LayerChanged(GameObject& object) {
    if (!world_) return;
    for (const auto& component : object.components())
        if (auto* collider = ComponentCast<Collider>(component.get()); collider && collider->slot_ >= 0)
            world_->relayered_.push_back(collider->slot_);
}

void PhysicsWorld::ComponentsChanged(GameObject& object) {
    if (!world_) return;
    ++world_->quietCleared_;
    for (const auto& component : object.components())
        if (auto* collider = ComponentCast<Collider>(component.get()); collider && collider->slot_ >= 0) {
            const size_t s = static_cast<size_t>(collider->slot_);
            world_->quiet_[s] = 0;
            world_->listeners_[s].count = Listeners::kUnknown;
        } else if (collider && collider->kept_ >= 0) {
            world_->keptListeners_[static_cast<size_t>(collider->kept_)].count = Listeners::kUnknown;
        }
}

void PhysicsWorld::StaysResumed(Component& component) {
    component.inherited_ &= static_cast<uint8_t>(~(Component::kInheritsTriggerEnter << 1));
    if (GameObject* object = component.gameObject()) ComponentsChanged(*object);
}

std::unique_ptr<PhysicsWorld> PhysicsWorld::world_;

PhysicsWorld& PhysicsWorld::Create() {
    world_.reset(new PhysicsWorld());
    return *world_;
}

void PhysicsWorld::Reset() {
    if (!world_) return;
    PhysicsWorld& w = *world_;
    for (int32_t slot : w.live_) {
        size_t s = static_cast<size_t>(slot);
        w.UnwatchChain(slot);
        if (w.transform_[s]->watcher() == &w) w.transform_[s]->Watch(nullptr, 0);
        w.objects_[s].collider->slot_ = -1;
    }
    for (const KeptRead& kept : w.kept_)
        if (kept.collider) kept.collider->kept_ = -1;
    for (Rigidbody* b : world_->bodies_) b->slot_ = -1;
    world_.reset();
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || b < 0 || a >= LayerMask::kCount || b >= LayerMask::kCount) return;
    auto set = [ignore](uint32_t& row, int bit) { row = ignore ? row | (1u << bit) : row & ~(1u << bit); };
    set(ignore_[a], b);
    set(ignore_[b], a);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || b < 0 || a >= LayerMask::kCount || b >= LayerMask::kCount) return false;
    return (ignore_[a] >> b) & 1u;
}

void PhysicsWorld::Register(Collider* collider) {
    if (collider->slot_ >= 0) return;
    // The records of the slot it takes were left cold by the collider that freed it: fetched while the kept read is
    // checked.
    if (!freeSlots_.empty()) {
        const size_t next = static_cast<size_t>(freeSlots_.back());
        PrefetchBytes(&rootPose_[next], sizeof(RootPose));
        Prefetch(&objects_[next]);
        Prefetch(&identity_[next]);
        Prefetch(&identityTag_[next]);
        Prefetch(&transform_[next]);
        Prefetch(&anchors_[next]);
        Prefetch(&livePos_[next]);
        Prefetch(&listeners_[next]);
        Prefetch(&def_[next]);
        Prefetch(&shape_[next]);
        Prefetch(&bounds_[next]);
        Prefetch(&flags_[next]);
        Prefetch(&layer_[next]);
        Prefetch(&touched_[next]);
        Prefetch(&watchesOwn_[next]);
        Prefetch(&quiet_[next]);
        Prefetch(&movingBits_[next / 64]);
    }
    const KeptRead* kept = nullptr;
    const Listeners* keptList = nullptr;
    if (collider->kept_ >= 0) {
        if (const KeptRead& k = kept_[static_cast<size_t>(collider->kept_)]; KeptHolds(k, *collider->transform()))
            kept = &k, keptList = &keptListeners_[static_cast<size_t>(collider->kept_)];
        else
            Forget(*collider);
    }
    int32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<int32_t>(objects_.size());
        size_t n = objects_.size() + 1;
        shape_.resize(n);
        bounds_.resize(n);
        layer_.resize(n), flags_.resize(n), touched_.resize(n), rootPose_.resize(n), anchors_.resize(n);
        watchesOwn_.resize(n);
        movingBits_.resize((n + 63) / 64);
        def_.resize(n);
        generation_.resize(n), touching_.resize(n), queryStamp_.resize(n);
        listeners_.resize(n), quiet_.resize(n);
        transform_.resize(n), livePos_.resize(n), groupPos_.resize(n);
        objects_.emplace_back(), identity_.emplace_back(), identityTag_.emplace_back();
        ReserveChanged(); // a freed slot left the room for its mark when it was freed
    }
    size_t s = static_cast<size_t>(slot);
    collider->slot_ = slot;
    objects_[s].collider = collider;
    identity_[s].owner = objects_[s].owner = collider->gameObject();
    transform_[s] = collider->transform();
    SetBody(s, kept ? kept->body : collider->attachedRigidbody());
    SetFlags(s, objects_[s].body ? kAlive | kHasBody : kAlive);
    livePos_[s] = static_cast<int32_t>(live_.size());
    live_.push_back(slot);
    JoinGroup(slot);
    layer_[s] = static_cast<uint8_t>(objects_[s].owner->layer() & 31);
    rootPose_[s].valid = false;
    NoteAnchor(s);
    watchesOwn_[s] = Link(slot, *transform_[s], kPoseLink);
    if (!watchesOwn_[s]) polled_.push_back(slot); // someone else watches it
    MarkChanged(slot, kShapeTouched);
    if (!kept || !TakeKept(s, *kept)) Refresh(slot, kShapeTouched);
    // The list its last slot held stands while no component of the object came or went; else the object's
    // components were just reached to enable them, and their list is made while they are at hand (and made again
    // at a report if they change before it).
    if (keptList && keptList->count != Listeners::kUnknown) {
        listeners_[s] = *keptList;
        listeners_[s].version = objects_[s].owner->structureVersion();
    } else {
        ListContactHandlers(s);
    }
    if (kept) Forget(*collider);
    touched_[s] = 0;
    ReserveChanged();
    fresh_.push_back(slot);
    freshDirty_ = true;
    const Listeners& list = listeners_[s];
    quiet_[s] = list.count <= Listeners::kMax ? list.allInherit : 0;
}

void PhysicsWorld::Unregister(Collider* collider) {
    int32_t slot = collider->slot_;
    if (slot < 0) return;
    size_t s = static_cast<size_t>(slot);
    // An exit report that disables this collider again (a role killed by its own exit) leaves it to this call.
    if (flags_[s] & kLeaving) return;
    flags_[s] |= kLeaving;
    // Triggers it was inside of exit now, while both objects still exist.
    PartnerList partners = std::move(touching_[s]);
    // A handler may switch a partner off (this collider stays on while it leaves).
    for (uint32_t other : partners) {
        touching_[other].erase(static_cast<uint32_t>(slot));
        Contact contact{};
        if (flags_[other] & kAlive) Dispatch(slot, static_cast<int>(other), 2, contact);
        if (flags_[other] & kAlive) Dispatch(static_cast<int>(other), slot, 2, contact);
    }
    partners.clear();
    if (touching_[s].empty()) touching_[s] = std::move(partners); // keep the room for the next collider
    if (!(flags_[s] & kHasBody)) staticsChanged_ = true;
    Keep(s);
    Unwatch(slot);
    touched_[s] = 0;
    ReserveChanged();
    LeaveGroup(slot);
    int32_t at = livePos_[s];
    live_[static_cast<size_t>(at)] = live_.back();
    livePos_[static_cast<size_t>(live_.back())] = at;
    live_.pop_back();
    SetFlags(s, 0);
    ++generation_[s], ++leaves_;
    objects_[s] = {};
    identity_[s] = {};
    identityTag_[s] = TagOf({});
    collider->slot_ = -1;
    freeSlots_.push_back(slot);
}

void PhysicsWorld::PrefetchLeave(const Collider& collider) const {
    const int32_t slot = collider.slot_;
    if (slot < 0) return;
    const size_t s = static_cast<size_t>(slot);
    PrefetchBytes(&rootPose_[s], sizeof(RootPose));
    Prefetch(&flags_[s]);
    Prefetch(&touching_[s]);
    Prefetch(&watchesOwn_[s]);
    Prefetch(&touched_[s]);
    Prefetch(&objects_[s]);
    Prefetch(&listeners_[s]);
    Prefetch(&shape_[s]);
    Prefetch(&transform_[s]);
    Prefetch(&livePos_[s]);
    Prefetch(&generation_[s]);
}

void PhysicsWorld::Forget(Collider& collider) {
    const int32_t at = collider.kept_;
    kept_[static_cast<size_t>(at)].collider = nullptr;
    freeKept_.push_back(at);
    collider.kept_ = -1;
}

void PhysicsWorld::Keep(size_t s) {
    const RootPose& root = rootPose_[s];
    // A change not yet read may have left the record behind.
    if (!watchesOwn_[s] || !root.valid || !root.placedExact || (touched_[s] & ~kAnchorTouched)) return;
    // A body under the anchor stays the one found while no body under it comes or goes, which drops the record.
    const Transform* bodyAt = objects_[s].bodyTransform;
    if (!bodyAt || (bodyAt != root.anchor && std::find(root.chain, root.chain + root.below, bodyAt) == root.chain + root.below))
        return;
    int32_t at;
    if (!freeKept_.empty()) {
        at = freeKept_.back();
        freeKept_.pop_back();
    } else {
        at = static_cast<int32_t>(kept_.size());
        kept_.emplace_back();
        keptListeners_.emplace_back();
    }
    keptListeners_[static_cast<size_t>(at)] = listeners_[s];
    KeptRead& kept = kept_[static_cast<size_t>(at)];
    kept.pose = root;
    kept.shape = shape_[s];
    kept.collider = objects_[s].collider;
    kept.body = objects_[s].body;
    for (int i = 0; i < root.below; ++i) {
        const Transform& c = *root.chain[i];
        kept.locals[i] = {c.localPosition(), c.localRotation(), c.localScale()};
    }
    objects_[s].collider->kept_ = at;
}

bool PhysicsWorld::KeptHolds(const KeptRead& kept, const Transform& t) const {
    const RootPose& pose = kept.pose;
    // The same objects up to the anchor (compared before any is read), with the same values.
    const Transform* at = &t;
    for (int i = 0; i < pose.below; at = at->parent(), ++i) {
        if (at != pose.chain[i]) return false;
        const KeptRead::Local& local = kept.locals[i];
        if (!SameBits(at->localPosition(), local.position) || !SameBits(at->localRotation(), local.rotation) ||
            !SameBits(at->localScale(), local.scale))
            return false;
    }
    if (at != pose.anchor || !at->ParentIsIdentity()) return false;
    const Vector3 p = at->localPosition(), scale = at->localScale();
    const Quaternion q = at->localRotation();
    // The extents stand with the scale, and with the turn unless the shape is a centred sphere.
    if (!SameBits(scale, pose.scale) || (!pose.turnFree && !SameBits(q, pose.rotation))) return false;
    // The read sums the anchor's position with zeros: it keeps a finite value that is not -0.
    if (!AllLanes(FiniteNotNegativeZero(Lanes{p.x, p.y, p.z, 0.0f})) || !Moderate(q, scale)) return false;
    // An anchor at the identity would end the chain below it.
    return pose.below == 0 || p != Vector3::zero();
}

bool PhysicsWorld::TakeKept(size_t s, const KeptRead& kept) {
    const int32_t slot = static_cast<int32_t>(s);
    if (!watchesOwn_[s]) return false;
    rootPose_[s] = kept.pose;
    WatchChain(slot);
    if (!rootPose_[s].valid) return false; // another watcher has an object of the chain: read in full
    def_[s] = DefOf(*objects_[s].collider);
    shape_[s] = kept.shape;
    PlaceOnAnchor(s);
    return true;
}

void PhysicsWorld::PlaceOnAnchor(size_t s) {
    RootPose& root = rootPose_[s];
    Shape2& sh = shape_[s];
    const Transform& anchor = *root.anchor;
    const Vector3 p = anchor.localPosition();
    // The anchor's scale has the bits of the kept one, and the kept extents are those of the kept shape.
    root.rotation = anchor.localRotation();
    sh.cx = p.x, sh.cz = p.z;
    const float low = p.y - root.placedRise, high = p.y + root.placedRise;
    bounds_[s] = {sh.cx - root.extentX, sh.cx + root.extentX, sh.cz - root.extentZ, sh.cz + root.extentZ, low, high};
    SetOffsets(root, sh, low, high, root.extentX, root.extentZ);
    SetFlags(s, FlagsOf(s));
    if (!(flags_[s] & kHasBody)) staticsChanged_ = true;
}

void PhysicsWorld::SetFlags(size_t s, uint8_t flags) {
    flags_[s] = flags;
    const uint64_t bit = uint64_t{1} << (s % 64);
    uint64_t& word = movingBits_[s / 64];
    word = (flags & kMoving) == kMoving ? word | bit : word & ~bit;
}

uint8_t PhysicsWorld::FlagsOf(size_t s) const {
    uint8_t flags = kAlive;
    if (objects_[s].collider->isTrigger()) flags |= kTrigger;
    if (const Rigidbody* b = objects_[s].body) flags |= b->isKinematic() ? kHasBody : kHasBody | kDynamic;
    return flags;
}

void PhysicsWorld::Register(Rigidbody* body) {
    if (body->slot_ >= 0) return;
    const size_t i = bodies_.size();
    body->slot_ = static_cast<int32_t>(i);
    bodies_.push_back(body);
    velocity_.emplace_back();
    bodyTransform_.push_back(body->transform());
    if (inMotion_.size() * 64 < bodies_.size()) inMotion_.push_back(0);
    SetVelocity(i, body->velocity_);
    ResolveBodies(body->gameObject());
}

void PhysicsWorld::Unregister(Rigidbody* body) {
    if (body->slot_ < 0) return;
    size_t i = static_cast<size_t>(body->slot_);
    bodies_[i] = bodies_.back();
    bodies_[i]->slot_ = static_cast<int32_t>(i);
    bodies_.pop_back();
    SetVelocity(i, velocity_.back());
    SetVelocity(velocity_.size() - 1, {});
    velocity_.pop_back();
    bodyTransform_[i] = bodyTransform_.back();
    bodyTransform_.pop_back();
    body->slot_ = -1;
    ResolveBodies(body->gameObject());
}

void PhysicsWorld::Unwatch(int32_t slot) {
    UnwatchChain(slot);
    Transform& t = *transform_[static_cast<size_t>(slot)];
    if (t.watcher() != this)
        std::erase(polled_, slot);
    else
        Unlink(slot, t);
}

void PhysicsWorld::AddLink(int32_t slot, Transform& t, uint8_t role) {
    auto add = [this](int32_t linked, uint8_t linkRole, int32_t next) {
        int32_t at;
        if (!freeLinks_.empty()) {
            at = freeLinks_.back();
            freeLinks_.pop_back();
        } else {
            at = static_cast<int32_t>(links_.size());
            links_.emplace_back();
        }
        links_[static_cast<size_t>(at)] = {linked, next, static_cast<LinkRole>(linkRole)};
        return at;
    };
    int32_t next = -1;
    if (t.watcher()) {
        const uint32_t id = t.watchId();
        next = (id & kInlineLink) ? add(InlineSlot(id), InlineRole(id), -1) : static_cast<int32_t>(id);
    }
    t.Watch(this, static_cast<uint32_t>(add(slot, role, next)));
}

void PhysicsWorld::Unlink(int32_t slot, Transform& t) {
    if (t.watcher() != this) return;
    if (t.watchId() & kInlineLink) {
        if (InlineSlot(t.watchId()) == slot) t.Watch(nullptr, 0);
        return;
    }
    int32_t previous = -1;
    for (int32_t at = static_cast<int32_t>(t.watchId()); at >= 0; at = links_[static_cast<size_t>(at)].next) {
        WatchLink& link = links_[static_cast<size_t>(at)];
        if (link.slot != slot) {
            previous = at;
            continue;
        }
        if (previous >= 0)
            links_[static_cast<size_t>(previous)].next = link.next;
        else if (link.next >= 0)
            t.Watch(this, static_cast<uint32_t>(link.next));
        else
            t.Watch(nullptr, 0);
        freeLinks_.push_back(at);
        break;
    }
    // One slot left: it is named inline again.
    if (t.watcher() != this) return;
    const int32_t head = static_cast<int32_t>(t.watchId());
    const WatchLink& last = links_[static_cast<size_t>(head)];
    if (last.next >= 0 || static_cast<uint32_t>(last.slot) > kInlineSlots) return;
    t.Watch(this, InlineId(last.slot, last.role));
    freeLinks_.push_back(head);
}

void PhysicsWorld::SetRole(int32_t slot, Transform& t, uint8_t role) {
    if (t.watchId() & kInlineLink) {
        if (InlineSlot(t.watchId()) == slot) t.Watch(this, InlineId(slot, role));
        return;
    }
    for (int32_t at = static_cast<int32_t>(t.watchId()); at >= 0; at = links_[static_cast<size_t>(at)].next)
        if (WatchLink& link = links_[static_cast<size_t>(at)]; link.slot == slot) {
            link.role = static_cast<LinkRole>(role);
            return;
        }
}

template <typename F>
void PhysicsWorld::ForEachLink(uint32_t id, F f) const {
    if (id & kInlineLink) {
        f(InlineSlot(id), InlineRole(id));
        return;
    }
    for (int32_t at = static_cast<int32_t>(id); at >= 0;) {
        const WatchLink& link = links_[static_cast<size_t>(at)];
        at = link.next;
        f(link.slot, link.role);
    }
}

void PhysicsWorld::WatchChain(int32_t slot) {
    RootPose& pose = rootPose_[static_cast<size_t>(slot)];
    // The collider's own transform is watched from its registration; the rest of the chain from here.
    for (int i = 1; i <= pose.below; ++i) {
        Transform& t = i < pose.below ? *pose.chain[i] : *pose.anchor;
        if (Link(slot, t, i < pose.below ? kBelowAnchorLink : kAnchorLink)) continue;
        for (int j = 1; j < i; ++j) Unlink(slot, *pose.chain[j]); // another watcher has it: no shortcut
        pose.valid = false;
        NoteAnchor(static_cast<size_t>(slot));
        return;
    }
    SetRole(slot, *transform_[static_cast<size_t>(slot)], pose.below ? kBelowAnchorLink : kAnchorLink);
    NoteAnchor(static_cast<size_t>(slot));
}

void PhysicsWorld::UnwatchChain(int32_t slot) {
    RootPose& pose = rootPose_[static_cast<size_t>(slot)];
    if (!pose.valid) return;
    for (int i = 1; i <= pose.below; ++i) Unlink(slot, i < pose.below ? *pose.chain[i] : *pose.anchor);
    SetRole(slot, *transform_[static_cast<size_t>(slot)], kPoseLink);
    pose.valid = false;
    NoteAnchor(static_cast<size_t>(slot));
}

void PhysicsWorld::JoinGroup(int32_t slot) {
    size_t s = static_cast<size_t>(slot);
    if (flags_[s] & kHasBody) return;
    groupPos_[s] = static_cast<int32_t>(resting_.size());
    resting_.push_back(slot);
    staticsChanged_ = true;
}

void PhysicsWorld::LeaveGroup(int32_t slot) {
    size_t s = static_cast<size_t>(slot);
    if (flags_[s] & kHasBody) return;
    int32_t at = groupPos_[s];
    resting_[static_cast<size_t>(at)] = resting_.back();
    groupPos_[static_cast<size_t>(resting_.back())] = at;
    resting_.pop_back();
    staticsChanged_ = true;
}

// Most watched transforms name their one slot inline: that case is marked without the list walk's setup, its
// mark taken from the role's low bit, which only the anchor's link sets.
void PhysicsWorld::PoseChanged(uint32_t id) {
    static_assert(kAnchorLink == 1 && kBelowAnchorLink == 2 && kAnchorTouched == kPoseTouched + 1);
    if (id & kInlineLink) return MarkChanged(InlineSlot(id), static_cast<uint8_t>(kPoseTouched + (InlineRole(id) & 1)));
    MarkLinks(id, false);
}

void PhysicsWorld::AncestorChanged(uint32_t id) {
    // Under an anchor, the change passed through the anchor, which heard of it.
    if (id & kInlineLink) {
        if (const uint8_t role = InlineRole(id); role != kBelowAnchorLink)
            MarkChanged(InlineSlot(id), role == kAnchorLink ? kAboveAnchorTouched : kPoseTouched);
        return;
    }
    MarkLinks(id, true);
}

void PhysicsWorld::MarkLinks(uint32_t id, bool ancestor) {
    const Touched anchorTouched = ancestor ? kAboveAnchorTouched : kAnchorTouched;
    ForEachLink(id, [this, ancestor, anchorTouched](int32_t slot, uint8_t role) {
        if (!ancestor || role != kBelowAnchorLink) MarkChanged(slot, role == kAnchorLink ? anchorTouched : kPoseTouched);
    });
}

void PhysicsWorld::ParentChanged(uint32_t id) {
    // The chains through this transform end here, while every object of them still exists: a chain object that
    // leaves the collider's ancestors may be freed before the next step.
    std::vector<int32_t> slots;
    ForEachLink(id, [&slots](int32_t slot, uint8_t) { slots.push_back(slot); });
    for (int32_t slot : slots) {
        UnwatchChain(slot);
        MarkChanged(slot, kPoseTouched);
    }
}

void PhysicsWorld::Touch(Collider& collider) {
    if (collider.slot_ >= 0)
        MarkChanged(collider.slot_, kShapeTouched);
    else if (collider.kept_ >= 0)
        Forget(collider);
}

void PhysicsWorld::SetBody(size_t s, Rigidbody* body) {
    identity_[s].body = objects_[s].body = body;
    identityTag_[s] = TagOf(identity_[s]);
    objects_[s].bodyTransform = body ? body->transform() : nullptr;
}

void PhysicsWorld::BodyChanged(Rigidbody* body) {
    if (body->slot_ >= 0) ResolveBodies(body->gameObject());
}

void PhysicsWorld::ResolveBodies(GameObject* root) {
    std::vector<Collider*> colliders;
    root->GetComponentsInChildren<Collider>(colliders, true);
    for (Collider* c : colliders)
        if (c->slot_ >= 0) {
            SetBody(static_cast<size_t>(c->slot_), c->attachedRigidbody());
            MarkChanged(c->slot_, kShapeTouched);
        } else if (c->kept_ >= 0) {
            Forget(*c); // its body is found again when it is enabled
        }
}

PhysicsWorld::ShapeDef PhysicsWorld::DefOf(const Collider& collider) {
    ShapeDef def{collider.shape(), collider.center(), 0, 0, 1, Vector3::one()};
    switch (def.shape) {
        case Collider::Shape::Sphere: def.radius = static_cast<const SphereCollider&>(collider).radius(); break;
        case Collider::Shape::Capsule: {
            const auto& cap = static_cast<const CapsuleCollider&>(collider);
            def.radius = cap.radius();
            def.height = cap.height();
            def.direction = cap.direction();
            break;
        }
        case Collider::Shape::Box: def.size = static_cast<const BoxCollider&>(collider).size(); break;
    }
    return def;
}

PhysicsWorld::Shape2 PhysicsWorld::WorldShape(const Transform& t, const ShapeDef& def, float& low, float& high,
                                              float& rise) {
    Vector3 c, s;
    Quaternion rotation;
    if (!t.parent()) { // from the local values: a root's pose need not be computed
        rotation = t.localRotation();
        s = t.localScale();
        c = t.localPosition();
        if (def.center != Vector3::zero()) c += rotation * Vector3::Scale(s, def.center);
    } else {
        rotation = t.rotation();
        s = t.lossyScale();
        c = t.TransformPoint(def.center);
    }
    const Shape2 out = PlacedShape(c, PlacementAxis(rotation, def.shape, def.direction), s, def, rise);
    low = c.y - rise, high = c.y + rise;
    return out;
}

Vector3 PhysicsWorld::PlacementAxis(Quaternion rotation, Collider::Shape shape, int direction) {
    switch (shape) {
        case Collider::Shape::Capsule: {
            static constexpr Vector3 kLocals[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
            return rotation * kLocals[direction];
        }
        case Collider::Shape::Box: return rotation * Vector3::right();
        default: return {};
    }
}

PhysicsWorld::Shape2 PhysicsWorld::PlacedShape(Vector3 c, Vector3 axis, Vector3 s, const ShapeDef& def, float& rise) {
    s = {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
    Shape2 out{c.x, c.z, 1, 0, 0, 0, 0, false};
    switch (def.shape) {
        case Collider::Shape::Sphere: {
            float r = def.radius * std::max({s.x, s.y, s.z});
            out.radius = r;
            rise = r;
            break;
        }
        case Collider::Shape::Capsule: {
            int dir = def.direction;
            const float scales[3] = {s.x, s.y, s.z};
            float axisScale = scales[dir];
            float radiusScale = std::max(scales[(dir + 1) % 3], scales[(dir + 2) % 3]);
            float r = def.radius * radiusScale;
            float half = std::max(0.0f, def.height * axisScale * 0.5f - r);
            float flat = std::sqrt(axis.x * axis.x + axis.z * axis.z);
            if (flat > 1e-4f) {
                out.ax = axis.x / flat;
                out.az = axis.z / flat;
                out.hx = half * flat;
            }
            out.radius = r;
            rise = half * std::fabs(axis.y) + r;
            break;
        }
        case Collider::Shape::Box: {
            Vector3 half = Vector3::Scale(def.size, s) * 0.5f;
            const Vector3 x = axis;
            float flat = std::sqrt(x.x * x.x + x.z * x.z);
            if (flat > 1e-4f) {
                out.ax = x.x / flat;
                out.az = x.z / flat;
            }
            out.hx = half.x;
            out.hz = half.z;
            rise = half.y;
            out.box = true;
            break;
        }
    }
    return out;
}

bool PhysicsWorld::FindAnchor(Transform& t, RootPose& pose) {
    Transform* at = &t;
    int below = 0;
    for (; !at->ParentIsIdentity(); ++below) {
        if (below == kMaxBelow) return false;
        pose.chain[below] = at;
        at = at->parent();
    }
    pose.below = static_cast<uint8_t>(below);
    pose.anchor = at;
    pose.rotation = at->localRotation();
    pose.SetScale(at->localScale());
    pose.chainMap = Affine{};
    pose.chainRotation = Quaternion::identity();
    pose.chainScale = Vector3::one();
    for (int i = below - 1; i >= 0; --i) { // from the anchor's child down, as the world pose is composed
        const Transform& c = *pose.chain[i];
        pose.chainMap = pose.chainMap.Then(Affine::FromTrs(c.localPosition(), c.localRotation(), c.localScale()));
        pose.chainRotation = pose.chainRotation * c.localRotation();
        pose.chainScale = Vector3::Scale(pose.chainScale, c.localScale());
    }
    return true;
}

void PhysicsWorld::SetBounds(size_t s, float low, float high, float& ex, float& ez) {
    const Shape2& sh = shape_[s];
    if (sh.box) {
        ex = sh.hx * std::fabs(sh.ax) + sh.hz * std::fabs(sh.az);
        ez = sh.hx * std::fabs(sh.az) + sh.hz * std::fabs(sh.ax);
    } else {
        ex = sh.hx * std::fabs(sh.ax) + sh.radius;
        ez = sh.hx * std::fabs(sh.az) + sh.radius;
    }
    bounds_[s] = {sh.cx - ex, sh.cx + ex, sh.cz - ez, sh.cz + ez, low, high};
}

void PhysicsWorld::SetOffsets(RootPose& pose, const Shape2& sh, float low, float high, float ex, float ez) {
    Vector3 p = pose.anchor->localPosition();
    pose.centerX = sh.cx - p.x, pose.centerZ = sh.cz - p.z, pose.low = low - p.y, pose.high = high - p.y;
    pose.extentX = ex, pose.extentZ = ez;
}

void PhysicsWorld::TurnWithAnchor(size_t s) {
    RootPose& root = rootPose_[s];
    Shape2& sh = shape_[s];
    const Transform& anchor = *root.anchor;
    const Vector3 p = anchor.localPosition();
    // The chain under the anchor is as it was, so its map places the shape (not as a full read would).
    root.placedExact = false;
    const bool sameScale = root.scale == anchor.localScale();
    root.rotation = anchor.localRotation();
    root.SetScale(anchor.localScale());
    float ex, ez, low, high;
    // A sphere's extent does not turn.
    const Quaternion rotation =
        root.shape == Collider::Shape::Sphere ? root.rotation : root.rotation * root.chainRotation;
    const Vector3 axis = PlacementAxis(rotation, root.shape, root.direction);
    if (root.placedAxis && sameScale && axis == root.axis) {
        // A centred shape turned about the axis its placement reads: only its place changes, as a new placement
        // would set it.
        sh.cx = p.x, sh.cz = p.z, low = p.y - root.rise, high = p.y + root.rise;
    } else {
        const ShapeDef& def = def_[s];
        const Vector3 center = root.centred
                                   ? p
                                   : Affine::FromTrs(p, root.rotation, root.scale).Then(root.chainMap).Apply(def.center);
        sh = PlacedShape(center, axis, Vector3::Scale(root.scale, root.chainScale), def, root.rise);
        low = center.y - root.rise, high = center.y + root.rise;
        root.axis = axis;
        root.placedAxis = root.centred;
        root.upright = root.placedAxis && root.shape == Collider::Shape::Capsule && root.direction == 1 &&
                       root.chainRotation == Quaternion::identity() && axis == Vector3::up();
    }
    SetBounds(s, low, high, ex, ez);
    SetOffsets(root, sh, low, high, ex, ez);
    if (!(flags_[s] & kHasBody)) staticsChanged_ = true;
}

void PhysicsWorld::Refresh(int slot, uint8_t what) {
    size_t s = static_cast<size_t>(slot);
    RootPose& root = rootPose_[s];
    Shape2& sh = shape_[s];
    const bool full = what & kShapeTouched;
    float ex, ez, low, high, rise;
    Transform& t = *transform_[s];
    if (full) def_[s] = DefOf(*objects_[s].collider);
    sh = WorldShape(t, def_[s], low, high, rise);
    SetBounds(s, low, high, ex, ez);
    RootPose found;
    // A collider on a transform that another watcher has is read every step: it needs no chain.
    if (watchesOwn_[s] && FindAnchor(t, found)) {
        const bool sameChain = root.valid && found.below == root.below && found.anchor == root.anchor &&
                               std::equal(found.chain, found.chain + found.below, root.chain);
        if (!sameChain) UnwatchChain(slot);
        SetOffsets(found, sh, low, high, ex, ez);
        found.valid = true;
        found.centred = def_[s].center == Vector3::zero() && found.chainMap.t == Vector3::zero();
        found.turnFree = found.centred && def_[s].shape == Collider::Shape::Sphere;
        found.shape = def_[s].shape;
        found.direction = static_cast<uint8_t>(def_[s].direction);
        found.placedRise = rise;
        found.placedExact = def_[s].center == Vector3::zero() &&
                            std::all_of(found.chain, found.chain + found.below, [](const Transform* c) {
                                return c->localPosition() == Vector3::zero() && Moderate(c->localRotation(), c->localScale());
                            });
        root = found;
        if (!sameChain) WatchChain(slot);
    } else {
        UnwatchChain(slot);
    }
    if (!full) { // the flags change only with the collider or its body
        if (!(flags_[s] & kHasBody)) staticsChanged_ = true;
        return;
    }
    const uint8_t flags = FlagsOf(s);
    // A static collider that moved or changed, or a collider that gained or lost its body, renews the
    // static cells.
    if ((flags ^ flags_[s]) & kHasBody) {
        LeaveGroup(slot);
        SetFlags(s, flags);
        JoinGroup(slot);
    } else {
        if (!(flags & kHasBody)) staticsChanged_ = true;
        SetFlags(s, flags);
    }
}

void PhysicsWorld::MoveBodies(float dt) {
    size_t moving = 0;
    for (uint64_t bits : inMotion_) moving += static_cast<size_t>(std::popcount(bits));
    Shift* const shifts = ShiftRoom(moving);
    Shift* out = shifts;
    for (size_t word = 0; word < inMotion_.size(); ++word)
        for (uint64_t bits = inMotion_[word]; bits; bits &= bits - 1) {
            const size_t i = word * 64 + static_cast<size_t>(std::countr_zero(bits));
            *out++ = {bodyTransform_[i], velocity_[i] * dt};
        }
    ApplyShifts(shifts, moving);
}

void PhysicsWorld::ApplyShifts(const Shift* shifts, size_t n) {
    // The transforms are spread over memory: each is fetched some shifts ahead of its move.
    constexpr size_t kAhead = 16;
    const size_t fetching = n > kAhead ? n - kAhead : 0; // the last ones have none to fetch
    // As Translate(delta, Space::World), without the call: a root's position is its local one, as it takes there.
    for (size_t i = 0; i < n; ++i) {
        if (i < fetching) shifts[i + kAhead].transform->PrefetchPose();
        Transform& t = *shifts[i].transform;
        t.setPosition(t.position() + shifts[i].delta);
    }
}

namespace {

// By a byte: the positions of its set bits, lowest first, one to a byte (the rest 0).
constexpr std::array<uint64_t, 256> kSetBitPositions = [] {
    std::array<uint64_t, 256> table{};
    for (unsigned byte = 0; byte < 256; ++byte)
        for (unsigned bit = 0, k = 0; bit < 8; ++bit)
            if (byte >> bit & 1u) table[byte] |= uint64_t{bit} << (8 * k++);
    return table;
}();

// Writes the indexes of the `n` marks that are set to `out`, in order, and returns their count. Sixteen marks at a
// time are tested at once and each eight's indexes written at once from the table, so `out` takes up to seven
// indexes below `n` past the count.
size_t ListMarked(const uint8_t* marks, size_t n, int32_t* out) {
    size_t count = 0, i = 0;
#if defined(__AVX2__)
    for (; i + 16 <= n; i += 16) {
        const __m128i sixteen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(marks + i));
        const unsigned set = ~static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(sixteen, _mm_setzero_si128())));
        for (unsigned half = 0; half < 2; ++half) {
            const unsigned eight = (set >> (8 * half)) & 0xffu;
            const auto packed = static_cast<long long>(kSetBitPositions[eight]);
            const __m256i positions = _mm256_cvtepu8_epi32(_mm_cvtsi64_si128(packed));
            const __m256i indexes = _mm256_add_epi32(positions, _mm256_set1_epi32(static_cast<int>(i + 8 * half)));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + count), indexes);
            count += static_cast<size_t>(std::popcount(eight));
        }
    }
#endif
    for (; i < n; ++i) { // without a branch: set and clear marks interleave
        out[count] = static_cast<int32_t>(i);
        count += marks[i] != 0;
    }
    return count;
}

} // namespace

void PhysicsWorld::SyncAll() {
    for (int32_t slot : relayered_)
        if (size_t s = static_cast<size_t>(slot); flags_[s] & kAlive) {
            layer_[s] = static_cast<uint8_t>(objects_[s].owner->layer() & 31);
            if (!(flags_[s] & kHasBody)) staticsChanged_ = true; // the static cells hold the layers
        }
    relayered_.clear();
    // Only what changed since the last step: moved transforms, changed shapes, new bodies.
    for (int32_t slot : polled_) MarkChanged(slot, kShapeTouched);
    // When most slots changed (a crowd on the move), they are read in slot order, so that their records are
    // walked through memory in order and only the anchors are fetched from afar.
    if (changedCount_ * 4 > touched_.size())
        changedCount_ = ListMarked(touched_.data(), touched_.size(), changed_.data());
    // Only a slot's coming resizes these: held in registers, not read back after each store to a record. The
    // records and anchors are read from the members, which costs less than keeping them across the syncs' calls.
    const int32_t* const changed = changed_.data();
    const Shape2* const shapes = shape_.data();
    uint8_t* const touched = touched_.data();
    const uint8_t* const flags = flags_.data();
    // The list has room past its end for the slots fetched ahead (see ReserveChanged).
    for (size_t i = 0, n = changedCount_; i < n; ++i) {
        {
            const size_t ahead = static_cast<size_t>(changed[i + kPoseAhead]);
            __builtin_prefetch(&rootPose_[ahead]);
            __builtin_prefetch(&shapes[ahead], 1);
        }
        {
            const size_t ahead = static_cast<size_t>(changed[i + kAnchorAhead]);
            // The anchor's local values (its parent link, read when its parents are checked, seldom is).
            if (const Transform* anchor = anchors_[ahead]) __builtin_prefetch(reinterpret_cast<const char*>(anchor) + 64);
        }
        const int32_t slot = changed[i];
        size_t s = static_cast<size_t>(slot);
        uint8_t what = touched[s];
        if (!what) continue;
        touched[s] = 0;
        if (!(flags[s] & kAlive)) continue;
        Sync(slot, what);
    }
    changedCount_ = 0;
    stats_.colliders = static_cast<int>(live_.size());
}

void PhysicsWorld::BuildGrid() {
    fresh_.clear();
    freshDirty_ = false;
    // A box grows in lanes, from minX's and from minZ's on, the upper edges negated: a lane-wise min keeps in each
    // the value std::min or std::max would, bit for bit.
    struct Growing {
        Lanes fromX, fromZ;
    };
    auto edges = [](const float* from) { return Lanes(LaneBits(LoadLanes(from)) ^ kUpperLanes); };
    auto grow = [&edges](Growing& all, const Bounds2& b) {
        all = {AtMost(edges(&b.minX), all.fromX), AtMost(edges(&b.minZ), all.fromZ)};
    };
    auto grown = [](const Growing& all) {
        return Bounds2{all.fromX[0], -all.fromX[1], all.fromX[2], -all.fromX[3], all.fromZ[2], -all.fromZ[3]};
    };
    static constexpr Bounds2 kNone{1e30f, -1e30f, 1e30f, -1e30f, INFINITY, -INFINITY};
    const Growing none{edges(&kNone.minX), edges(&kNone.minZ)};
    auto box = [this, &grow, &grown, none](const std::vector<int32_t>& slots) {
        Growing all = none;
        for (int32_t slot : slots) grow(all, bounds_[static_cast<size_t>(slot)]);
        return grown(all);
    };
    // The kinematic colliders of the crowdest layer that ignores itself (a swarm of bullets) only meet the others:
    // they are looked up in the others' cells instead of being entered (so the cells need not reach them), and
    // placed for queries when one comes. The moving slots are taken in slot order, so that their records are read
    // through memory in order, in one pass: the kinematic ones of every layer that ignores itself are gathered as
    // probes, and those not of the crowdest such layer (seldom any) are entered after all.
    const size_t slots = flags_.size();
    uint32_t selfIgnoring = 0;
    for (int l = 0; l < LayerMask::kCount; ++l) selfIgnoring |= ((ignore_[l] >> l) & 1u) << l;
    // The probes' layers, as bits: a count per layer, in memory, would make each probe wait on the last one's.
    uint32_t probeLayers = 0;
    // Gathered in room for every slot of each list, then copied in: a list's push_back would store and load its
    // end again for each slot.
    if (movingScratch_.size() < 2 * slots) movingScratch_.resize(2 * slots);
    int32_t* const enteredFrom = movingScratch_.data();
    int32_t* const probesFrom = enteredFrom + slots;
    int32_t *enteredTo = enteredFrom, *probesTo = probesFrom;
    Growing gridding = none;
    for (size_t word = 0; word < movingBits_.size(); ++word)
        for (uint64_t bits = movingBits_[word]; bits; bits &= bits - 1) {
            const size_t s = word * 64 + static_cast<size_t>(std::countr_zero(bits));
            const uint8_t layer = layer_[s];
            if (!(flags_[s] & kDynamic) && ((selfIgnoring >> layer) & 1u)) {
                probeLayers |= 1u << layer;
                *probesTo++ = static_cast<int32_t>(s);
            } else {
                *enteredTo++ = static_cast<int32_t>(s);
                grow(gridding, bounds_[s]);
            }
        }
    gridded_.assign(enteredFrom, enteredTo), probes_.assign(probesFrom, probesTo);
    Bounds2 griddedBox = grown(gridding);
    if (probeLayers & (probeLayers - 1)) { // of more than one layer: counted now
        uint32_t perLayer[LayerMask::kCount] = {};
        for (int32_t slot : probes_) ++perLayer[layer_[static_cast<size_t>(slot)]];
        int probeLayer = 0;
        for (int l = 0, most = 0; l < LayerMask::kCount; ++l)
            if (perLayer[l] > static_cast<uint32_t>(most)) most = static_cast<int>(perLayer[l]), probeLayer = l;
        const size_t entered = gridded_.size();
        size_t kept = 0;
        for (int32_t slot : probes_)
            if (layer_[static_cast<size_t>(slot)] == probeLayer)
                probes_[kept++] = slot;
            else
                gridded_.push_back(slot);
        probes_.resize(kept);
        std::inplace_merge(gridded_.begin(), gridded_.begin() + static_cast<ptrdiff_t>(entered), gridded_.end());
        griddedBox = box(gridded_);
    }
    probesPlaced_ = false;
    if (staticsChanged_) restingBox_ = box(resting_);
    // The heights a probe must reach to meet anything entered.
    probeReachLow_ = std::min(griddedBox.minY, restingBox_.minY);
    probeReachHigh_ = std::max(griddedBox.maxY, restingBox_.maxY);
    // Moving colliders parked far above the rest (hidden pooled objects) keep to a band of their own.
    const float parkedAbove = 0.5f * griddedBox.minY + 0.5f * griddedBox.maxY;
    // Cells grow (for this step) when the colliders spread so far that the grid would dwarf their number.
    float cell = cellSize_;
    const double cap = GridCap();
    while (CellSpan(griddedBox, 1.0f / cell) > cap || CellSpan(restingBox_, 1.0f / cell) > cap) cell *= 2.0f;
    if (cell != gridCell_) {
        gridCell_ = cell;
        staticsChanged_ = true;
    }
    const float inverse = 1.0f / gridCell_;
    movingGrid_.Build(gridded_, bounds_, layer_, inverse, parkedAbove);
    if (staticsChanged_) {
        staticGrid_.Build(resting_, bounds_, layer_, inverse);
        staticsChanged_ = false;
    }
}

bool PhysicsWorld::Collides(int a, int b) const {
    const SlotIdentity &ia = identity_[static_cast<size_t>(a)], &ib = identity_[static_cast<size_t>(b)];
    return ia.owner != ib.owner && !(ia.body && ia.body == ib.body);
}

template <typename Key>
void PhysicsWorld::CrowdedCellPairs(int32_t x, int32_t z, const CellGrid::Entry* begin, const CellGrid::Entry* end) {
    // The strips of the cell that two coordinates are in (in lanes 0 and 1), clamped to the cell: never lower for a
    // greater coordinate (NaN is in the first, and meets nothing). Clamped in lanes before the conversion: whether
    // an entry reaches over the cell's edges is a coin toss, which a branch would take.
    const float inverse = 1.0f / gridCell_, left = static_cast<float>(x);
    auto strips = [inverse, left](float first, float second) {
        constexpr float kLast = kStrips - 1;
        const Lanes t = (Lanes{first, second, first, second} * inverse - left) * static_cast<float>(kStrips);
        return __builtin_convertvector(AtMost(AtLeast(t, Lanes{}), Lanes{kLast, kLast, kLast, kLast}), LaneBits);
    };
    // The entries come by layer: each layer's run is sorted by the strip of the left edge (a counting sort), and
    // `runs` holds where each layer's starts, `stripEnds` where each strip of a present layer's run ends.
    uint32_t runs[LayerMask::kCount + 1];
    uint32_t stripEnds[LayerMask::kCount][kStrips];
    byStrip_.resize(static_cast<size_t>(end - begin));
    int layer = 0;
    uint32_t at = 0;
    for (const CellGrid::Entry* run = begin; run < end;) {
        const CellGrid::Entry* runEnd = run + 1;
        while (runEnd < end && runEnd->layer == run->layer) ++runEnd;
        for (; layer <= run->layer; ++layer) runs[layer] = at;
        uint32_t start[kStrips + 1] = {at};
        for (const CellGrid::Entry* e = run; e < runEnd; ++e) ++start[strips(e->edges.minX, e->edges.minX)[0] + 1];
        for (int k = 0; k < kStrips; ++k) start[k + 1] += start[k];
        for (const CellGrid::Entry* e = run; e < runEnd; ++e) {
            const LaneBits edges = strips(e->edges.minX, -e->edges.negMaxX);
            byStrip_[start[edges[0]]++] = {*e, edges[0], edges[1]};
        }
        std::copy(start, start + kStrips, stripEnds[run->layer]);
        at += static_cast<uint32_t>(runEnd - run);
        run = runEnd;
    }
    for (; layer <= LayerMask::kCount; ++layer) runs[layer] = at;
    // Each pair of the cell is tested once at most: room for all their keys is made at once.
    const auto entries = static_cast<ptrdiff_t>(end - begin);
    Key* out = KeyRoom<Key>(entries * (entries - 1) / 2);
    // `a` against the entries of a layer's run from `j` on, up to the end of the strip of a's right edge: all after
    // it start right of `a`. The runs swept are of layers that meet.
    const StripEntry* const sorted = byStrip_.data();
    auto sweep = [this, x, z, &out, sorted](const StripEntry& a, const StripEntry* j, const uint32_t* ends) {
        const CellGrid::Entry& e = a.entry;
        const PairSide side = SideIn(x, z, e.slot, e.firstX, e.firstZ, e.edges, ignore_[e.layer]);
        for (const StripEntry* const to = sorted + ends[a.last]; j < to; ++j) out = TakePair<false>(side, j->entry, out);
    };
    for (int la = 0; la < LayerMask::kCount; ++la) {
        const StripEntry *run = sorted + runs[la], *runEnd = sorted + runs[la + 1];
        if (run == runEnd) continue;
        const uint32_t ignored = ignore_[la];
        if (!((ignored >> la) & 1u))
            for (const StripEntry* i = run; i < runEnd; ++i) sweep(*i, i + 1, stripEnds[la]);
        for (int lb = la + 1; lb < LayerMask::kCount; ++lb) {
            const StripEntry *other = sorted + runs[lb], *otherEnd = sorted + runs[lb + 1];
            if (other == otherEnd || ((ignored >> lb) & 1u)) continue;
            // Two sorted runs merged: each entry is swept against the other run from the merge point on.
            for (const StripEntry *p = run, *q = other; p < runEnd && q < otherEnd;) {
                if (p->first <= q->first)
                    sweep(*p++, q, stripEnds[lb]);
                else
                    sweep(*q++, p, stripEnds[la]);
            }
        }
    }
    KeysTo(out);
}

template <typename Key>
void PhysicsWorld::ProbePairs() {
    const float inverse = 1.0f / gridCell_;
    // The probe's pairs in the grid, each taken in the first cell the two share, as among the entered ones.
    auto visit = [&](const CellGrid& grid, int32_t slot, const CellRange& cells) __attribute__((always_inline)) {
        const size_t s = static_cast<size_t>(slot);
        const Bounds2 b = bounds_[s];
        const uint32_t ignored = ignore_[layer_[s]];
        const int32_t x0 = std::max(cells.firstX, grid.originX()), x1 = std::min(cells.lastX, grid.originX() + grid.width() - 1);
        const int32_t z0 = std::max(cells.firstZ, grid.originZ()), z1 = std::min(cells.lastZ, grid.originZ() + grid.height() - 1);
        for (int32_t z = z0; z <= z1; ++z)
            for (int32_t x = x0; x <= x1; ++x) {
                const size_t c = static_cast<size_t>(z - grid.originZ()) * static_cast<size_t>(grid.width()) +
                                 static_cast<size_t>(x - grid.originX());
                const CellGrid::Entry *j = grid.CellBegin(c), *end = grid.CellEnd(c);
                const PairSide side = SideIn(x, z, slot, cells.firstX, cells.firstZ, b, ignored);
                Key* out = KeyRoom<Key>(end - j);
                for (; j < end; ++j) out = TakePair(side, *j, out);
                KeysTo(out);
            }
    };
    const float reachLow = probeReachLow_, reachHigh = probeReachHigh_;
    auto reaches = [reachLow, reachHigh](const Bounds2& b) { return !((b.minY > reachHigh) | (b.maxY < reachLow)); };
    if (const CellGrid& grid = movingGrid_; !grid.empty()) {
        // Each probe's cells of the grid that have entries, as (probe, cell) items, are sorted by cell and taken in
        // that order, so that the loops over one cell's entries follow each other with the same trip count, and
        // read the entries while they are in the cache. Most probes lie in one cell of the grid, or in none, or in
        // one without entries: which it is is a coin toss, so the items are written without a branch.
        const int32_t gx0 = grid.originX(), gz0 = grid.originZ();
        const int32_t gx1 = gx0 + grid.width() - 1, gz1 = gz0 + grid.height() - 1;
        const size_t width = static_cast<size_t>(grid.width()), cells = grid.cellCount();
        // Up to four items a probe: those over several cells add theirs after the others.
        probeInCell_.resize(4 * probes_.size());
        probeSpread_.resize(probes_.size());
        // Each written past the kept ones, through a pointer that the kept one moves on.
        ProbeCell* const itemsFrom = probeInCell_.data();
        SpreadProbe* const spreadFrom = probeSpread_.data();
        ProbeCell* itemTo = itemsFrom;
        SpreadProbe* spreadTo = spreadFrom;
        // The items are sorted by cell, as a counting sort: each kept one is counted as it is written.
        probeCellStart_.assign(cells + 1, 0);
        uint32_t* const perCell = probeCellStart_.data() + 1;
        // A probe's cells are clamped to the grid's in lanes: the last ones complemented (which reverses their
        // order without overflow), a lane-wise max lifts the first cells and lowers the last ones at once.
        constexpr LaneBits kLastLanes{0, -1, 0, -1};
        const LaneBits gridEdges = LaneBits{gx0, gx1, gz0, gz1} ^ kLastLanes;
        const LaneBits gridFirst{gx0, gx0, gz0, gz0};
        const auto width32 = static_cast<uint32_t>(width);
        // A probe misses the heights of all entered when its bottom is above their top or its top (negated) above
        // their bottom's negation: lanes compared with the cells', each true lane a miss. They are read with the
        // rows' edges before them, which are compared with infinity (never a miss).
        static_assert(offsetof(Bounds2, minY) == offsetof(Bounds2, minZ) + 8 && sizeof(Bounds2) == 24);
        const Lanes missedAbove{INFINITY, INFINITY, reachHigh, -reachLow};
        constexpr LaneBits kNegatedTop{0, 0, 0, INT32_MIN};
        for (int32_t slot : probes_) {
            const Bounds2& b = bounds_[static_cast<size_t>(slot)];
            const LaneBits cells = CellLanesOf(b, inverse) ^ kLastLanes;
            const LaneBits inGrid = (cells > gridEdges ? cells : gridEdges) ^ kLastLanes; // x0, x1, z0, z1
            const LaneBits firsts = __builtin_shufflevector(inGrid, inGrid, 0, 0, 2, 2);
            const LaneBits lasts = __builtin_shufflevector(inGrid, inGrid, 1, 1, 3, 3);
            const Lanes heights = Lanes(LaneBits(LoadLanes(&b.minZ)) ^ kNegatedTop);
            // Whether it lies in one cell of the grid and whether it misses the grid's cells or heights, at once:
            // in one cell it reaches when only the first byte's bits are set, in several when no others are.
            const uint32_t lanes = MaskPair(firsts == lasts, (firsts > lasts) | (heights > missedAbove));
            const bool one = lanes == 0xff, several = lanes < 0xff;
            // A cell of the grid: the probe's one cell when it has one, else the first (masked, not branched on).
            const LaneBits offset = firsts - gridFirst;
            const uint32_t c = CellIndexOf(offset, width32) & -static_cast<uint32_t>(one);
            // Neither the probe nor an entry (which starts in the grid, at or before the cell) reaches a cell
            // before it that both share.
            *itemTo = {slot, INT32_MIN, INT32_MIN, c};
            const bool kept = one & (grid.CellSize(c) != 0);
            itemTo += kept;
            perCell[c] += kept;
            *spreadTo = {RangeOf(inGrid), slot};
            spreadTo += several;
        }
        // A pair is taken in the first cell the two share: in a cell right of (below) the probe's first, only
        // with an entry that starts in its column (row), which no entry left of it (above it) in the cell does.
        for (const SpreadProbe* spread = spreadFrom; spread < spreadTo; ++spread) {
            const CellRange cells = spread->cells;
            const int32_t slot = spread->slot;
            const auto [x0, x1, z0, z1] = cells;
            if ((x1 - x0 > 1) | (z1 - z0 > 1)) {
                visit(grid, slot, cells);
                continue;
            }
            const bool right = x1 != x0, below = z1 != z0;
            const auto c = static_cast<uint32_t>(static_cast<size_t>(z0 - gz0) * width + static_cast<size_t>(x0 - gx0));
            const uint32_t dx = right, dz = below * static_cast<uint32_t>(width);
            // Written in registers, one cell after the other (an array of the four would be built on the stack).
            auto put = [&](int32_t fromX, int32_t fromZ, uint32_t cell, bool kept) __attribute__((always_inline)) {
                *itemTo = {slot, fromX, fromZ, cell};
                const bool taken = kept & (grid.CellSize(cell) != 0);
                itemTo += taken;
                perCell[cell] += taken;
            };
            put(INT32_MIN, INT32_MIN, c, true);
            put(x1, INT32_MIN, c + dx, right);
            put(INT32_MIN, z1, c + dz, below);
            put(x1, z1, c + dx + dz, right && below);
        }
        const size_t items = static_cast<size_t>(itemTo - itemsFrom);
        // The tests they take make room for their keys at once. The running start is kept in a register: the
        // counts' stores may alias the grid's.
        size_t tests = 0;
        uint32_t itemsBefore = 0;
        for (size_t cell = 0; cell < cells; ++cell) {
            const uint32_t count = perCell[cell];
            tests += count * grid.CellSize(cell);
            itemsBefore += count;
            perCell[cell] = itemsBefore;
        }
        probeByCell_.resize(items);
        for (size_t k = 0; k < items; ++k) probeByCell_[probeCellStart_[itemsFrom[k].cell]++] = itemsFrom[k];
        // The probes are all of one layer (see BuildGrid): most often none of the grid's layers is one they ignore.
        const uint32_t ignored = items ? ignore_[layer_[static_cast<size_t>(probes_.front())]] : 0;
        Key* out = KeyRoom<Key>(static_cast<ptrdiff_t>(tests));
        // An item's column and row are read with its slot and cell, in lanes, and kept in the lanes of a side's.
        static_assert(offsetof(ProbeCell, fromX) == 4 && offsetof(ProbeCell, fromZ) == 8 && sizeof(ProbeCell) == 16);
        constexpr LaneBits kFromLanes{0, -1, -1, 0}, kFromAnywhere{INT32_MIN, 0, 0, INT32_MIN};
        auto take = [&]<bool kLayers>() __attribute__((always_inline)) {
            for (const ProbeCell& item : probeByCell_) {
                const LaneBits from = (LaneBits(LoadLanes(&item)) & kFromLanes) | kFromAnywhere;
                const PairSide side = SideFrom(item.slot, bounds_[static_cast<size_t>(item.slot)], from, ignored);
                // Few probes meet an entry of their cell: the key is made only for those that do.
                for (const CellGrid::Entry *j = grid.CellBegin(item.cell), *end = grid.CellEnd(item.cell); j < end; ++j)
                    if (Meets<kLayers>(side, *j)) out = PutPair(out, side.slot, j->slot, true);
            }
        };
        if (ignored & grid.layers())
            take.template operator()<true>();
        else
            take.template operator()<false>();
        KeysTo(out);
    }
    if (!staticGrid_.empty())
        for (int32_t slot : probes_)
            if (const Bounds2& b = bounds_[static_cast<size_t>(slot)]; reaches(b)) visit(staticGrid_, slot, CellsOf(b, inverse));
}

template <typename Key>
void PhysicsWorld::GrowKeys(size_t need) {
    std::vector<Key>& keys = KeysOfWidth<Key>().found;
    keys.resize(std::max(need, 2 * keys.size()));
}

void PhysicsWorld::FindCandidates() {
    if (objects_.size() <= kNarrowSlots)
        FindCandidatesWith<uint32_t>();
    else
        FindCandidatesWith<uint64_t>();
}

template <typename Key>
void PhysicsWorld::FindCandidatesWith() {
    foundCount_ = 0;
    using Entry = CellGrid::Entry;
    // The pairs of `a` with the entries from `j` to `end` whose bounds meet and whose layers collide; a pair
    // sharing several cells is taken in the first of them only (the cell's column and row in `cell`, as SideIn
    // takes them). Those up to `others` are of a's layer, which it meets, and come after it in its run: a
    // layer's run of the moving grid is in slot order, as BuildGrid enters the slots.
    // `layers` are those of the grid that the entries are of: most often none is one that `a` ignores. The keys go
    // from `out` on, in room the caller made for all the pairs of its cell; where the next one goes is returned.
    auto pairs = [this](LaneBits cell, const Entry& a, const Entry* j, const Entry* others, const Entry* end,
                        uint32_t layers, Key* out) __attribute__((always_inline)) {
        if (j >= end) return out;
        const PairSide side = SideIn(cell, a, ignore_[a.layer]);
        for (; j < others; ++j) out = TakeLaterPair(side, *j, out);
        if (side.ignored & layers)
            for (; j < end; ++j) out = TakePair(side, *j, out);
        else
            for (; j < end; ++j) out = TakePair<false>(side, *j, out);
        return out;
    };
    // The pairs among a band's entries of a cell, which come by layer.
    const uint32_t movingLayers = movingGrid_.layers();
    auto bandPairs = [this, &pairs, movingLayers](int32_t x, int32_t z, LaneBits cell, const Entry* begin, const Entry* end)
        __attribute__((always_inline)) {
        if (end - begin < 2 || (begin->layer == end[-1].layer && ((ignore_[begin->layer] >> begin->layer) & 1u)))
            return;
        if (end - begin >= kCrowdedFrom) {
            CrowdedCellPairs<Key>(x, z, begin, end);
            return;
        }
        // One of a layer that ignores itself starts past its own layer's run. The last run (most often the only one)
        // is known without a walk: the entries come by layer, so when the last is of the run's layer, all are.
        Key* out = KeyRoom<Key>((end - begin) * (end - begin - 1) / 2);
        for (const Entry* run = begin; run < end;) {
            const Entry* runEnd = end[-1].layer == run->layer ? end : run + 1;
            while (runEnd < end && runEnd->layer == run->layer) ++runEnd;
            const bool self = !((ignore_[run->layer] >> run->layer) & 1u);
            for (const Entry* i = run; i < runEnd; ++i)
                out = pairs(cell, *i, self ? i + 1 : runEnd, runEnd, end, movingLayers, out);
            run = runEnd;
        }
        KeysTo(out);
    };
    const CellGrid& g = movingGrid_;
    // Two static colliders never meet: pairs have a body on at least one side. The static cells are looked up only
    // when there are any.
    const bool statics = !staticGrid_.empty();
    size_t c = 0;
    for (int32_t z = g.originZ(); z < g.originZ() + g.height(); ++z)
        for (int32_t x = g.originX(); x < g.originX() + g.width(); ++x, ++c) {
            const Entry* mb = g.CellBegin(c);
            const Entry* me = g.CellEnd(c);
            if (mb == me) continue;
            const Entry* sb = statics ? staticGrid_.begin(x, z) : nullptr;
            const Entry* se = statics ? staticGrid_.end(x, z) : nullptr;
            if (me - mb == 1 && sb == se) continue;
            const LaneBits cell{INT32_MIN, x, z, INT32_MIN};
            if (sb != se) {
                Key* out = KeyRoom<Key>((me - mb) * (se - sb));
                for (const Entry* i = mb; i < me; ++i) out = pairs(cell, *i, sb, sb, se, staticGrid_.layers(), out);
                KeysTo(out);
            }
            // The two bands never meet.
            const Entry* split = me;
            if (me[-1].band)
                for (split = mb; !split->band;) ++split;
            bandPairs(x, z, cell, mb, split);
            bandPairs(x, z, cell, split, me);
        }
    ProbePairs<Key>();
    Key* const found = KeysOfWidth<Key>().found.data();
    SortPairKeys(found, foundCount_, keyStart_, KeysOfWidth<Key>().scratch, objects_.size());
    // Pairs whose tags differ in both bytes share neither owner nor body: most are kept without reading identity_.
    candidates_.resize(foundCount_);
    size_t kept = 0;
    const uint16_t* const tags = identityTag_.data();
    for (const Key key : std::span(found, foundCount_)) {
        const size_t a = static_cast<size_t>(key >> kLowShift<Key>);
        const size_t b = static_cast<size_t>((key >> kHighShift<Key>) & kHighMask<Key>);
        const uint32_t differ = tags[a] ^ tags[b];
        candidates_[kept] = WideKey(key);
        kept += ((differ & 0xffu) && (differ >> 8)) || Collides(static_cast<int>(a), static_cast<int>(b));
    }
    candidates_.resize(kept);
    stats_.candidatePairs = static_cast<int>(candidates_.size());
}

namespace {

// `take ? a : b` by the bits, never by a branch: for choices that are a coin toss.
float Pick(bool take, float a, float b) {
    const uint32_t mask = 0u - static_cast<uint32_t>(take);
    return std::bit_cast<float>((std::bit_cast<uint32_t>(a) & mask) | (std::bit_cast<uint32_t>(b) & ~mask));
}
V2 Pick(bool take, V2 a, V2 b) { return {Pick(take, a.x, b.x), Pick(take, a.z, b.z)}; }

} // namespace

void PhysicsWorld::Step(float dt) {
    MoveBodies(dt);
    SyncAll();
    BuildGrid();
    FindCandidates();

    // Each pair's contact is written past the kept ones and kept when the shapes meet, without a branch on it; the
    // depth waits in the point's height. The kept contacts then take their slots' flags, heights and generations, so
    // that the pairs that miss read none of them.
    ContactList& current = scratch_;
    const size_t pairs = candidates_.size();
    current.resize(pairs);
    scratchPlaces_.resize(pairs);
    if (solid_.size() < pairs) solid_.resize(pairs), solidHits_.resize(pairs);
    size_t hits = 0, solids = 0;
    // The lists are read and written through pointers, which the loop's stores leave in registers.
    const Shape2* const shapes = shape_.data();
    const Bounds2* const bounds = bounds_.data();
    const uint8_t* const flagsOf = flags_.data();
    const uint32_t* const generations = generation_.data();
    Contact* const contacts = current.data();
    ContactPlace* const places = scratchPlaces_.data();
    uint64_t* const solidKeys = solid_.data();
    SolidHit* const solidHits = solidHits_.data();
    const uint64_t* const keys = candidates_.data();
    auto test = [&](size_t k) __attribute__((always_inline)) {
        const uint64_t key = keys[k];
        size_t a = static_cast<size_t>(key >> 33), b = static_cast<size_t>((key >> 1) & 0xffffffffu);
        auto keep = [&](const Overlap& o) __attribute__((always_inline)) {
            contacts[hits].key = key;
            places[hits] = {{o.point.x, o.depth, o.point.z}, {o.normal.x, 0, o.normal.z}};
            hits += o.hit;
        };
        TestShapes(shapes[a], shapes[b], static_cast<uint32_t>(key >> 1), keep);
    };
    // The high slots of the sorted pairs are spread over memory: their shapes are fetched some pairs ahead (the last
    // pairs, with none so far ahead, fetch nothing).
    constexpr size_t kAhead = 16;
    size_t k = 0;
    for (; k + kAhead < pairs; ++k) {
        Prefetch(&shapes[(keys[k + kAhead] >> 1) & 0xffffffffu]);
        test(k);
    }
    for (; k < pairs; ++k) test(k);
    for (size_t i = 0; i < hits; ++i) {
        Contact& contact = contacts[i];
        ContactPlace& place = places[i];
        const uint64_t key = contact.key;
        const size_t a = static_cast<size_t>(key >> 33), b = static_cast<size_t>((key >> 1) & 0xffffffffu);
        const uint8_t flags = flagsOf[a] | flagsOf[b];
        const bool solid = !(flags & kTrigger);
        const float depth = place.point.y;
        contact.key = key | (solid ? kSolidBit : 0);
        contact.genA = generations[a], contact.genB = generations[b];
        place.point.y = std::max(bounds[a].minY, bounds[b].minY);
        solidKeys[solids] = key;
        solidHits[solids] = {{place.normal.x, place.normal.z}, depth};
        solids += solid & ((flags & kDynamic) != 0);
    }
    current.resize(hits);
    scratchPlaces_.resize(hits);
    solidCount_ = solids;
    Separate();
    Report(current);
}

void PhysicsWorld::Separate() {
    if (!solidCount_) return;
    // The passes move copies of the centres of the pairs' shapes, gathered in the order their slots first come, so
    // that they read and write little contiguous memory; the shifts follow the same order. The lists only grow, with
    // room for both slots of each pair, and are written through pointers.
    if (const size_t n = objects_.size(); pairIndex_.size() < n) pairIndex_.resize(n);
    if (const size_t room = 2 * solidCount_; pairSlots_.size() < room)
        pairSlots_.resize(room), pairCentre_.resize(room), pairPush_.resize(room), pairTotal_.resize(room);
    if (separatedPairs_.size() < solidCount_) separatedPairs_.resize(solidCount_), pairReach_.resize(solidCount_);
    int32_t* const index = pairIndex_.data();
    int32_t* const slots = pairSlots_.data();
    V2* const centres = pairCentre_.data();
    V2* const push = pairPush_.data();
    V2* const total = pairTotal_.data();
    SeparatedPair* const pairs = separatedPairs_.data();
    float* const reaches = pairReach_.data();
    size_t count = 0;
    uint32_t notDiscs = 0; // nonzero when a gathered shape is a box or has a length (as TestShapes tells)
    auto indexOf = [&](size_t s) __attribute__((always_inline)) {
        if (!index[s]) {
            Prefetch(&objects_[s]); // for the body's transform that the slot's shift names
            slots[count] = static_cast<int32_t>(s);
            centres[count] = {shape_[s].cx, shape_[s].cz};
            notDiscs |= (std::bit_cast<uint32_t>(shape_[s].hx) << 1) | static_cast<uint32_t>(shape_[s].box);
            push[count] = total[count] = {};
            index[s] = static_cast<int32_t>(++count);
        }
        return static_cast<uint32_t>(index[s] - 1);
    };
    // Pushed only while they still meet, chosen without a branch (a coin toss once the first pass moved them): a
    // push is never -0 (sums that start at +0), so a share of +0 leaves it as it is.
    auto pushApart = [push](const SeparatedPair& pair, bool hit, V2 normal, float depth) __attribute__((always_inline)) {
        depth += 1e-4f; // a hair more so that resting contacts do not stay overlapped
        push[pair.a] = push[pair.a] - Pick(hit, normal * (depth * pair.weightA), V2{});
        push[pair.b] = push[pair.b] + Pick(hit, normal * (depth * pair.weightB), V2{});
    };
    // Moves the centre by the pass's push and adds it to the sum. Adding an empty push changes nothing but a centre's
    // -0, and a push or sum is empty when its bits are 0.
    auto settle = [&](size_t i) __attribute__((always_inline)) {
        const V2 p = push[i], c = centres[i];
        centres[i] = Pick(std::bit_cast<uint64_t>(p) != 0, c + p, c);
        total[i] = total[i] + p;
        push[i] = {};
    };
    // Two centres settled at once, each as `settle` settles it.
    auto settleTwo = [&](size_t i) __attribute__((always_inline)) {
        using Halves = long long __attribute__((vector_size(16)));
        const Lanes p = LoadLanes(push + i), c = LoadLanes(centres + i);
        const LaneBits pushed = LaneBits(Halves(p) != 0);
        const Lanes moved = Lanes((LaneBits(c + p) & pushed) | AndNot(LaneBits(c), pushed));
        std::memcpy(static_cast<void*>(centres + i), &moved, sizeof moved);
        const Lanes sum = LoadLanes(total + i) + p;
        std::memcpy(static_cast<void*>(total + i), &sum, sizeof sum);
        push[i] = push[i + 1] = {};
    };
    auto settleAll = [&]() __attribute__((always_inline)) {
        size_t i = 0;
        for (; i + 2 <= count; i += 2) settleTwo(i);
        if (i < count) settle(i);
    };
    // The first pass gathers the pairs and meets them as the step's test did.
    for (size_t k = 0; k < solidCount_; ++k) {
        const uint64_t key = solid_[k];
        const size_t a = static_cast<size_t>(key >> 33), b = static_cast<size_t>((key >> 1) & 0xffffffffu);
        const bool da = flags_[a] & kDynamic, db = flags_[b] & kDynamic;
        pairs[k] = {indexOf(a), indexOf(b), da ? (db ? 0.5f : 1.0f) : 0.0f, db ? (da ? 0.5f : 1.0f) : 0.0f};
        reaches[k] = shape_[a].radius + shape_[b].radius; // the copies', read without waiting for them
        pushApart(pairs[k], true, solidHits_[k].normal, solidHits_[k].depth);
    }
    // A gathered slot's shape at its moved centre.
    auto movedShape = [&](uint32_t i) __attribute__((always_inline)) {
        Shape2 shape = shape_[static_cast<size_t>(slots[i])];
        shape.cx = centres[i].x, shape.cz = centres[i].z;
        return shape;
    };
    auto meet = [&]<bool kDiscs>(size_t k) __attribute__((always_inline)) {
        const SeparatedPair& pair = pairs[k];
        auto pushPair = [&](const Overlap& o) __attribute__((always_inline)) {
            pushApart(pair, o.hit, o.normal, o.depth);
        };
        TestShapes<kDiscs>(movedShape(pair.a), movedShape(pair.b), static_cast<uint32_t>(solid_[k] >> 1), pushPair);
    };
    // Four pairs of discs met in lanes as TestShapes meets them, then pushed in their order: a pass moves no shape,
    // so a pair's test never waits for an earlier pair's push. False, with nothing pushed, when one of them needs
    // the fallback normal or the views.
    auto pushDiscs = [&](size_t k) __attribute__((always_inline)) {
        const SeparatedPair* const four = pairs + k;
        auto centresOf = [centres](uint32_t i, uint32_t j) { return LoadHalves(&centres[i].x, &centres[j].x); };
        const Lanes a01 = centresOf(four[0].a, four[1].a), a23 = centresOf(four[2].a, four[3].a);
        const Lanes b01 = centresOf(four[0].b, four[1].b), b23 = centresOf(four[2].b, four[3].b);
        const Lanes zero{};
        const Lanes dx = (__builtin_shufflevector(b01, b23, 0, 2, 4, 6) + zero) -
                         (__builtin_shufflevector(a01, a23, 0, 2, 4, 6) + zero);
        const Lanes dz = (__builtin_shufflevector(b01, b23, 1, 3, 5, 7) + zero) -
                         (__builtin_shufflevector(a01, a23, 1, 3, 5, 7) + zero);
        const Lanes dist = SqrtLanes(dx * dx + dz * dz), reach = LoadLanes(reaches + k), depth = reach - dist;
        if (!NoLane(~(dist > 1e-6f) | NonFiniteLanes(depth))) return false;
        const LaneBits hit = ~(dist >= reach);
        const Lanes inverse = 1.0f / dist, nx = dx * inverse, nz = dz * inverse, pushed = depth + 1e-4f;
        // The weights of the four pairs, each pair's row {a, b, weightA, weightB} turned into columns.
        static_assert(sizeof(SeparatedPair) == sizeof(Lanes));
        const Lanes w01 = __builtin_shufflevector(LoadLanes(&four[0]), LoadLanes(&four[1]), 2, 3, 6, 7);
        const Lanes w23 = __builtin_shufflevector(LoadLanes(&four[2]), LoadLanes(&four[3]), 2, 3, 6, 7);
        const Lanes shareA = pushed * __builtin_shufflevector(w01, w23, 0, 2, 4, 6);
        const Lanes shareB = pushed * __builtin_shufflevector(w01, w23, 1, 3, 5, 7);
        auto picked = [hit](Lanes v) { return Lanes(LaneBits(v) & hit); };
        const Lanes ax = picked(nx * shareA), az = picked(nz * shareA);
        const Lanes bx = picked(nx * shareB), bz = picked(nz * shareB);
        // Each pair's shares as x, z twice over: pairs 0 and 1, then 2 and 3.
        const Lanes onA[2] = {__builtin_shufflevector(ax, az, 0, 4, 1, 5), __builtin_shufflevector(ax, az, 2, 6, 3, 7)};
        const Lanes onB[2] = {__builtin_shufflevector(bx, bz, 0, 4, 1, 5), __builtin_shufflevector(bx, bz, 2, 6, 3, 7)};
        // A pair's pushes are read into the half of its shares and written from it, so that the shares stay in place.
        auto pushBoth = [push](const SeparatedPair& pair, Lanes a, Lanes b, int half) __attribute__((always_inline)) {
            using Halves = double __attribute__((vector_size(16)));
            auto into = [half](const V2& from, Lanes lanes) __attribute__((always_inline)) {
                Halves halves = Halves(lanes);
                double bits;
                std::memcpy(&bits, &from, sizeof from);
                halves[half] = bits;
                return Lanes(halves);
            };
            auto put = [half](V2& to, Lanes lanes) __attribute__((always_inline)) {
                const double bits = Halves(lanes)[half];
                std::memcpy(static_cast<void*>(&to), &bits, sizeof to);
            };
            put(push[pair.a], into(push[pair.a], a) - a);
            put(push[pair.b], into(push[pair.b], b) + b);
        };
        pushBoth(four[0], onA[0], onB[0], 0);
        pushBoth(four[1], onA[0], onB[0], 1);
        pushBoth(four[2], onA[1], onB[1], 0);
        pushBoth(four[3], onA[1], onB[1], 1);
        return true;
    };
    for (int iteration = 1; iteration < kSeparationIterations; ++iteration) {
        settleAll();
        if (notDiscs) {
            for (size_t k = 0; k < solidCount_; ++k) meet.template operator()<false>(k);
            continue;
        }
        // Pairs of discs alone, the crowd's, are met without telling their kinds pair by pair.
        for (size_t k = 0; k < solidCount_;) {
            if (k + 4 <= solidCount_ && pushDiscs(k)) {
                k += 4;
                continue;
            }
            for (const size_t end = std::min(k + 4, solidCount_); k < end; ++k) meet.template operator()<true>(k);
        }
    }
    // The last pass is settled as each pushed body is moved once, by the sum of its colliders' pushes.
    Shift* const shifts = ShiftRoom(count);
    Shift* out = shifts;
    settleAll();
    for (size_t i = 0; i < count; ++i) {
        const size_t s = static_cast<size_t>(slots[i]);
        index[s] = 0;
        shape_[s].cx = centres[i].x, shape_[s].cz = centres[i].z;
        const V2 d = total[i];
        if (!std::bit_cast<uint64_t>(d)) continue;
        *out++ = {objects_[s].bodyTransform, {d.x, 0, d.z}};
        Bounds2& b = bounds_[s];
        b.minX += d.x, b.maxX += d.x, b.minZ += d.z, b.maxZ += d.z;
    }
    ApplyShifts(shifts, static_cast<size_t>(out - shifts));
}

void PhysicsWorld::Report(ContactList& current) {
    // The objects the reports reach are spread over memory: their records are fetched some far-reaching events
    // ahead, and the objects themselves once their pointers have arrived. So are the partner lists a trigger's
    // enter or exit changes. Most events reach nothing far (a stay that no side hears): the others are listed as
    // the events are found, with what they reach, and the distances count only them.
    enum Reach : uint8_t { kReachA = 1, kReachB = 2, kReachPartners = 4 };
    // The side is told of the event (solid exits are not reported), as far as it is known now.
    auto heard = [this](uint64_t key, int kind, size_t s) {
        if (key & kSolidBit) kind += 3;
        return kind < 5 && !(quiet_[s] & (Component::kInheritsTriggerEnter << kind));
    };
    // Both lists are sorted by key (the current one is built in pair order). Each event, enter 0, stay 1 or exit 2,
    // is found with the positions in both lists of the step that finds it, where a walk can start again.
    const Contact* const lastEnd = contacts_.data() + contacts_.size();
    const Contact* const nowEnd = current.data() + current.size();
    auto merge = [lastEnd, nowEnd](const Contact* last, const Contact* now, auto&& found) __attribute__((always_inline)) {
        auto same = [](const Contact& p, const Contact& c) { return p.genA == c.genA && p.genB == c.genB; };
        while (last != lastEnd || now != nowEnd) {
            if (now == nowEnd || (last != lastEnd && last->key < now->key)) {
                found(2, last, now), ++last;
            } else if (last == lastEnd || now->key < last->key) {
                found(0, last, now), ++now;
            } else {
                bool kept = same(*last, *now);
                if (!kept) found(2, last, now);
                found(kept ? 1 : 0, last, now), ++last, ++now;
            }
        }
    };
    // The list only grows, with room for an event per contact of either step, and is written through a pointer.
    if (const size_t room = contacts_.size() + current.size(); listed_.size() < room) listed_.resize(room);
    Listed* const listed = listed_.data();
    size_t reaching = 0;
    merge(contacts_.data(), current.data(), [&](int kind, const Contact* last, const Contact* now)
                                                __attribute__((always_inline)) {
        const uint64_t key = (kind == 2 ? last : now)->key;
        const size_t sa = static_cast<size_t>(key >> 33), sb = static_cast<size_t>((key >> 1) & 0xffffffffu);
        const uint8_t reach = (heard(key, kind, sa) ? kReachA : 0) | (heard(key, kind, sb) ? kReachB : 0) |
                              (!(key & kSolidBit) && kind != 1 ? kReachPartners : 0);
        if (reach || kind != 1) listed[reaching++] = {key, last, now, static_cast<uint8_t>(kind), reach};
    });
    contacts_.swap(current); // the listed events point into both lists, which stay as they are until the next step
    places_.swap(scratchPlaces_);
    stats_.contacts = static_cast<int>(contacts_.size());
    stats_.enters = stats_.exits = 0;

    // The listed event holds its key: a contact's record is read for its generations, of an exit or after a leave.
    auto fetchRecords = [this](const Listed& l) __attribute__((always_inline)) {
        if (l.kind == 2) Prefetch(&l.last->genA);
        const size_t sides[2] = {static_cast<size_t>(l.key >> 33), static_cast<size_t>((l.key >> 1) & 0xffffffffu)};
        for (int side = 0; side < 2; ++side) {
            const size_t s = sides[side];
            if (l.reach & (kReachA << side)) {
                Prefetch(&objects_[s]);
                Prefetch(&listeners_[s]);
                if (l.kind != 1) Prefetch(&objects_[sides[side ^ 1]]);
            }
            if (l.reach & kReachPartners) Prefetch(&touching_[s]);
        }
    };
    // The object's first line, with the structure version its list is checked by, and its first two listed
    // components (most lists hold one or two). An enter's or exit's handler looks at the other side: its collider,
    // its object's first line and its components.
    auto fetchObjects = [this](const Listed& l) __attribute__((always_inline)) {
        const size_t sides[2] = {static_cast<size_t>(l.key >> 33), static_cast<size_t>((l.key >> 1) & 0xffffffffu)};
        for (int side = 0; side < 2; ++side) {
            const size_t s = sides[side];
            if (const GameObject* object = l.reach & (kReachA << side) ? objects_[s].owner : nullptr) {
                Prefetch(object);
                Prefetch(listeners_[s].component[0]);
                Prefetch(listeners_[s].component[1]);
                if (l.kind != 1) {
                    const SlotObjects& far = objects_[sides[side ^ 1]];
                    Prefetch(far.collider);
                    // A slot freed since the contact has no owner.
                    if (far.owner) {
                        Prefetch(far.owner);
                        Prefetch(&far.owner->components());
                    }
                }
            }
            if (l.reach & kReachPartners) Prefetch(touching_[s].data());
        }
    };
    // Both sides are told, the second while both still live as they were. The kind is a constant at each call, so
    // that each kind's callback is called from a site of its own, whose target repeats.
    // A slot's generation moves only as it leaves: while no slot left, both sides live as they were.
    auto tell = [this](int a, int b, const Contact& contact, auto kind) __attribute__((always_inline)) {
        const size_t sa = static_cast<size_t>(a), sb = static_cast<size_t>(b);
        const uint32_t leaves = leaves_;
        Dispatch(a, b, kind, contact);
        if (leaves_ == leaves || (generation_[sb] == contact.genB && generation_[sa] == contact.genA))
            Dispatch(b, a, kind, contact);
    };
    const uint32_t leavesBefore = leaves_;
    auto report = [&](uint64_t key, const Contact& contact, int kind) __attribute__((always_inline)) {
        int a = static_cast<int>(key >> 33), b = static_cast<int>((key >> 1) & 0xffffffffu);
        size_t sa = static_cast<size_t>(a), sb = static_cast<size_t>(b);
        // A side that left since (disabled, destroyed, slot reused) has had its exit already. The contact was found
        // while both lived, and a slot's generation moves as it leaves: one that kept it lives. This step's contacts
        // were found while the report began.
        if ((kind == 2 || leaves_ != leavesBefore) && (generation_[sa] != contact.genA || generation_[sb] != contact.genB))
            return;
        bool solid = key & kSolidBit;
        if (kind == 0) ++stats_.enters;
        if (kind == 2) ++stats_.exits;
        if (!solid) {
            if (kind == 0) {
                touching_[sa].push_back(static_cast<uint32_t>(b));
                touching_[sb].push_back(static_cast<uint32_t>(a));
                tell(a, b, contact, std::integral_constant<int, 0>{});
            } else if (kind == 2) {
                touching_[sa].erase(static_cast<uint32_t>(b));
                touching_[sb].erase(static_cast<uint32_t>(a));
                tell(a, b, contact, std::integral_constant<int, 2>{});
            } else {
                tell(a, b, contact, std::integral_constant<int, 1>{});
            }
        } else if (kind == 0) {
            tell(a, b, contact, std::integral_constant<int, 3>{});
        } else if (kind == 1) {
            tell(a, b, contact, std::integral_constant<int, 4>{});
        }
    };
    constexpr size_t kRecordsAhead = 8, kObjectsAhead = 4;
    for (size_t r = 0; r < std::min(reaching, kRecordsAhead); ++r) fetchRecords(listed[r]);
    auto fetchAhead = [&](size_t next) __attribute__((always_inline)) {
        if (next + kRecordsAhead < reaching) fetchRecords(listed[next + kRecordsAhead]);
        if (next + kObjectsAhead < reaching) fetchObjects(listed[next + kObjectsAhead]);
    };
    // A stay that neither side hears changes nothing while no object's components come or go: until then only the
    // listed events are reported, and from then on every stay too, its sides asked again.
    const uint32_t cleared = quietCleared_;
    size_t next = 0; // the first listed event not yet reported
    for (; next < reaching && quietCleared_ == cleared; ++next) {
        fetchAhead(next);
        const Listed& l = listed[next];
        report(l.key, l.kind == 2 ? *l.last : *l.now, l.kind);
    }
    if (quietCleared_ == cleared) return;
    // The walk starts again at the step that found the event that changed them, past that event.
    const Listed& changed = listed[next - 1];
    bool past = false;
    merge(changed.last, changed.now, [&](int kind, const Contact* last, const Contact* now) {
        if (past) {
            const Contact& contact = kind == 2 ? *last : *now;
            report(contact.key, contact, kind);
        }
        past = past || (last == changed.last && now == changed.now && kind == changed.kind);
    });
}

// Inlined in the reports: most sides have no one to tell, and return before the call, most of them known to be
// silent before their object is reached. The kind is a constant there, which picks its Deliver.
[[gnu::always_inline]] inline void PhysicsWorld::Dispatch(int slot, int otherSlot, int kind, const Contact& contact) {
    size_t s = static_cast<size_t>(slot);
    const uint8_t bit = static_cast<uint8_t>(Component::kInheritsTriggerEnter << kind);
    if (quiet_[s] & bit) return;
    if (listeners_[s].count == Listeners::kUnknown) ListContactHandlers(s);
    if (const Listeners& list = listeners_[s]; list.count <= Listeners::kMax) {
        quiet_[s] = list.allInherit; // the list is current here
        if (list.allInherit & bit) return; // no one to tell
    }
    switch (kind) {
        case 0: return Deliver<0>(slot, otherSlot, contact);
        case 1: return Deliver<1>(slot, otherSlot, contact);
        case 2: return Deliver<2>(slot, otherSlot, contact);
        case 3: return Deliver<3>(slot, otherSlot, contact);
        default: return Deliver<4>(slot, otherSlot, contact);
    }
}

template <int kKind>
void PhysicsWorld::Deliver(int slot, int otherSlot, const Contact& contact) {
    size_t s = static_cast<size_t>(slot), o = static_cast<size_t>(otherSlot);
    constexpr uint8_t bit = static_cast<uint8_t>(Component::kInheritsTriggerEnter << kKind);
    Collider* other = objects_[o].collider;
    uint32_t generation = generation_[s];
    Collision collision;
    if constexpr (kKind >= 3) {
        // A solid contact is reported from this step's list.
        const ContactPlace& place = places_[static_cast<size_t>(&contact - contacts_.data())];
        collision.collider = other;
        collision.gameObject = objects_[o].owner;
        collision.point = place.point;
        // The stored normal points from the low slot to the high one; each side gets it towards itself.
        bool low = slot < otherSlot;
        collision.normal = low ? place.normal * -1.0f : place.normal;
    }
    // A copy: a handler may switch colliders off, and their reports reach this slot's list again.
    const Listeners list = listeners_[s];
    if (list.count > Listeners::kMax) {
        DispatchFrom<kKind>(0, slot, otherSlot, other, collision);
        return;
    }
    const uint32_t cleared = quietCleared_;
    for (uint8_t k = 0; k < list.count; ++k) {
        if (list.inherits[k] & bit) continue;
        Component* c = list.component[k];
        if (c->destroyed_) continue;
        Call<kKind>(c, other, collision);
        // The call may have noted a default; the list's bits change only then.
        Listeners& live = listeners_[s];
        if (live.version == list.version && live.component[k] == c && live.inherits[k] != c->inherited_) {
            live.inherits[k] = c->inherited_;
            live.NoteInherits();
        }
        if (generation_[s] != generation || !(flags_[o] & kAlive)) return;
        // A handler added a component or changed the object: the rest is walked as the list now stands (freed
        // components may have moved the ones after them since the list was made). While no object's components
        // came or went, the rest of the list is what that walk would reach, and the object is not read.
        if (quietCleared_ != cleared && objects_[s].owner->structureVersion() != list.version) {
            const auto& components = objects_[s].owner->components();
            size_t at = 0;
            while (at < components.size() && components[at].get() != c) ++at;
            DispatchFrom<kKind>(at + 1, slot, otherSlot, other, collision);
            return;
        }
    }
}

void PhysicsWorld::ListContactHandlers(size_t s) {
    const GameObject& object = *objects_[s].owner;
    Listeners& list = listeners_[s];
    list.version = object.structureVersion();
    list.count = 0;
    constexpr uint8_t kAllContacts = static_cast<uint8_t>(Component::kInheritsTriggerEnter * 31);
    for (const auto& owned : object.components()) {
        Component* c = owned.get();
        if (c->destroyed_ || (c->inherited_ & kAllContacts) == kAllContacts) continue;
        if (list.count == Listeners::kMax) {
            list.count = Listeners::kMax + 1;
            return;
        }
        list.component[list.count] = c;
        list.inherits[list.count++] = c->inherited_;
    }
    list.NoteInherits();
}

template <int kKind>
void PhysicsWorld::DispatchFrom(size_t first, int slot, int otherSlot, Collider* other, const Collision& collision) {
    size_t s = static_cast<size_t>(slot), o = static_cast<size_t>(otherSlot);
    uint32_t generation = generation_[s];
    const auto& components = objects_[s].owner->components();
    for (size_t i = first; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (c->destroyed_) continue;
        Call<kKind>(c, other, collision);
        // A handler may have switched either collider off.
        if (generation_[s] != generation || !(flags_[o] & kAlive)) break;
    }
}

void PhysicsWorld::RefreshFresh(int32_t slot) {
    size_t s = static_cast<size_t>(slot);
    if (!touched_[s]) return;
    Sync(slot, touched_[s]); // changed after it was enabled: read once, not per query
    touched_[s] = 0;
    ReserveChanged();
}

void PhysicsWorld::PlaceFresh() {
    freshDirty_ = false;
    freshLive_.clear();
    Bounds2 all{1e30f, -1e30f, 1e30f, -1e30f};
    for (int32_t slot : fresh_) {
        size_t s = static_cast<size_t>(slot);
        if (!(flags_[s] & kAlive)) continue;
        RefreshFresh(slot);
        freshLive_.push_back(slot);
        const Bounds2& b = bounds_[s];
        all = {std::min(all.minX, b.minX), std::max(all.maxX, b.maxX), std::min(all.minZ, b.minZ),
               std::max(all.maxZ, b.maxZ)};
    }
    float cell = gridCell_;
    while (CellSpan(all, 1.0f / cell) > 4.0 * static_cast<double>(freshLive_.size()) + 64.0) cell *= 2.0f;
    freshInverse_ = 1.0f / cell;
    freshGrid_.Build(freshLive_, bounds_, layer_, freshInverse_);
}

void PhysicsWorld::CollectCells(float minX, float minZ, float maxX, float maxZ, std::vector<int>& out) {
    ++stamp_;
    if (stamp_ == 0) std::fill(queryStamp_.begin(), queryStamp_.end(), 0u), stamp_ = 1;
    auto take = [&](int32_t slot) {
        size_t s = static_cast<size_t>(slot);
        if (!(flags_[s] & kAlive) || queryStamp_[s] == stamp_) return;
        queryStamp_[s] = stamp_;
        const Bounds2& b = bounds_[s];
        if (b.minX > maxX || b.maxX < minX || b.minZ > maxZ || b.maxZ < minZ) return;
        out.push_back(slot);
    };
    auto walk = [&](const CellGrid& grid, float inverse) {
        if (grid.empty()) return;
        int32_t x0 = std::max(CellOf(minX, inverse), grid.originX());
        int32_t x1 = std::min(CellOf(maxX, inverse), grid.originX() + grid.width() - 1);
        int32_t z0 = std::max(CellOf(minZ, inverse), grid.originZ());
        int32_t z1 = std::min(CellOf(maxZ, inverse), grid.originZ() + grid.height() - 1);
        for (int32_t z = z0; z <= z1; ++z)
            for (int32_t x = x0; x <= x1; ++x)
                for (const CellGrid::Entry* e = grid.begin(x, z); e != grid.end(x, z); ++e) take(e->slot);
    };
    walk(movingGrid_, 1.0f / gridCell_);
    walk(staticGrid_, 1.0f / gridCell_);
    if (!probesPlaced_) {
        // Their bounds stand as the last step left them: kinematic, they were not pushed. Their cells grow as the
        // step's grid's do when they spread far.
        Bounds2 all{1e30f, -1e30f, 1e30f, -1e30f};
        for (int32_t slot : probes_) {
            const Bounds2& b = bounds_[static_cast<size_t>(slot)];
            all = {std::min(all.minX, b.minX), std::max(all.maxX, b.maxX), std::min(all.minZ, b.minZ),
                   std::max(all.maxZ, b.maxZ)};
        }
        float cell = gridCell_;
        while (CellSpan(all, 1.0f / cell) > GridCap()) cell *= 2.0f;
        probeInverse_ = 1.0f / cell;
        probeGrid_.Build(probes_, bounds_, layer_, probeInverse_);
        probesPlaced_ = true;
    }
    walk(probeGrid_, probeInverse_);
    if (fresh_.size() > kFreshWalked) {
        if (freshDirty_) PlaceFresh();
        walk(freshGrid_, freshInverse_);
    } else {
        for (int32_t slot : fresh_)
            if (size_t s = static_cast<size_t>(slot); flags_[s] & kAlive) {
                RefreshFresh(slot);
                take(slot);
            }
    }
    std::sort(out.begin(), out.end());
}

int PhysicsWorld::OverlapCircle(Vector3 center, float radius, uint32_t layerMask, std::vector<Collider*>& out,
                                bool hitTriggers) {
    out.clear();
    std::vector<int> slots;
    CollectCells(center.x - radius, center.z - radius, center.x + radius, center.z + radius, slots);
    ShapeView probe{{center.x, center.z}, {1, 0}, 0, 0, radius, false};
    for (int slot : slots) {
        size_t s = static_cast<size_t>(slot);
        if (!((layerMask >> layer_[s]) & 1u) || (!hitTriggers && (flags_[s] & kTrigger))) continue;
        if (Test(probe, View(shape_[s]), 0).hit) out.push_back(objects_[s].collider);
    }
    return static_cast<int>(out.size());
}

int PhysicsWorld::OverlapBox(Vector3 center, Vector3 halfExtents, float yawDegrees, uint32_t layerMask,
                             std::vector<Collider*>& out, bool hitTriggers) {
    out.clear();
    Vector3 axis = Quaternion::Euler(0, yawDegrees, 0) * Vector3::right();
    ShapeView probe{{center.x, center.z}, {axis.x, axis.z}, halfExtents.x, halfExtents.z, 0, true};
    float ex = halfExtents.x * std::fabs(axis.x) + halfExtents.z * std::fabs(axis.z);
    float ez = halfExtents.x * std::fabs(axis.z) + halfExtents.z * std::fabs(axis.x);
    std::vector<int> slots;
    CollectCells(center.x - ex, center.z - ez, center.x + ex, center.z + ez, slots);
    for (int slot : slots) {
        size_t s = static_cast<size_t>(slot);
        if (!((layerMask >> layer_[s]) & 1u) || (!hitTriggers && (flags_[s] & kTrigger))) continue;
        if (Test(probe, View(shape_[s]), 0).hit) out.push_back(objects_[s].collider);
    }
    return static_cast<int>(out.size());
}

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, uint32_t layerMask, RaycastHit* hit,
                           bool hitTriggers) {
    Vector3 d = direction.normalized();
    if (d.sqrMagnitude() == 0.0f || maxDistance < 0.0f) return false;
    Vector3 end = origin + d * maxDistance;
    // The cells under the ray's ground shadow, walked as one box: rays here are short or vertical.
    std::vector<int> slots;
    CollectCells(std::min(origin.x, end.x), std::min(origin.z, end.z), std::max(origin.x, end.x),
                 std::max(origin.z, end.z), slots);
    V2 o{origin.x, origin.z}, d2{d.x, d.z};
    bool flat = Ground::Dot(d2, d2) < 1e-12f;
    float best = maxDistance;
    bool found = false;
    for (int slot : slots) {
        size_t s = static_cast<size_t>(slot);
        if (!((layerMask >> layer_[s]) & 1u) || (!hitTriggers && (flags_[s] & kTrigger))) continue;
        const Shape2& sh = shape_[s];
        ShapeView view = View(sh);
        float lo = -1e30f, hi = 1e30f;
        Vector3 normal;
        V2 n2;
        if (flat) {
            V2 near = view.box ? ClosestOnBox(view, o) : ClosestOnSegment(view, o);
            float reach = view.box ? 0.0f : view.r;
            if ((o - near).Length() > reach + 1e-6f) continue;
        } else {
            if (!RayFootprint(view, o, d2, lo, hi, n2)) continue;
            normal = {n2.x, 0, n2.z};
        }
        if (std::fabs(d.y) > 1e-9f) {
            float a = (bounds_[s].minY - origin.y) / d.y, b = (bounds_[s].maxY - origin.y) / d.y;
            if (a > b) std::swap(a, b);
            if (a > lo) {
                lo = a;
                normal = {0, d.y < 0 ? 1.0f : -1.0f, 0};
            }
            hi = std::min(hi, b);
        } else if (origin.y < bounds_[s].minY || origin.y > bounds_[s].maxY) {
            continue;
        }
        if (lo > hi || hi < 0.0f) continue;
        float t = std::max(lo, 0.0f);
        if (t > best || (found && t == best)) continue;
        best = t;
        found = true;
        if (hit) *hit = {objects_[s].collider, origin + d * t, normal, t};
    }
    return found;
}

Vector3 PhysicsWorld::ClosestPoint(const Collider& collider, Vector3 point) const {
    float low, high, rise;
    Shape2 sh = WorldShape(*collider.transform(), DefOf(collider), low, high, rise);
    ShapeView view = View(sh);
    V2 p{point.x, point.z};
    V2 q;
    if (view.box) {
        q = ClosestOnBox(view, p);
    } else {
        V2 axisPoint = ClosestOnSegment(view, p);
        V2 d = p - axisPoint;
        float len = d.Length();
        q = len <= view.r ? p : axisPoint + d * (view.r / len);
    }
    return {q.x, Ground::Clamp(point.y, low, high), q.z};
}

} // namespace Engine

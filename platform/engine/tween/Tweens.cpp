/*
 * Builds tweens for transforms and UI components and plays them from one process-wide list. The
 * shortcuts give a getter, a setter and an end value to Make, which adds the new tween to the
 * manager; adding also creates the hidden driver if there is none. The driver's Update then passes
 * both frame times to TweenManager::Update, which advances the tweens and drops the ended ones.
 * Paths and jumps tween a fraction from 0 to 1 instead, and their setters work out the position
 * from a start point recorded in OnStart.
 */
#include "platform/engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Time.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"

namespace Engine::Tweening {

namespace {

struct Entry {
    TweenPtr tween;
    // Compared with the current frame in Update, so a tween does not receive the delta time of the
    // frame that created it.
    int64_t madeInFrame;
};

// Ended tweens stay in this list until the next sweep, so readers have to test IsActive.
std::vector<Entry>& Live() {
    static std::vector<Entry> live;
    return live;
}

class TweenDriver;
TweenDriver*& Driver() {
    static TweenDriver* driver = nullptr;
    return driver;
}

// Hidden object that plays the tweens in the frame loop.
class TweenDriver final : public Component {
public:
    ~TweenDriver() override {
        // Clearing the pointer lets the next Add build a new driver; the comparison keeps another
        // driver's end from clearing the current one.
        if (Driver() == this) Driver() = nullptr;
    }

protected:
    void Update() override { TweenManager::Update(Time::deltaTime(), Time::unscaledDeltaTime()); }
};

void EnsureDriver() {
    if (Driver()) return;
    GameObject* go = GameObject::Create("[Tweens]");
    GameObject::DontDestroyOnLoad(go);
    Driver() = go->AddComponent<TweenDriver>();
}

template <typename T>
T LerpValue(const T& a, const T& b, float t) {
    return a + (b - a) * t;
}
template <>
Color LerpValue(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// A negative duration becomes 0. Without a target the tween is unbound, and Kill cannot find it by
// object unless the caller sets a target later. The shortcuts' getters and setters hold raw
// component pointers, so their tweens must not be advanced once the object is gone.
template <typename T>
std::shared_ptr<Tweener<T>> Make(std::function<T()> get, std::function<void(const T&)> set, T end, float duration,
                                 GameObject* target) {
    auto tween = std::make_shared<Tweener<T>>(std::move(get), std::move(set), end, std::max(0.0f, duration), &LerpValue<T>);
    if (target) tween->SetTarget(target);
    TweenManager::Add(tween);
    return tween;
}

// Rewrites each axis of `to` as `from` plus the shortest signed turn, so that a plain lerp takes
// the short way round: from 350 to 10 the difference is +20 and the end becomes 370.
Vector3 ShortestEuler(Vector3 from, Vector3 to) {
    return {from.x + Mathf::DeltaAngle(from.x, to.x), from.y + Mathf::DeltaAngle(from.y, to.y),
            from.z + Mathf::DeltaAngle(from.z, to.z)};
}

// The start angles are read once, when the tween is made, and the getter repeats them, because the
// end may have been computed relative to exactly that start.
std::shared_ptr<Tweener<Vector3>> Rotate(Transform& t, Vector3 end, float duration, RotateMode mode, bool local) {
    Transform* tr = &t;
    Vector3 start = local ? t.localEulerAngles() : t.eulerAngles();
    // FastBeyond360 keeps the end as given, so 0 to 720 makes two full turns, where Fast would
    // find nothing to turn.
    if (mode == RotateMode::Fast) end = ShortestEuler(start, end);
    return Make<Vector3>([start] { return start; },
                         [tr, local](const Vector3& e) { local ? tr->setLocalEulerAngles(e) : tr->setEulerAngles(e); }, end,
                         duration, t.gameObject());
}

// A point along a polyline of cumulative lengths at `fraction` of the total length.
Vector3 AlongPolyline(const std::vector<Vector3>& pts, const std::vector<float>& lengths, float fraction) {
    if (pts.size() == 1) return pts[0];
    float total = lengths.back();
    if (total <= 0.0f) return pts.back();
    float at = std::clamp(fraction, 0.0f, 1.0f) * total;
    // Finds the first point beyond the distance. With lengths 0, 3, 10 and fraction 0.5, `at` is
    // 5, i is 2 and u is 2/7. At fraction 1 no length is greater, so i would be 3, and the clamp
    // brings it back to the last segment.
    size_t i = static_cast<size_t>(std::upper_bound(lengths.begin(), lengths.end(), at) - lengths.begin());
    i = std::clamp<size_t>(i, 1, pts.size() - 1);
    float seg = lengths[i] - lengths[i - 1];
    // Two equal neighbouring points make a segment of length 0; taking its end avoids a division
    // by zero.
    float u = seg > 0 ? (at - lengths[i - 1]) / seg : 1.0f;
    return Vector3::LerpUnclamped(pts[i - 1], pts[i], u);
}

// Cubic Bezier in Bernstein form: the weights add up to 1, u = 0 gives p0 and u = 1 gives p3,
// while c1 and c2 only pull the curve towards them.
Vector3 Cubic(Vector3 p0, Vector3 c1, Vector3 c2, Vector3 p3, float u) {
    float v = 1 - u;
    return p0 * (v * v * v) + c1 * (3 * v * v * u) + c2 * (3 * v * u * u) + p3 * (u * u * u);
}

// The Catmull-Rom curve through `pts` (the ends repeated as their own neighbours), `resolution` pieces a segment.
std::vector<Vector3> CatmullRomPolyline(const std::vector<Vector3>& pts, int resolution) {
    if (pts.size() < 2) return pts;
    const int pieces = std::max(resolution, 1);
    // The first point goes in once and each segment starts at k = 1, so joints are not doubled: 4
    // points at resolution 10 give 1 + 3 * 10 = 31 points.
    std::vector<Vector3> out{pts.front()};
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        const Vector3 p0 = pts[i == 0 ? 0 : i - 1], p1 = pts[i], p2 = pts[i + 1];
        const Vector3 p3 = pts[std::min(i + 2, pts.size() - 1)];
        for (int k = 1; k <= pieces; ++k) {
            // At the last piece u is exactly 1 and the formula below reduces to p2, which is why
            // the curve passes through the given points.
            const float u = static_cast<float>(k) / static_cast<float>(pieces);
            const float u2 = u * u, u3 = u2 * u;
            out.push_back((p1 * 2.0f + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2 +
                           (p1 * 3.0f - p0 - p2 * 3.0f + p3) * u3) *
                          0.5f);
        }
    }
    return out;
}

// The tweened value is the fraction of the path, so an ease shapes the progress along it. The
// setter and OnStart share one PathState, which stays empty until OnStart has run.
std::shared_ptr<Tweener<float>> Path(Transform& t, std::vector<Vector3> points, float duration, PathType type, bool local,
                                     int resolution) {
    Transform* tr = &t;
    auto get = [tr, local] { return local ? tr->localPosition() : tr->position(); };
    auto set = [tr, local](const Vector3& p) { local ? tr->setLocalPosition(p) : tr->setPosition(p); };
    struct PathState {
        std::vector<Vector3> pts;
        std::vector<float> lengths;
    };
    auto state = std::make_shared<PathState>();
    auto tween = Make<float>([] { return 0.0f; },
                             [state, set, type](const float& f) {
                                 if (state->pts.empty()) return;
                                 if (type != PathType::CubicBezier) {
                                     set(AlongPolyline(state->pts, state->lengths, f));
                                     return;
                                 }
                                 // The start plus two triples make 7 points and so 2 segments;
                                 // points after the last full triple are ignored.
                                 size_t segments = (state->pts.size() - 1) / 3;
                                 if (segments == 0) return set(state->pts.front());
                                 // Each segment gets an equal share of f, whatever its length.
                                 // With 2 segments, f = 0.75 gives s = 1.5, k = 1 and u = 0.5. At
                                 // f = 1, s is 2, and the min keeps k at 1 with u = 1, the end
                                 // point.
                                 float s = std::clamp(f, 0.0f, 1.0f) * static_cast<float>(segments);
                                 size_t k = std::min(static_cast<size_t>(s), segments - 1);
                                 const Vector3* p = &state->pts[k * 3];
                                 set(Cubic(p[0], p[1], p[2], p[3], s - static_cast<float>(k)));
                             },
                             1.0f, duration, t.gameObject());
    // The start point is where the object is when the tween starts.
    tween->OnStart([state, get, type, resolution, points = std::move(points)] {
        // Rebuilt from empty, so that running this again does not append to the old points.
        state->pts.clear();
        state->pts.push_back(get());
        state->pts.insert(state->pts.end(), points.begin(), points.end());
        if (type == PathType::CatmullRom) state->pts = CatmullRomPolyline(state->pts, resolution);
        // One running distance for each point, beginning with 0; AlongPolyline needs both lists to
        // have the same size. This has to follow the Catmull-Rom step, which replaces the points.
        state->lengths.assign(1, 0.0f);
        for (size_t i = 1; i < state->pts.size(); ++i)
            state->lengths.push_back(state->lengths.back() + Vector3::Distance(state->pts[i - 1], state->pts[i]));
    });
    return tween;
}

} // namespace

void TweenManager::Add(TweenPtr tween) {
    EnsureDriver();
    Live().push_back({std::move(tween), Time::frameCount()});
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    int64_t frame = Time::frameCount();
    // Callbacks may add tweens: walk a snapshot.
    std::vector<Entry> snapshot = Live();
    // The snapshot shares ownership, so a tween dropped from the list by a callback is still a
    // valid object when the walk reaches it.
    for (const Entry& e : snapshot) {
        if (e.madeInFrame == frame) continue;
        e.tween->Advance(e.tween->ignoresTimeScale() ? unscaledDeltaTime : deltaTime);
    }
    // Sweeps the real list, not the snapshot, so active tweens added by callbacks stay.
    std::erase_if(Live(), [](const Entry& e) { return !e.tween->IsActive(); });
}

int TweenManager::Kill(GameObject* target, bool complete) {
    // Turned away here so that a null target does not match tweens bound to no object.
    if (!target) return 0;
    auto bound = [target](const Entry& e) { return e.tween->IsActive() && e.tween->target() == target; };
    // Most objects have no tween: then nothing is copied, and the next update sweeps the killed ones.
    if (std::none_of(Live().begin(), Live().end(), bound)) return 0;
    int killed = 0;
    // Walks a copy because completing a tween may run callbacks that change the list. Testing
    // `bound` again at each step leaves out tweens that an earlier kill has already ended, so they
    // are not counted.
    for (const Entry& e : std::vector<Entry>(Live()))
        if (bound(e)) {
            e.tween->Kill(complete);
            ++killed;
        }
    std::erase_if(Live(), [](const Entry& e) { return !e.tween->IsActive(); });
    return killed;
}

// Unlike Kill, this also reaches tweens without a target.
void TweenManager::KillAll(bool complete) {
    for (const Entry& e : std::vector<Entry>(Live())) e.tween->Kill(complete);
    Live().clear();
}

size_t TweenManager::activeCount() {
    return static_cast<size_t>(std::count_if(Live().begin(), Live().end(), [](const Entry& e) { return e.tween->IsActive(); }));
}

// The null target leaves these tweens unbound. The lambda only adapts a by-value setter to the
// reference form that Make takes.
std::shared_ptr<Tweener<float>> To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
    return Make<float>(std::move(getter), [setter = std::move(setter)](const float& v) { setter(v); }, end, duration, nullptr);
}

std::shared_ptr<Tweener<Vector3>> To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end, float duration) {
    return Make<Vector3>(std::move(getter), [setter = std::move(setter)](const Vector3& v) { setter(v); }, end, duration, nullptr);
}

// Added directly and without a target, so killing by object does not reach the sequence unless one
// is set on it.
SequencePtr NewSequence() {
    auto s = std::make_shared<Sequence>();
    TweenManager::Add(s);
    return s;
}

std::shared_ptr<Tweener<Vector3>> DOMove(Transform& t, Vector3 end, float duration) {
    Transform* tr = &t;
    return Make<Vector3>([tr] { return tr->position(); }, [tr](const Vector3& p) { tr->setPosition(p); }, end, duration, t.gameObject());
}

std::shared_ptr<Tweener<Vector3>> DOLocalMove(Transform& t, Vector3 end, float duration) {
    Transform* tr = &t;
    return Make<Vector3>([tr] { return tr->localPosition(); }, [tr](const Vector3& p) { tr->setLocalPosition(p); }, end, duration,
                         t.gameObject());
}

std::shared_ptr<Tweener<float>> DOLocalMoveX(Transform& t, float end, float duration) {
    Transform* tr = &t;
    return Make<float>([tr] { return tr->localPosition().x; },
                       [tr](const float& x) {
                           // The other axes are read afresh at each step, so an X and a Y tween
                           // can run on the same object without undoing each other.
                           Vector3 p = tr->localPosition();
                           tr->setLocalPosition({x, p.y, p.z});
                       },
                       end, duration, t.gameObject());
}

std::shared_ptr<Tweener<float>> DOLocalMoveY(Transform& t, float end, float duration) {
    Transform* tr = &t;
    return Make<float>([tr] { return tr->localPosition().y; },
                       [tr](const float& y) {
                           Vector3 p = tr->localPosition();
                           tr->setLocalPosition({p.x, y, p.z});
                       },
                       end, duration, t.gameObject());
}

std::shared_ptr<Tweener<Vector3>> DOScale(Transform& t, Vector3 end, float duration) {
    Transform* tr = &t;
    return Make<Vector3>([tr] { return tr->localScale(); }, [tr](const Vector3& s) { tr->setLocalScale(s); }, end, duration, t.gameObject());
}

std::shared_ptr<Tweener<Vector3>> DOScale(Transform& t, float end, float duration) { return DOScale(t, Vector3{end, end, end}, duration); }

std::shared_ptr<Tweener<Vector3>> DORotate(Transform& t, Vector3 endEuler, float duration, RotateMode mode) {
    return Rotate(t, endEuler, duration, mode, false);
}

std::shared_ptr<Tweener<Vector3>> DOLocalRotate(Transform& t, Vector3 endEuler, float duration, RotateMode mode) {
    return Rotate(t, endEuler, duration, mode, true);
}

std::shared_ptr<Tweener<float>> DOJump(Transform& t, Vector3 end, float power, int jumps, float duration) {
    Transform* tr = &t;
    auto start = std::make_shared<Vector3>();
    int n = std::max(1, jumps);
    auto tween = Make<float>([] { return 0.0f; },
                             [tr, start, end, power, n](const float& f) {
                                 // Each hop is a parabola: 4u(1 - u) is 0 at both ends and 1 at u
                                 // = 0.5. With 2 jumps, f = 0.25 gives hop = 0.5 and the full
                                 // `power`; at f = 0.5 hop is 1, u falls back to 0 and the object
                                 // touches the straight line.
                                 float hop = f * static_cast<float>(n);
                                 float u = hop - std::floor(hop);
                                 if (f >= 1.0f) u = 0.0f;
                                 Vector3 p = Vector3::LerpUnclamped(*start, end, f);
                                 p.y += power * 4.0f * u * (1.0f - u);
                                 tr->setPosition(p);
                             },
                             1.0f, duration, t.gameObject());
    tween->OnStart([tr, start] { *start = tr->position(); });
    // With linear progress the hops all take the same time.
    tween->SetEase(Ease::Linear);
    return tween;
}

std::shared_ptr<Tweener<float>> DOPath(Transform& t, std::vector<Vector3> points, float duration, PathType type,
                                       int resolution) {
    return Path(t, std::move(points), duration, type, false, resolution);
}

std::shared_ptr<Tweener<float>> DOLocalPath(Transform& t, std::vector<Vector3> points, float duration, PathType type,
                                            int resolution) {
    return Path(t, std::move(points), duration, type, true, resolution);
}

std::shared_ptr<Tweener<Color>> DOColor(UI::Graphic& g, Color end, float duration) {
    UI::Graphic* gr = &g;
    return Make<Color>([gr] { return gr->color(); }, [gr](const Color& c) { gr->setColor(c); }, end, duration, g.gameObject());
}

std::shared_ptr<Tweener<float>> DOFade(UI::Graphic& g, float endAlpha, float duration) {
    UI::Graphic* gr = &g;
    return Make<float>([gr] { return gr->alpha(); }, [gr](const float& a) { gr->setAlpha(a); }, endAlpha, duration, g.gameObject());
}

std::shared_ptr<Tweener<float>> DOFade(UI::CanvasGroup& g, float endAlpha, float duration) {
    UI::CanvasGroup* gr = &g;
    return Make<float>([gr] { return gr->alpha; }, [gr](const float& a) { gr->alpha = a; }, endAlpha, duration, g.gameObject());
}

std::shared_ptr<Tweener<float>> DOFillAmount(UI::Image& image, float end, float duration) {
    UI::Image* im = &image;
    return Make<float>([im] { return im->fillAmount(); }, [im](const float& a) { im->setFillAmount(a); }, end, duration,
                       image.gameObject());
}

// Runs as a Vector3 tween; the setter drops z again.
std::shared_ptr<Tweener<Vector3>> DOAnchorPos(UI::RectTransform& rt, Vector2 end, float duration) {
    UI::RectTransform* r = &rt;
    return Make<Vector3>([r] { return Vector3(r->anchoredPosition()); }, [r](const Vector3& p) { r->setAnchoredPosition({p.x, p.y}); },
                         Vector3(end), duration, rt.gameObject());
}

std::shared_ptr<Tweener<Vector3>> DOSizeDelta(UI::RectTransform& rt, Vector2 end, float duration) {
    UI::RectTransform* r = &rt;
    return Make<Vector3>([r] { return Vector3(r->sizeDelta()); }, [r](const Vector3& s) { r->setSizeDelta({s.x, s.y}); }, Vector3(end),
                         duration, rt.gameObject());
}

} // namespace Engine::Tweening

#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/tween/Tween.h"

namespace Engine {
class Transform;
}
namespace Engine::UI {
class Graphic;
class CanvasGroup;
class Image;
class RectTransform;
}

namespace Engine::Tweening {

// Plays every live tween once per frame. A tween made during a frame plays from the next one.
class TweenManager {
public:
    static void Add(TweenPtr tween);
    // Game-time tweens advance by `deltaTime`, real-time ones by `unscaledDeltaTime`.
    static void Update(float deltaTime, float unscaledDeltaTime);
    // Kills the tweens bound to `target`; returns how many.
    static int Kill(GameObject* target, bool complete = false);
    static void KillAll(bool complete = false);
    static size_t activeCount();
};

enum class RotateMode { Fast, FastBeyond360 };
enum class PathType { Linear, CubicBezier, CatmullRom };

// Shortcuts that make a tween, bind it to its object and hand it to the manager.
std::shared_ptr<Tweener<float>> To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
std::shared_ptr<Tweener<Vector3>> To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end, float duration);
SequencePtr NewSequence();

std::shared_ptr<Tweener<Vector3>> DOMove(Transform& t, Vector3 end, float duration);
std::shared_ptr<Tweener<Vector3>> DOLocalMove(Transform& t, Vector3 end, float duration);
std::shared_ptr<Tweener<float>> DOLocalMoveX(Transform& t, float end, float duration);
std::shared_ptr<Tweener<float>> DOLocalMoveY(Transform& t, float end, float duration);
std::shared_ptr<Tweener<Vector3>> DOScale(Transform& t, Vector3 end, float duration);
std::shared_ptr<Tweener<Vector3>> DOScale(Transform& t, float end, float duration);
std::shared_ptr<Tweener<Vector3>> DORotate(Transform& t, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
std::shared_ptr<Tweener<Vector3>> DOLocalRotate(Transform& t, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
// Arcs from the current position to `end`, `jumps` times, peaking `power` above the straight line.
std::shared_ptr<Tweener<float>> DOJump(Transform& t, Vector3 end, float power, int jumps, float duration);
// Through the points in order: straight segments at constant speed (Linear), or cubic segments given as
// (control, control, end) triples after the start (CubicBezier), or a Catmull-Rom curve through every point, each
// segment drawn as `resolution` straight pieces travelled at constant speed (CatmullRom).
std::shared_ptr<Tweener<float>> DOPath(Transform& t, std::vector<Vector3> points, float duration,
                                       PathType type = PathType::Linear, int resolution = 10);
std::shared_ptr<Tweener<float>> DOLocalPath(Transform& t, std::vector<Vector3> points, float duration,
                                            PathType type = PathType::Linear, int resolution = 10);

std::shared_ptr<Tweener<Color>> DOColor(UI::Graphic& g, Color end, float duration);
std::shared_ptr<Tweener<float>> DOFade(UI::Graphic& g, float endAlpha, float duration);
std::shared_ptr<Tweener<float>> DOFade(UI::CanvasGroup& g, float endAlpha, float duration);
std::shared_ptr<Tweener<float>> DOFillAmount(UI::Image& image, float end, float duration);
std::shared_ptr<Tweener<Vector3>> DOAnchorPos(UI::RectTransform& rt, Vector2 end, float duration);
std::shared_ptr<Tweener<Vector3>> DOSizeDelta(UI::RectTransform& rt, Vector2 end, float duration);

// Kills every tween of the object (DOKill).
inline int DOKill(GameObject* target, bool complete = false) { return TweenManager::Kill(target, complete); }

} // namespace Engine::Tweening

#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/animation/AnimationCurve.h"
#include "platform/engine/scene/ObjectRef.h"
#include "platform/engine/tween/Ease.h"

namespace Engine::Tweening {

enum class LoopType { Restart, Yoyo, Incremental };

class Sequence;

// A timed change, played by the tween manager from the frame after it was made. Game time by default
// (stops while the time scale is 0); SetUpdate(true) runs it on real time. A tween bound to a target
// object dies quietly with it.
class Tween : public std::enable_shared_from_this<Tween> {
public:
    using Callback = std::function<void()>;
    virtual ~Tween() = default;

    Tween& SetEase(Ease ease, float overshoot = 1.70158f, float period = 0.0f);
    Tween& SetEase(AnimationCurve curve);
    // -1 loops for ever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetDelay(float seconds);
    Tween& SetUpdate(bool ignoreTimeScale);
    Tween& SetAutoKill(bool autoKill);
    Tween& SetTarget(GameObject* target);
    Tween& OnStart(Callback cb);
    Tween& OnUpdate(Callback cb);
    Tween& OnStepComplete(Callback cb);
    Tween& OnComplete(Callback cb);
    Tween& OnKill(Callback cb);

    // Stops the tween; with `complete` it first jumps to its end and runs its completion.
    void Kill(bool complete = false);
    void Pause() { paused_ = true; }
    void Play() { paused_ = false; }
    // Back to the start (delay included) and playing.
    void Restart();
    // Jumps to the end of the last loop (not for infinite loops) and completes.
    void Complete();
    // Jumps to `seconds` of play (delay excluded, loops included).
    void Goto(float seconds, bool andPlay = false);

    bool IsActive() const { return !killed_; }
    bool IsPlaying() const { return !killed_ && !paused_ && !complete_; }
    bool IsComplete() const { return complete_; }
    bool ignoresTimeScale() const { return ignoreTimeScale_; }
    float Duration(bool includeLoops = true) const;
    float Elapsed() const { return elapsed_; }
    GameObject* target() const { return target_.get(); }
    bool hasTarget() const { return hadTarget_; }

    // Manager side: advances by one frame; false once the tween is dead.
    bool Advance(float deltaTime);

protected:
    Tween() = default;
    // One loop's length.
    virtual float LoopDuration() const = 0;
    // Captures the start values (at the first played frame).
    virtual void Startup() {}
    // Shows the state at `localTime` of loop `loop` (0-based); `forward` is false on yoyo returns.
    virtual void Render(float localTime, int loop, bool forward) = 0;
    float Eased(float fraction) const;

private:
    friend class Sequence;
    void RenderAt(float elapsed);
    // Sequences drive their children through this.
    void SetElapsed(float elapsed);

    Ease ease_ = Ease::Unset;
    float overshoot_ = 1.70158f;
    float period_ = 0.0f;
    std::optional<AnimationCurve> curve_;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    float delay_ = 0.0f;
    float delayLeft_ = 0.0f;
    bool ignoreTimeScale_ = false;
    bool autoKill_ = true;
    ObjectRef target_;
    bool hadTarget_ = false;
    bool started_ = false;
    bool paused_ = false;
    bool complete_ = false;
    bool killed_ = false;
    bool nested_ = false;
    float elapsed_ = 0.0f;
    int completedLoops_ = 0;
    Callback onStart_, onUpdate_, onStepComplete_, onComplete_, onKill_;
};

using TweenPtr = std::shared_ptr<Tween>;

// A tween of one value from its start (read when it starts) to an end value.
template <typename T>
class Tweener final : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;
    using Lerp = std::function<T(const T&, const T&, float)>;

    Tweener(Getter get, Setter set, T end, float duration, Lerp lerp)
        : get_(std::move(get)), set_(std::move(set)), end_(end), duration_(duration), lerp_(std::move(lerp)) {}

    // Plays from `from` to the getter's value instead.
    Tweener& From(T from) {
        from_ = from;
        return *this;
    }
    const T& startValue() const { return start_; }
    const T& endValue() const { return endResolved_; }

protected:
    float LoopDuration() const override { return duration_; }
    void Startup() override {
        T current = get_();
        if (from_) {
            start_ = *from_;
            endResolved_ = current;
        } else {
            start_ = current;
            endResolved_ = end_;
        }
    }
    void Render(float localTime, int loop, bool) override {
        float f = duration_ > 0 ? localTime / duration_ : 1.0f;
        float e = Eased(f);
        // Incremental loops step on from where the previous loop ended.
        set_(lerp_(start_, endResolved_, e + static_cast<float>(loop)));
    }

private:
    Getter get_;
    Setter set_;
    T end_;
    float duration_;
    Lerp lerp_;
    std::optional<T> from_;
    T start_{};
    T endResolved_{};
};

// Tweens and callbacks on one timeline: appended ones play one after another, joined and inserted ones at
// the given times.
class Sequence final : public Tween {
public:
    Sequence& Append(TweenPtr tween);
    Sequence& Join(TweenPtr tween);
    Sequence& Insert(float atTime, TweenPtr tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(Callback cb);
    Sequence& InsertCallback(float atTime, Callback cb);

protected:
    float LoopDuration() const override { return duration_; }
    void Render(float localTime, int loop, bool forward) override;

private:
    struct Item {
        float at;
        TweenPtr tween;    // or a callback
        Callback callback;
    };
    void Adopt(const TweenPtr& tween);

    std::vector<Item> items_;
    float duration_ = 0.0f;
    float lastAppendAt_ = 0.0f;
    float lastLocal_ = -1.0f;
    int lastLoop_ = -1;
};

using SequencePtr = std::shared_ptr<Sequence>;

} // namespace Engine::Tweening

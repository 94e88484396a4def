/*
 * Moves tweens through time and fires their callbacks. Advance handles delay, pause and automatic
 * killing, then passes a position to SetElapsed, which starts the tween once, updates the loop
 * count and calls RenderAt to pick the loop and local time for the virtual Render.
 * Sequence::Render passes positions straight to its children's SetElapsed, bypassing their own
 * Advance. Positions count all loops but exclude the delay.
 */
#include "platform/engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/scene/GameObject.h"

namespace Engine::Tweening {

Tween& Tween::SetEase(Ease ease, float overshoot, float period) {
    ease_ = ease;
    overshoot_ = overshoot;
    period_ = period;
    // Eased prefers a curve over a named ease, so an earlier curve must be dropped for this ease
    // to apply.
    curve_.reset();
    return *this;
}

Tween& Tween::SetEase(AnimationCurve curve) {
    curve_ = std::move(curve);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    // Any negative count means endless and is stored as -1; zero becomes one loop.
    loops_ = loops < 0 ? -1 : std::max(1, loops);
    loopType_ = type;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    delay_ = delayLeft_ = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetUpdate(bool ignoreTimeScale) {
    ignoreTimeScale_ = ignoreTimeScale;
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    autoKill_ = autoKill;
    return *this;
}

Tween& Tween::SetTarget(GameObject* target) {
    target_ = target;
    // Remembers that a target was set, so a reference that later turns null means the target is
    // gone, not that there never was one.
    hadTarget_ = target != nullptr;
    return *this;
}

Tween& Tween::OnStart(Callback cb) {
    onStart_ = std::move(cb);
    return *this;
}
Tween& Tween::OnUpdate(Callback cb) {
    onUpdate_ = std::move(cb);
    return *this;
}
Tween& Tween::OnStepComplete(Callback cb) {
    onStepComplete_ = std::move(cb);
    return *this;
}
Tween& Tween::OnComplete(Callback cb) {
    onComplete_ = std::move(cb);
    return *this;
}
Tween& Tween::OnKill(Callback cb) {
    onKill_ = std::move(cb);
    return *this;
}

float Tween::Duration(bool includeLoops) const {
    float d = LoopDuration();
    if (!includeLoops) return d;
    return loops_ < 0 ? INFINITY : d * static_cast<float>(loops_);
}

float Tween::Eased(float fraction) const {
    if (curve_) return curve_->Evaluate(std::clamp(fraction, 0.0f, 1.0f) * curve_->length());
    return EaseValue(ease_, fraction, overshoot_, period_);
}

// With three yoyo loops of 2 seconds, elapsed 2.5 is loop 1 at local 0.5, mirrored to 1.5 with
// forward false. Elapsed 6 shows loop 2 at its end, not the start of a fourth loop.
void Tween::RenderAt(float elapsed) {
    float d = LoopDuration();
    int loop = 0;
    float local = 0.0f;
    if (d <= 0.0f) {
        // A zero-length tween has no position inside a loop, so it goes straight to its last one,
        // or to loop 0 when endless.
        loop = loops_ < 0 ? 0 : loops_ - 1;
    } else if (loops_ >= 0 && elapsed >= d * static_cast<float>(loops_)) {
        loop = loops_ - 1;
        local = d;
    } else {
        loop = static_cast<int>(std::floor(elapsed / d));
        local = elapsed - static_cast<float>(loop) * d;
    }
    bool forward = !(loopType_ == LoopType::Yoyo && loop % 2 == 1);
    if (!forward) local = d - local;
    Render(local, loopType_ == LoopType::Incremental ? loop : 0, forward);
}

void Tween::SetElapsed(float elapsed) {
    if (killed_) return;
    if (hadTarget_ && !target_.get()) {
        killed_ = true; // the target is gone: stop without callbacks
        return;
    }
    if (!started_) {
        // Set before Startup and the callback, so a nested call from either does not start the
        // tween twice.
        started_ = true;
        Startup();
        if (onStart_) onStart_();
    }
    float total = Duration(true);
    int loopsBefore = completedLoops_;
    elapsed_ = std::clamp(elapsed, 0.0f, total);
    float d = LoopDuration();
    completedLoops_ = d > 0 ? static_cast<int>(std::floor(elapsed_ / d)) : (elapsed_ >= total ? std::max(1, loops_) : 0);
    RenderAt(elapsed_);
    if (onUpdate_) onUpdate_();
    // One large step can finish several loops: going from 0.5 to 3.2 with 1-second loops calls
    // this three times. A jump backwards calls it for none.
    if (completedLoops_ > loopsBefore && onStepComplete_)
        for (int i = loopsBefore; i < completedLoops_; ++i) onStepComplete_();
    bool done = loops_ >= 0 && elapsed_ >= total;
    if (done && !complete_) {
        complete_ = true;
        if (onComplete_) onComplete_();
    } else if (!done) {
        // Moving back before the end lets onComplete_ fire again when the end is next reached.
        complete_ = false;
    }
}

bool Tween::Advance(float deltaTime) {
    if (killed_ || nested_) return false; // nested tweens are played by their sequence
    if (hadTarget_ && !target_.get()) {
        killed_ = true; // the target is gone: stop without callbacks
        return false;
    }
    // Without auto-kill a finished tween stays alive but idle, so Restart or Goto can still use
    // it.
    if (complete_) {
        if (autoKill_) Kill();
        return !killed_;
    }
    if (paused_) return true;
    if (delayLeft_ > 0.0f) {
        delayLeft_ -= deltaTime;
        if (delayLeft_ > 0.0f) return true;
        // Time beyond the delay is played in the same frame: with 0.1 left and a step of 0.25, the
        // tween advances by 0.15.
        deltaTime = -delayLeft_;
        delayLeft_ = 0.0f;
    }
    SetElapsed(elapsed_ + deltaTime);
    if (complete_ && autoKill_) Kill();
    return !killed_;
}

void Tween::Kill(bool complete) {
    if (killed_) return;
    // An endless tween has no end to jump to, so it just stops; a tween already complete does not
    // run its completion again.
    if (complete && loops_ >= 0 && !complete_) SetElapsed(Duration(true));
    killed_ = true;
    if (onKill_) onKill_();
}

void Tween::Restart() {
    if (killed_) return;
    delayLeft_ = delay_;
    completedLoops_ = 0;
    complete_ = false;
    paused_ = false;
    // A tween that never started is not rendered here, so its start values are still captured
    // after the delay. One that did start keeps the values it captured then.
    if (started_) SetElapsed(0.0f);
}

void Tween::Complete() {
    if (killed_ || loops_ < 0) return;
    SetElapsed(Duration(true));
    if (autoKill_) Kill();
}

void Tween::Goto(float seconds, bool andPlay) {
    if (killed_) return;
    delayLeft_ = 0.0f;
    SetElapsed(seconds);
    // Set after the jump, so it overrides a Pause or Play made by a callback during it.
    paused_ = !andPlay;
}

// The child's delay counts towards the timeline: a 1-second tween with a 0.5 delay appended at 2
// ends at 3.5. Its length is read only here, so set its loops and delay before adding it.
Sequence& Sequence::Append(TweenPtr tween) {
    Adopt(tween);
    lastAppendAt_ = duration_;
    items_.push_back({duration_, tween, {}});
    duration_ += tween->Duration(true) + tween->delay_;
    return *this;
}

// Starts together with the last appended tween or interval, and lengthens the sequence only if it
// ends later.
Sequence& Sequence::Join(TweenPtr tween) {
    Adopt(tween);
    items_.push_back({lastAppendAt_, tween, {}});
    duration_ = std::max(duration_, lastAppendAt_ + tween->Duration(true) + tween->delay_);
    return *this;
}

Sequence& Sequence::Insert(float atTime, TweenPtr tween) {
    Adopt(tween);
    items_.push_back({atTime, tween, {}});
    duration_ = std::max(duration_, atTime + tween->Duration(true) + tween->delay_);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    lastAppendAt_ = duration_;
    duration_ += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(Callback cb) {
    items_.push_back({duration_, nullptr, std::move(cb)});
    return *this;
}

Sequence& Sequence::InsertCallback(float atTime, Callback cb) {
    items_.push_back({atTime, nullptr, std::move(cb)});
    duration_ = std::max(duration_, atTime);
    return *this;
}

void Sequence::Adopt(const TweenPtr& tween) {
    // A nested tween is played by the sequence, not by the manager.
    tween->nested_ = true;
    // Makes IsPlaying false for the child; SetElapsed ignores this flag, so the sequence can still
    // move it.
    tween->paused_ = true;
}

void Sequence::Render(float localTime, int loop, bool) {
    bool restarted = loop != lastLoop_ && lastLoop_ >= 0 && loopType_ == LoopType::Restart;
    if (loop != lastLoop_) {
        // Rewinds the callback marker below zero, so callbacks at time 0 fire again in each
        // restarted loop.
        if (restarted) lastLocal_ = -1.0f;
        lastLoop_ = loop;
    }
    for (Item& item : items_) {
        if (item.tween) {
            float childLocal = localTime - item.at - item.tween->delay_;
            // A child whose turn has not come is left unstarted, so it reads its start value only
            // when it begins. One already started is put back to 0 when the timeline moves before
            // it.
            if (childLocal < 0 && !item.tween->started_) continue;
            item.tween->SetElapsed(std::max(0.0f, childLocal));
        } else if (item.callback && localTime >= item.at && lastLocal_ < item.at) {
            item.callback();
        }
    }
    // Updated after the loop, so all callbacks of one step are compared with the same previous
    // time.
    lastLocal_ = localTime;
}

} // namespace Engine::Tweening

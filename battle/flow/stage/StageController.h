#pragma once

#include "app/pools/ISingleton.h"

namespace Kestrune {

// Base of the controllers that run a stage's own timed work beside the fight controller: a playing flag, a
// stage clock of game time, and an event cleanup that runs at most once per stage.
template <typename T>
class StageController : public ISingleton<T> {
public:
    virtual ~StageController() = default;

    virtual void Initialize(int /*stageID*/) { cleanedEvent_ = false; }
    // Advances the clock and runs the per-frame work while playing.
    void Update(float elapseSeconds, float /*realElapseSeconds*/) {
        if (!isPlaying_) return;
        runedTime_ += elapseSeconds;
        OnUpdate();
    }
    virtual void StartFresh() {
        isPlaying_ = true;
        runedTime_ = 0.0f;
    }
    virtual void ResumeFresh() { isPlaying_ = true; }
    virtual void PauseFresh() { isPlaying_ = false; }
    virtual void StopFresh() { isPlaying_ = false; }
    virtual void Clear() {
        runedTime_ = 0.0f;
        ClearEvent();
    }
    void ClearEvent() {
        if (cleanedEvent_) return;
        cleanedEvent_ = true;
        OnClearEvent();
    }

    bool isPlaying() const { return isPlaying_; }
    bool cleanedEvent() const { return cleanedEvent_; }
    float runedTime() const { return runedTime_; }

protected:
    virtual void OnUpdate() {}
    virtual void OnClearEvent() {}

private:
    bool isPlaying_ = false;
    bool cleanedEvent_ = true;
    float runedTime_ = 0.0f;
};

} // namespace Kestrune

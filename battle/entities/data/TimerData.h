#pragma once

#include "data/config/ScriptableConfig.h"

// Its own namespace: the shell's timer heap already has a TimerData template.
namespace Kestrune::StateTime {

// A running duration: time run on game time (or real time), progress, time left and the end.
class TimerData : public TimeData {
public:
    void Start() { m_RunedTime = 0.0f; }
    void OnUpdate(float elapse, float realElapse) { m_RunedTime += m_UseRealTime ? realElapse : elapse; }

    float RunedTime() const { return m_RunedTime; }
    void SetRunedTime(float seconds) { m_RunedTime = seconds; }
    bool UseRealTime() const { return m_UseRealTime; }
    void SetUseRealTime(bool useRealTime) { m_UseRealTime = useRealTime; }

    // -1 for a duration that never ends, else the time left, never below 0.
    float LeftTime() const {
        if (Duration < 0.0f) return -1.0f;
        if (Duration == 0.0f) return 0.0f;
        const float left = Duration - m_RunedTime;
        return left <= 0.0f ? 0.0f : left;
    }
    // Not limited: above 1 after the end.
    float Progress() const {
        if (Duration < 0.0f) return 0.0f;
        if (Duration == 0.0f) return 1.0f;
        return m_RunedTime / Duration;
    }
    bool IsEnd() const {
        if (Duration < 0.0f) return false;
        if (Duration == 0.0f) return true;
        return m_RunedTime / Duration >= 1.0f;
    }

    float m_RunedTime = 0.0f;
    bool m_UseRealTime = false;
};

} // namespace Kestrune::StateTime

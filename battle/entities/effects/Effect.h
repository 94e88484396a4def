#pragma once

#include <functional>
#include <vector>

#include "platform/engine/math/Color.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/GameObject.h"

namespace Engine {
class Animator;
namespace Render {
class LineRenderer;
class ParticleSystem;
class TrailRenderer;
} // namespace Render
} // namespace Engine

namespace Kestrune {

class Effect;

// A temporary override of every particle system of an effect tree, with the recorded values restored later.
class EffectChange : public Engine::Component {
public:
    Effect* owner = nullptr;
    bool isOriginal = true;

    void GetOwnerAllItems();
    void Execute(const void* args);
    void RevertOriginal();

    std::vector<Engine::Render::ParticleSystem*> items;

protected:
    // Records the current values of `items`.
    virtual void OnAfterGetOwnerAllItems() {}
    virtual void OnExecute(const void* args) = 0;
    virtual void OnRevertOriginal() = 0;
};

class EffectChange_ParticleSystem_StartSpeed final : public EffectChange {
public:
    using Argument = float;
    std::vector<float> original_startSpeed;

protected:
    void OnAfterGetOwnerAllItems() override;
    void OnExecute(const void* args) override;
    void OnRevertOriginal() override;
};

class EffectChange_ParticleSystem_ColorOverLifetime final : public EffectChange {
public:
    using Argument = Engine::Color;
    std::vector<bool> original_enabled;
    std::vector<std::pair<Engine::Color, Engine::Color>> original_color;

protected:
    void OnAfterGetOwnerAllItems() override;
    void OnExecute(const void* args) override;
    void OnRevertOriginal() override;
};

// The player at the root of an effect template (and of sub-effects inside it): gathers the particle systems,
// trails, lines and animators of its part of the tree, and plays, stops, pauses and re-speeds the tree of
// nested effects together, with a delay, a duration after which it stops itself, and what happens then.
class Effect : public Engine::Component {
public:
    enum class EffectState { None = 0, Waiting = 1, Playing = 2, Hanging = 3 };
    enum class EffectStopType { Custom = 0, Hide = 1, Destroy = 2 };
    ~Effect() override { DropClockSlot(); }

    // A parameterless event with listeners.
    class EffectEvent {
    public:
        void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
        void RemoveAllListeners() { listeners_.clear(); }
        void Invoke() const {
            const auto copy = listeners_;
            for (const auto& l : copy) l();
        }
        size_t size() const { return listeners_.size(); }

    private:
        std::vector<std::function<void()>> listeners_;
    };

    void Play(float speedRatio, bool rePlay);
    void Stop(bool forceAll, bool completed);
    void Pause();
    void Resume();
    void Init(bool force);
    // The activation step: plays when playOnEnable and no parent effect drives it, else stops.
    void OnShowEnable();

    void SetResourceDefaultSpeed(float speed, bool recursively, bool force);
    void SetResourceSpeedRatio(float speed, bool alsoToTimeSpeed, bool force);
    void SetTimeSpeed(float speed, bool force);
    void CustomUpdateTime(float scaledDelta, float unscaledDelta);
    void CancelInnerPlayAwake(bool recursively);

    template <typename T>
    void ExecuteChange(typename T::Argument args) {
        T* change = FindChange<T>();
        if (!change) {
            change = gameObject()->AddComponent<T>();
            change->owner = this;
            changeElements.push_back(change);
            change->GetOwnerAllItems();
        }
        change->Execute(&args);
        for (Effect* child : childElements) child->ExecuteChange<T>(args);
    }
    template <typename T>
    void RevertChange() {
        if (T* change = FindChange<T>()) change->RevertOriginal();
        for (Effect* child : childElements) child->RevertChange<T>();
    }
    void UpdateChangeItems(bool recursively);
    void AddChange(EffectChange* item);
    void RemoveChange(EffectChange* item);
    // Fills a change component's items with this effect's particle systems.
    void GetOwnerAllItems(EffectChange& change) const;

    bool playOnEnable() const { return m_playOnEnable; }
    void setPlayOnEnable(bool v) { m_playOnEnable = v; }
    bool playByParent() const { return m_playByParent; }
    void setPlayByParent(bool v) { m_playByParent = v; }
    bool stopByParent() const { return m_stopByParent; }
    void setStopByParent(bool v) { m_stopByParent = v; }
    EffectStopType stopType() const { return m_stopType; }
    void setStopType(EffectStopType v) { m_stopType = v; }
    float delayTime() const { return m_delayTime; }
    void setDelayTime(float v) { m_delayTime = v < 0.0f ? 0.0f : v; }
    float duration() const { return m_duration; }
    void setDuration(float v) {
        m_duration = v;
        RefreshClock();
    }
    bool useTimeScale() const { return m_useTimeScale; }
    void setUseTimeScale(bool v) {
        m_useTimeScale = v;
        RefreshClock();
    }
    bool updateTimeBySelf() const { return m_updateTimeBySelf; }
    void setUpdateTimeBySelf(bool v) {
        m_updateTimeBySelf = v;
        RefreshClock();
    }
    float resourceDefaultSpeed() const { return m_resourceDefaultSpeed; }
    float resourceSpeedRatio() const { return m_resourceSpeedRatio; }
    float timeSpeed() const { return m_timeSpeed; }

    EffectState state() const { return state_; }
    bool isPausing() const { return isPausing_; }
    float runedTime() const;
    float waitedTime() const;
    float playedTime() const;
    float hangedTime() const;
    const std::vector<Effect*>& children() const { return childElements; }
    Effect* parent() const { return parentElement; }

    void ApplyProperties(const nlohmann::json& properties) override;

protected:
    void Awake() override { Init(false); }
    void OnEnable() override {
        OnShowEnable();
        RefreshClock();
    }
    void OnDisable() override { LeaveClock(); }
    void Update() override;
    void OnDestroy() override;

private:
    template <typename T>
    T* FindChange() const {
        for (EffectChange* c : changeElements)
            if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    void Collect(Engine::GameObject& object, bool isRoot);
    void OnPlay();
    void OnStop(bool completed);
    void Advance(float scaledDelta, float unscaledDelta);
    // A self-driven effect that plays without an end only counts its time: it leaves the Update walk and its
    // time is counted with the others' in one packed list (the clock). Called after every change of what that
    // depends on; `countedThisFrame` when this frame's time is already in runedTime_.
    void RefreshClock(bool countedThisFrame = false);
    void LeaveClock();
    // Off the clock's list, its time kept (also for an effect freed without its callbacks).
    void DropClockSlot();

    // What playing and stopping read, in the order of the cache lines from the component's first on: the
    // state and the settings, the tree and its parts, then the events.
    EffectState state_ = EffectState::None;
    int clockSlot_ = -1;
    int leftStopChildCount = 0;
    EffectStopType m_stopType = EffectStopType::Custom;
    float m_duration = -1.0f;

public:
    float playSpeed = 1.0f;

private:
    float m_resourceDefaultSpeed = 1.0f;
    float m_resourceSpeedRatio = 1.0f;
    bool isPausing_ = false;
    bool m_updateTimeBySelf = true;
    bool m_useTimeScale = true;
    bool m_playOnEnable = true;
    bool m_playByParent = true;
    bool m_stopByParent = true;
    bool m_inited = false;
    float m_delayTime = 0.0f;
    float m_timeSpeed = 1.0f;
    float runedTime_ = 0.0f; // while on the clock, the clock holds it
    Effect* parentElement = nullptr;
    std::vector<Effect*> childElements;
    std::vector<Engine::Render::ParticleSystem*> particleElements;
    std::vector<Engine::Render::TrailRenderer*> trailRendererElements;
    std::vector<Engine::Render::LineRenderer*> lineRendererElements;
    std::vector<Engine::Animator*> animatorElements;

public:
    EffectEvent onStart, onPlay, onStop, onEnd, onDestroy;

private:
    std::vector<EffectChange*> changeElements;
};

} // namespace Kestrune

/*
 * Plays, delays, pauses and stops a tree of effects made of particle systems, trails, lines and
 * animators. Init collects the elements, with each nested Effect keeping its own; Play leads from
 * None, through Waiting if there is a delay, to Playing, and Stop ends in None, or in Hanging
 * while counted children still run. Advance adds time and triggers the delayed start and the timed
 * end. An endless playing effect leaves its own Update for a shared list stepped by EffectClock,
 * so its time must be read through runedTime(). EffectChange components record element values,
 * override them and put them back.
 */
#include "battle/entities/effects/Effect.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/render/LineRenderer.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/scene/GameObject.h"

namespace Kestrune {

using Engine::Render::ParticleSystem;

namespace {

// The time of an effect on the clock, and the last frame whose time it holds.
struct CountedTime {
    // The live run time while the effect is listed; its own runedTime_ is out of date until
    // DropClockSlot copies this back.
    float time;
    float speed;
    bool scaled;
    int64_t countedFrame;
    // Points into the effect itself, so the entry must be gone before the effect's memory is.
    int* slot; // the effect's index into the list
};

std::vector<CountedTime>& Counted() {
    static std::vector<CountedTime> counted;
    return counted;
}

// Adds each frame's time to every effect on the clock, in the world's Update walk as their own Updates did.
class EffectClock final : public Engine::Component {
public:
    // Also when freed without its callbacks (a world dropped whole).
    ~EffectClock() override { Forget(); }
    static void Ensure() {
        if (instance) return;
        Engine::GameObject* object = Engine::GameObject::Create("EffectClock");
        Engine::GameObject::DontDestroyOnLoad(object);
        instance = object->AddComponent<EffectClock>();
    }

protected:
    void Update() override {
        const int64_t frame = Engine::Time::frameCount();
        const float scaled = Engine::Time::deltaTime();
        const float unscaled = Engine::Time::unscaledDeltaTime();
        for (CountedTime& c : Counted()) {
            // An effect that joined from its own Update has already added this frame and must not
            // get it twice.
            if (c.countedFrame >= frame) continue;
            c.time += c.speed * (c.scaled ? scaled : unscaled);
            c.countedFrame = frame;
        }
    }
    void OnDestroy() override { Forget(); }

private:
    void Forget() {
        if (instance == this) instance = nullptr;
    }

    inline static EffectClock* instance = nullptr;
};

} // namespace

// ---- change components ----

void EffectChange::GetOwnerAllItems() {
    // What the items hold now becomes the original, so after an Execute call RevertOriginal first,
    // or the changed values are recorded.
    isOriginal = true;
    items.clear();
    if (owner) owner->GetOwnerAllItems(*this);
    OnAfterGetOwnerAllItems();
}

// The type behind args depends on the subclass: a float for start speed, a Color for colour over
// lifetime; neither accepts null.
void EffectChange::Execute(const void* args) {
    isOriginal = false;
    OnExecute(args);
}

void EffectChange::RevertOriginal() {
    if (isOriginal) return;
    isOriginal = true;
    OnRevertOriginal();
}

void EffectChange_ParticleSystem_StartSpeed::OnAfterGetOwnerAllItems() {
    original_startSpeed.clear();
    // A null item still gets a value, which keeps both lists on the same index.
    for (ParticleSystem* p : items) original_startSpeed.push_back(p ? p->main.startSpeed : 0.0f);
}

void EffectChange_ParticleSystem_StartSpeed::OnExecute(const void* args) {
    const float speed = *static_cast<const float*>(args);
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (*it) (*it)->main.startSpeed = speed;
}

void EffectChange_ParticleSystem_StartSpeed::OnRevertOriginal() {
    // Counts down without wrapping below zero; the size check skips items added after the
    // originals were recorded.
    for (size_t i = items.size(); i-- > 0;)
        if (items[i] && i < original_startSpeed.size()) items[i]->main.startSpeed = original_startSpeed[i];
}

void EffectChange_ParticleSystem_ColorOverLifetime::OnAfterGetOwnerAllItems() {
    original_enabled.clear();
    original_color.clear();
    for (ParticleSystem* p : items) {
        original_enabled.push_back(p && p->colorOverLifetime.enabled);
        original_color.emplace_back(p ? p->colorOverLifetime.start : Engine::Color::white(),
                                    p ? p->colorOverLifetime.end : Engine::Color::white());
    }
}

void EffectChange_ParticleSystem_ColorOverLifetime::OnExecute(const void* args) {
    const Engine::Color color = *static_cast<const Engine::Color*>(args);
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (!*it) continue;
        (*it)->colorOverLifetime.enabled = true;
        (*it)->colorOverLifetime.start = (*it)->colorOverLifetime.end = color;
    }
}

void EffectChange_ParticleSystem_ColorOverLifetime::OnRevertOriginal() {
    for (size_t i = items.size(); i-- > 0;) {
        if (!items[i] || i >= original_enabled.size()) continue;
        // Execute forces the module on, so its enabled flag is restored with the colours.
        items[i]->colorOverLifetime.enabled = original_enabled[i];
        items[i]->colorOverLifetime.start = original_color[i].first;
        items[i]->colorOverLifetime.end = original_color[i].second;
    }
}

// ---- the player ----

void Effect::Init(bool force) {
    if (m_inited && !force) return;
    m_inited = true;
    particleElements.clear();
    trailRendererElements.clear();
    lineRendererElements.clear();
    animatorElements.clear();
    changeElements.clear();
    childElements.clear();
    parentElement = nullptr;
    Collect(*gameObject(), true);
}

void Effect::Collect(Engine::GameObject& object, bool isRoot) {
    if (!isRoot) {
        if (Effect* nested = object.GetComponent<Effect>()) {
            nested->Init(true);
            // Init clears parentElement, so the link to this effect is set after it.
            nested->parentElement = this;
            childElements.push_back(nested);
            // The nested effect has collected its own subtree; going on would list those elements
            // twice.
            return;
        }
    }
    if (auto* p = object.GetComponent<ParticleSystem>()) particleElements.push_back(p);
    if (auto* t = object.GetComponent<Engine::Render::TrailRenderer>()) trailRendererElements.push_back(t);
    if (auto* l = object.GetComponent<Engine::Render::LineRenderer>()) lineRendererElements.push_back(l);
    if (auto* a = object.GetComponent<Engine::Animator>()) animatorElements.push_back(a);
    if (auto* c = object.GetComponent<EffectChange>()) {
        c->owner = this;
        changeElements.push_back(c);
    }
    Engine::Transform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i) Collect(*t.GetChild(i)->gameObject(), false);
}

void Effect::OnShowEnable() {
    if (parentElement && m_playByParent) return;
    if (m_playOnEnable) Play(m_resourceSpeedRatio, true);
    else Stop(false, false);
}

void Effect::Play(float speedRatio, bool rePlay) {
    if (state_ != EffectState::None && !rePlay) return;
    // A replay ends the old run first, with its onStop; this also takes the effect off the shared
    // clock, so runedTime_ below is the live field.
    Stop(false, false);
    onStart.Invoke();
    // The stop may have hidden the object through EffectStopType::Hide.
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
    runedTime_ = 0.0f;
    m_resourceSpeedRatio = speedRatio;
    playSpeed = m_resourceDefaultSpeed * speedRatio;
    // Starts at the number of children and drops as they stop; Stop compares it with 0 to choose
    // between ending and hanging.
    leftStopChildCount = static_cast<int>(childElements.size());
    // While Waiting only the time runs; Advance calls OnPlay once the delay is over. Children
    // played below start now, on their own delays.
    if (m_delayTime > 0.0f) state_ = EffectState::Waiting;
    else OnPlay();
    for (Effect* child : childElements)
        if (child && child->m_playByParent) child->Play(speedRatio, true);
    RefreshClock();
}

void Effect::OnPlay() {
    state_ = EffectState::Playing;
    for (ParticleSystem* p : particleElements) {
        if (!p) continue;
        p->main.useUnscaledTime = !m_useTimeScale;
        if (p->main.simulationSpeed != playSpeed) p->main.simulationSpeed = playSpeed;
        p->Play(false);
    }
    for (auto* t : trailRendererElements) {
        if (!t) continue;
        // Drops points left from the last run, which would draw a streak from the old position.
        t->Clear();
        t->emitting = true;
    }
    for (auto* l : lineRendererElements)
        if (l) l->setEnabled(true);
    for (Engine::Animator* a : animatorElements) {
        if (!a) continue;
        a->updateMode = m_useTimeScale ? Engine::AnimatorUpdateMode::Normal : Engine::AnimatorUpdateMode::UnscaledTime;
        if (a->speed != playSpeed) a->speed = playSpeed;
        a->setEnabled(true);
        // Restarts the current state of the first layer that has one, from time 0; the break
        // leaves later layers as they are.
        for (int layer = 0; layer < a->layerCount(); ++layer) {
            const int hash = a->GetCurrentAnimatorStateInfo(layer).fullPathHash;
            if (hash != 0 && a->HasState(layer, hash)) {
                a->Play(hash, layer, 0.0f);
                break;
            }
        }
    }
    onPlay.Invoke();
}

void Effect::Stop(bool forceAll, bool completed) {
    if (state_ == EffectState::None && !forceAll) return;
    if (parentElement) parentElement->leftStopChildCount = std::max(0, parentElement->leftStopChildCount - 1);
    for (Effect* child : childElements) {
        if (!child) continue;
        if (forceAll) child->Stop(true, false);
        else if (child->m_stopByParent) child->Stop(false, false);
    }
    for (ParticleSystem* p : particleElements)
        if (p) p->Stop(false, true);
    for (auto* t : trailRendererElements)
        if (t) t->emitting = false;
    for (auto* l : lineRendererElements)
        if (l) l->setEnabled(false);
    for (Engine::Animator* a : animatorElements)
        if (a) a->setEnabled(false);
    // With two running children, one of them without m_stopByParent, the count goes from 2 to 1
    // and this effect hangs. When that child stops later, the count reaches 0 and the check below,
    // run in the child's Stop, ends the parent.
    if (leftStopChildCount <= 0) OnStop(completed);
    else state_ = EffectState::Hanging;
    if (parentElement && parentElement->state_ == EffectState::Hanging && parentElement->leftStopChildCount <= 0)
        parentElement->OnStop(completed);
    RefreshClock();
}

void Effect::OnStop(bool completed) {
    isPausing_ = false;
    state_ = EffectState::None;
    onStop.Invoke();
    if (completed) onEnd.Invoke();
    switch (m_stopType) {
    case EffectStopType::Destroy:
        // Only a root destroys its object; a child leaves that to its parent's tree.
        if (!parentElement) Engine::GameObject::Destroy(gameObject());
        break;
    case EffectStopType::Hide:
        if (gameObject()->activeSelf()) gameObject()->SetActive(false);
        break;
    case EffectStopType::Custom: break;
    }
}

void Effect::Pause() {
    if (state_ == EffectState::None || isPausing_) return;
    isPausing_ = true;
    for (Effect* child : childElements)
        if (child) child->Pause();
    // While Waiting or Hanging this effect's own elements are not playing, so the flag that
    // Advance checks is enough.
    if (state_ != EffectState::Playing) return;
    for (ParticleSystem* p : particleElements)
        if (p) p->Pause(false);
    for (auto* t : trailRendererElements)
        if (t) t->emitting = false;
    for (Engine::Animator* a : animatorElements)
        if (a) a->speed = 0.0f;
    // Leaves the shared clock, which would otherwise go on counting through the pause.
    RefreshClock();
}

void Effect::Resume() {
    if (state_ == EffectState::None || !isPausing_) return;
    isPausing_ = false;
    if (state_ == EffectState::Playing) {
        for (ParticleSystem* p : particleElements)
            if (p) p->Play(false);
        for (auto* t : trailRendererElements)
            if (t) t->emitting = true;
        for (Engine::Animator* a : animatorElements)
            if (a) a->speed = m_resourceSpeedRatio * m_resourceDefaultSpeed;
    }
    for (Effect* child : childElements)
        if (child) child->Resume();
    RefreshClock();
}

float Effect::runedTime() const { return clockSlot_ >= 0 ? Counted()[static_cast<size_t>(clockSlot_)].time : runedTime_; }

float Effect::waitedTime() const { return state_ == EffectState::None ? 0.0f : std::min(runedTime(), m_delayTime); }

float Effect::playedTime() const {
    if (state_ == EffectState::None || state_ == EffectState::Waiting) return 0.0f;
    return runedTime() - m_delayTime;
}

float Effect::hangedTime() const {
    return state_ == EffectState::Hanging ? runedTime() - m_duration - m_delayTime : 0.0f;
}

void Effect::Update() {
    if (!m_updateTimeBySelf) return;
    Advance(Engine::Time::deltaTime(), Engine::Time::unscaledDeltaTime());
    // Advance may have just started an endless effect; true tells the clock that this frame is
    // already in its time.
    RefreshClock(true);
}

void Effect::RefreshClock(bool countedThisFrame) {
    // Waiting needs the delay check and a duration of 0 or more needs the end check, so only an
    // endless effect in Playing can leave the stepping to the clock.
    const bool onlyCounts = m_updateTimeBySelf && state_ == EffectState::Playing && !isPausing_ &&
                            m_duration < 0.0f && isActiveAndEnabled();
    if (!onlyCounts) {
        LeaveClock();
    } else if (clockSlot_ >= 0) {
        CountedTime& c = Counted()[static_cast<size_t>(clockSlot_)];
        c.speed = m_timeSpeed;
        c.scaled = m_useTimeScale;
    } else {
        EffectClock::Ensure();
        const int64_t frame = Engine::Time::frameCount();
        clockSlot_ = static_cast<int>(Counted().size());
        // frame - 1 lets the clock add the current frame if it has yet to run in it; frame itself
        // makes it start with the next.
        Counted().push_back({runedTime_, m_timeSpeed, m_useTimeScale, countedThisFrame ? frame : frame - 1, &clockSlot_});
    }
    // Without its own clock or on the shared one, its Update has nothing to do.
    setUpdatePaused(!m_updateTimeBySelf || clockSlot_ >= 0);
}

void Effect::LeaveClock() {
    if (clockSlot_ < 0) return;
    DropClockSlot();
    setUpdatePaused(!m_updateTimeBySelf);
}

void Effect::DropClockSlot() {
    if (clockSlot_ < 0) return;
    std::vector<CountedTime>& counted = Counted();
    const auto at = static_cast<size_t>(clockSlot_);
    // Read back before the entry is overwritten, or the time spent on the clock is lost.
    runedTime_ = counted[at].time;
    // The last entry fills the gap and its effect learns the new index: with 4 entries, when index
    // 1 leaves, entry 3 moves to 1 and its effect's clockSlot_ becomes 1.
    counted[at] = counted.back();
    *counted[at].slot = clockSlot_;
    counted.pop_back();
    // After the move, because an effect holding the last entry has just had its own index written
    // again.
    clockSlot_ = -1;
}

void Effect::CustomUpdateTime(float scaledDelta, float unscaledDelta) {
    if (state_ == EffectState::None || isPausing_) return;
    if (m_updateTimeBySelf) {
        Engine::Log::ErrorF("<Effect>: 已设置为自动驱动，请勿手动调用 ({0})", gameObject()->name());
        return;
    }
    Advance(scaledDelta, unscaledDelta);
}

void Effect::Advance(float scaledDelta, float unscaledDelta) {
    if (state_ == EffectState::None || isPausing_) return;
    // Runs on while Hanging too, which hangedTime relies on.
    runedTime_ += m_timeSpeed * (m_useTimeScale ? scaledDelta : unscaledDelta);
    // With delay 0.5 and duration 2 the end comes at 2.5. One call takes at most one of these
    // branches, so a long step past both limits starts the effect now and stops it on the next
    // call.
    if (state_ == EffectState::Playing && m_duration >= 0.0f && runedTime_ >= m_duration + m_delayTime)
        Stop(false, true);
    else if (state_ == EffectState::Waiting && runedTime_ >= m_delayTime)
        OnPlay();
}

void Effect::SetResourceDefaultSpeed(float speed, bool recursively, bool force) {
    // An unchanged value returns before the children are visited, and force is not passed down to
    // them.
    if (speed == m_resourceDefaultSpeed && !force) return;
    m_resourceDefaultSpeed = speed;
    // Only stored here: particle systems take it at the next OnPlay, animators there or on Resume.
    playSpeed = m_resourceSpeedRatio * speed;
    if (recursively)
        for (Effect* child : childElements)
            if (child) child->SetResourceDefaultSpeed(speed, true, false);
}

void Effect::SetResourceSpeedRatio(float speed, bool alsoToTimeSpeed, bool force) {
    if (speed == m_resourceSpeedRatio && !force) return;
    m_resourceSpeedRatio = speed;
    playSpeed = m_resourceDefaultSpeed * speed;
    for (Effect* child : childElements)
        if (child) child->SetResourceSpeedRatio(speed, alsoToTimeSpeed, false);
    if (alsoToTimeSpeed) SetTimeSpeed(speed, false);
}

void Effect::SetTimeSpeed(float speed, bool force) {
    if (speed == m_timeSpeed && !force) return;
    m_timeSpeed = speed;
    // Passes the new speed to the clock entry; time already counted keeps the old one.
    RefreshClock();
    for (Effect* child : childElements)
        if (child) child->SetTimeSpeed(speed, false);
}

void Effect::CancelInnerPlayAwake(bool recursively) {
    for (ParticleSystem* p : particleElements)
        if (p) p->main.playOnAwake = false;
    for (auto* t : trailRendererElements)
        if (t) t->emitting = false;
    for (auto* l : lineRendererElements)
        if (l) l->setEnabled(false);
    for (Engine::Animator* a : animatorElements)
        if (a) a->setEnabled(false);
    if (recursively)
        for (Effect* child : childElements)
            if (child) child->CancelInnerPlayAwake(true);
}

void Effect::UpdateChangeItems(bool recursively) {
    for (EffectChange* c : changeElements)
        if (c) c->GetOwnerAllItems();
    if (recursively)
        for (Effect* child : childElements)
            if (child) child->UpdateChangeItems(true);
}

void Effect::AddChange(EffectChange* item) {
    if (item && std::find(changeElements.begin(), changeElements.end(), item) == changeElements.end())
        changeElements.push_back(item);
}

void Effect::RemoveChange(EffectChange* item) { std::erase(changeElements, item); }

void Effect::GetOwnerAllItems(EffectChange& change) const {
    change.items.insert(change.items.end(), particleElements.begin(), particleElements.end());
}

void Effect::OnDestroy() {
    // First, since the clock entry points at this object's clockSlot_.
    LeaveClock();
    onDestroy.Invoke();
    onStart.RemoveAllListeners();
    onPlay.RemoveAllListeners();
    onEnd.RemoveAllListeners();
    onDestroy.RemoveAllListeners();
}

void Effect::ApplyProperties(const nlohmann::json& p) {
    // A missing key keeps the current value; a key of the wrong type makes value() throw.
    m_playOnEnable = p.value("playOnEnable", m_playOnEnable);
    m_playByParent = p.value("playByParent", m_playByParent);
    m_stopByParent = p.value("stopByParent", m_stopByParent);
    m_stopType = static_cast<EffectStopType>(p.value("stopType", static_cast<int>(m_stopType)));
    m_resourceDefaultSpeed = p.value("resourceDefaultSpeed", m_resourceDefaultSpeed);
    setDelayTime(p.value("delayTime", m_delayTime));
    m_duration = p.value("duration", m_duration);
    m_useTimeScale = p.value("useTimeScale", m_useTimeScale);
    m_updateTimeBySelf = p.value("updateTimeBySelf", m_updateTimeBySelf);
    // Duration, time scale and self-update decide whether and how the effect is counted on the
    // clock, and they may just have changed.
    RefreshClock();
}

} // namespace Kestrune

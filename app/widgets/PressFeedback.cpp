/*
 * Scales a pressed control along an animation curve, plays its click sound, tells clicks from
 * double clicks and long holds, and closes a form by its id. A feedback component's Start finds
 * its control and calls Hook, whose listeners store the time and direction of the last press or
 * release. Update reads that state every frame and turns the elapsed time into a scale. The press
 * trigger works apart from this: pointer down resets its flags, Update and pointer up narrow them,
 * and the pointer click that follows decides what to report.
 */
#include "app/widgets/PressFeedback.h"

#include "app/ui/UGuiForm.h"
#include "app/ui/UIExtension.h"
#include "app/Game.h"
#include "app/sound/SoundManager.h"
#include "app/utility/TransformSearch.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/UIActions.h"
#include "platform/engine/ui/UIProperties.h"
#include "platform/framework/ui/UIComponent.h"

namespace Kestrune {

void PressFeedback::ApplyProperties(const nlohmann::json& p) {
    Engine::UI::Read(p, "soundId", m_SoundID);
    Engine::UI::ReadCurve(p, "downScaleCurve", DownScaleCurve);
    Engine::UI::ReadCurve(p, "upScaleCurve", UpScaleCurve);
}

// Both listeners capture this component, and they restart the curve time on every press and
// release. Each call adds another listener component, so Start calls it once.
void PressFeedback::Hook() {
    _mExtensionListener = gameObject()->AddComponent<BtnExtensionListener>();
    _mExtensionListener->OnBtnDown.AddListener([this] {
        curveStartTime = Now();
        IsButtonDown = true;
        pressedOnce_ = true;
    });
    _mExtensionListener->OnBtnUp.AddListener([this] {
        curveStartTime = Now();
        IsButtonDown = false;
    });
}

void PressFeedback::Update() {
    // A control that can't be used keeps its last scale, even halfway through a curve. Without a
    // button or toggle, Interactable() is false and the scale is never touched.
    if (!Interactable()) return;
    const Engine::AnimationCurve& curve = IsButtonDown ? DownScaleCurve : UpScaleCurve;
    // With the default curves, a press held for 0.1 s reaches 0.93, and 0.2 s after the release
    // the scale is back at 1.
    float s = pressedOnce_ ? curve.Evaluate(static_cast<float>(Now() - curveStartTime)) : curve.Evaluate(curve.length());
    gameObject()->transform().setLocalScale({s, s, s});
}

void BtnExtension::Start() {
    m_button = gameObject()->GetComponent<Engine::UI::Button>();
    Hook();
    if (m_button)
        m_button->onClick.AddListener([this] {
            if (Game::Sound) SoundManager::PlaySound(*Game::Sound, m_SoundID);
        });
}

double BtnExtension::Now() const { return Engine::Time::realtimeSinceStartup(); }
bool BtnExtension::Interactable() const { return m_button && m_button->interactable(); }

void ToggleExtension::Start() {
    m_Toggle = gameObject()->GetComponent<Engine::UI::Toggle>();
    Hook();
    if (m_Toggle)
        m_Toggle->onValueChanged.AddListener([this](bool on) {
            if (on && Game::Sound) SoundManager::PlaySound(*Game::Sound, m_SoundID);
        });
}

double ToggleExtension::Now() const { return Engine::Time::time(); }
bool ToggleExtension::Interactable() const { return m_Toggle && m_Toggle->interactable(); }

void LongPressOrClickEventTrigger::OnPointerDown(Engine::UI::PointerEventData&) {
    timePressStarted = Engine::Time::time();
    isPointerDown = true;
    longPressTriggered = false;
    isClick = true;
    // Runs on the press itself, without waiting for durationThreshold, which governs just the flag
    // that suppresses the click.
    onLongPress.Invoke();
}

void LongPressOrClickEventTrigger::Update() {
    if (!isPointerDown || longPressTriggered) return;
    if (Engine::Time::time() - timePressStarted > durationThreshold) {
        longPressTriggered = true;
        Engine::Log::Error("longPressTriggered");
    }
}

void LongPressOrClickEventTrigger::OnPointerUp(Engine::UI::PointerEventData&) {
    isPointerDown = false;
    // This limit is separate from durationThreshold: with the default 0.5, a press of 0.3 s is no
    // click although longPressTriggered stays false.
    if (Engine::Time::time() - timePressStarted > 0.2) isClick = false;
    OnDisLongPress.Invoke();
}

void LongPressOrClickEventTrigger::OnPointerClick(Engine::UI::PointerEventData&) {
    if (longPressTriggered || !isClick) return;
    double now = Engine::Time::time();
    // Zero means that no earlier click is waiting. With the default 0.2, clicks at 1.00 s and 1.15
    // s give onClick, then onDoubleClick; the reset to zero makes a third click count as a first
    // one again.
    if (timeOnDoubleClickDuring != 0.0 && now - timeOnDoubleClickDuring < timeOnClickDuring) {
        onDoubleClick.Invoke();
        timeOnDoubleClickDuring = 0.0;
    } else {
        timeOnDoubleClickDuring = now;
        onClick.Invoke();
        isClick = false;
    }
}

void LongPressOrClickEventTrigger::ApplyProperties(const nlohmann::json& p) {
    Engine::UI::Read(p, "durationThreshold", durationThreshold);
    Engine::UI::Read(p, "timeOnClickDuring", timeOnClickDuring);
    Engine::UI::UIActions::Bind(p, "onLongPress", *gameObject(), onLongPress);
    Engine::UI::UIActions::Bind(p, "onDisLongPress", *gameObject(), OnDisLongPress);
    Engine::UI::UIActions::Bind(p, "onClick", *gameObject(), onClick);
    Engine::UI::UIActions::Bind(p, "onDoubleClick", *gameObject(), onDoubleClick);
}

void CloseUIForm::CloseCurrentUI() {
    Framework::UIComponent* ui = UIExtension::Manager();
    if (!ui) return;
    if (UGuiForm* form = UIExtension::GetUIForm(*ui, uIFormId)) UIExtension::CloseUIForm(*ui, *form);
}

void CloseUIForm::AniOver() {
    if (Engine::Transform* t = GetTransformInChild(&gameObject()->transform(), "Confirm_Button")) t->gameObject()->SetActive(true);
}

void CloseUIForm::ApplyProperties(const nlohmann::json& p) { Engine::UI::Read(p, "uIFormId", uIFormId); }

} // namespace Kestrune

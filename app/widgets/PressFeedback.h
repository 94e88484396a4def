#pragma once

#include "platform/engine/animation/AnimationCurve.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/ui/PointerEvents.h"
#include "platform/engine/ui/UIEvent.h"

namespace Engine::UI {
class Button;
class Toggle;
}

namespace Kestrune {

// Pointer down and up of its object, for the press feedback components.
class BtnExtensionListener final : public Engine::Component, public Engine::UI::IPointerDownHandler, public Engine::UI::IPointerUpHandler {
public:
    Engine::UI::UIEvent<> OnBtnDown;
    Engine::UI::UIEvent<> OnBtnUp;

    void OnPointerDown(Engine::UI::PointerEventData&) override { OnBtnDown.Invoke(); }
    void OnPointerUp(Engine::UI::PointerEventData&) override { OnBtnUp.Invoke(); }
};

// The squash and bounce of a pressed control and its click sound. The scale follows the down curve while
// pressed and the up curve after the release, from the moment of the press or release.
class PressFeedback : public Engine::Component {
public:
    int m_SoundID = 1001;
    Engine::AnimationCurve DownScaleCurve{{0.0f, 1.0f}, {0.1f, 0.93f}};
    Engine::AnimationCurve UpScaleCurve{{0.0f, 0.93f}, {0.07f, 1.07f}, {0.2f, 1.0f}};

    bool isButtonDown() const { return IsButtonDown; }
    void ApplyProperties(const nlohmann::json& properties) override;

protected:
    // The clock of the curves.
    virtual double Now() const = 0;
    virtual bool Interactable() const = 0;
    void Hook();
    void Update() override;

    double curveStartTime = 0.0;
    bool IsButtonDown = false;
    bool pressedOnce_ = false; // before the first press the scale rests at the up curve's end
    BtnExtensionListener* _mExtensionListener = nullptr;
};

// Press feedback of a button, on real time (also while the game is paused).
class BtnExtension final : public PressFeedback {
protected:
    void Start() override;
    double Now() const override;
    bool Interactable() const override;

private:
    Engine::UI::Button* m_button = nullptr;
};

// Press feedback of a toggle, on game time; the sound plays only when it switches on.
class ToggleExtension final : public PressFeedback {
protected:
    void Start() override;
    double Now() const override;
    bool Interactable() const override;

private:
    Engine::UI::Toggle* m_Toggle = nullptr;
};

// Tells a press (reported at its start and end) from a click and a double click, on game time.
class LongPressOrClickEventTrigger final : public Engine::Component,
                                           public Engine::UI::IPointerDownHandler,
                                           public Engine::UI::IPointerUpHandler,
                                           public Engine::UI::IPointerClickHandler {
public:
    float durationThreshold = 0.5f;
    float timeOnClickDuring = 0.2f;
    Engine::UI::UIEvent<> onLongPress;
    Engine::UI::UIEvent<> OnDisLongPress;
    Engine::UI::UIEvent<> onClick;
    Engine::UI::UIEvent<> onDoubleClick;

    bool longPressTriggeredNow() const { return longPressTriggered; }
    void OnPointerDown(Engine::UI::PointerEventData& e) override;
    void OnPointerUp(Engine::UI::PointerEventData& e) override;
    void OnPointerClick(Engine::UI::PointerEventData& e) override;
    void ApplyProperties(const nlohmann::json& properties) override;

protected:
    void Update() override;

private:
    bool isPointerDown = false;
    bool longPressTriggered = false;
    bool isClick = false;
    double timePressStarted = 0.0;
    double timeOnDoubleClickDuring = 0.0;
};

// Closes the open form of its id (bound to a button's click in the template).
class CloseUIForm final : public Engine::Component {
public:
    int uIFormId = 0;

    void CloseCurrentUI();
    // Shows the descendant "Confirm_Button" (bound to the end of an opening animation).
    void AniOver();
    void ApplyProperties(const nlohmann::json& properties) override;
};

} // namespace Kestrune

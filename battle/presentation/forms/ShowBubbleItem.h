#pragma once

#include <string>

#include "platform/engine/scene/Component.h"

namespace Engine {
class Animator;
}
namespace Engine::UI {
class Image;
class Text;
class Toggle;
}

namespace Kestrune {

// A toggle that shows a bubble of information while it is on. Every shown bubble is announced with
// OnBubbleShowEventArgs, so that the form keeps one bubble open; a click shows it for 5 seconds of game time.
class ShowBubbleItem : public Engine::Component {
public:
    // Toggle handler: turning off hides a visible bubble.
    void OnValueChanged(bool isOn);
    void OnClick();
    void ShowBubble();
    void HideBubble();
    bool bubbleShown() const;

protected:
    void Awake() override;
    void Update() override;
    // The children, found by name on first use (the template builds them after the component).
    virtual void BindNodes();

    Engine::GameObject* mImage_Bubble_BG = nullptr;
    Engine::UI::Toggle* mToggle = nullptr;

private:
    void Announce();

    float hideLeft_ = 0.0f; // seconds until the pending auto-hide, 0 when none
    bool bound_ = false;
};

// The enemy information of the coming stage, with an open and a close animation.
class EnemyShowItem final : public ShowBubbleItem {
public:
    // "special text id|icon|description text id"; a special id of "0" shows no special text.
    void SetData(const std::string& tagInfo);
    // The template's own toggle handler: hides as the base does and plays the open or close animation.
    void OnEnemyToggle(bool isOn);

protected:
    void BindNodes() override;

private:
    Engine::UI::Text* mText_Special = nullptr;
    Engine::UI::Image* mButton_Enemy = nullptr;
    Engine::UI::Text* mText_Enemy_Des = nullptr;
    Engine::Animator* mAnimator = nullptr;
};

// One tarot card in a bubble.
class TarotShowItem final : public ShowBubbleItem {
public:
    void SetData(int tarotId);

protected:
    void BindNodes() override;

private:
    Engine::UI::Image* mImage_Tarot = nullptr;
    Engine::UI::Text* mText_Tarot_Des = nullptr;
    Engine::UI::Text* mText_Tarot_Name = nullptr;
};

} // namespace Kestrune

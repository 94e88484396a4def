#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/ui/UGuiForm.h"
#include "platform/engine/ui/PointerEvents.h"

namespace Kestrune {

// What the fight hands the story form: run once the last page has been left, and when the form closes.
struct NewStoryArgs {
    std::function<void()> tutorialCallBack;
    std::function<void()> closeCallBack;
};

// The opening story of the very first play: pages of a picture fading in and a text typed out, advanced by taps.
class NewStoryForm final : public UGuiForm, public Engine::UI::IPointerClickHandler {
public:
    enum State { Typing = 0, PageComplete = 1, WaitTap = 2, Leaving = 3, FadingOut = 4, Finished = 5, Idle = 6 };
    static constexpr float kCharSeconds = 0.03f, kCommaSeconds = 0.3f, kFadeSeconds = 0.5f, kCloseSeconds = 2.67f;

    void OnPointerClick(Engine::UI::PointerEventData& e) override;
    void DoNext();
    // The fight controller hands its callbacks to the open form.
    void SetArgs(NewStoryArgs args) { args_ = std::move(args); }
    int state() const { return state_; }
    int currentPos() const { return currentPos_; }
    static NewStoryForm* Open();

protected:
    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    void StartPage();
    void TurnPage();
    void ShowText();

    std::vector<std::string> DesList;
    std::vector<std::string> IconList;
    int currentPos_ = 0;
    int state_ = Idle;
    size_t textIndex_ = 0;
    float textMoveTime_ = 0.0f;
    float stateTime_ = 0.0f;
    NewStoryArgs args_;
};

} // namespace Kestrune

#pragma once

#include "app/ui/LoadingScreen.h"
#include "app/ui/UGuiForm.h"

namespace Engine::UI {
class Slider;
class Text;
}

namespace Kestrune {

// The loading screen of scene changes: a bar and a percentage. Hiding runs the bar to full, fades the form
// out on real time and leaves it open but invisible, ready for the next change.
class LoadingForm final : public UGuiForm, public LoadingScreen {
public:
    static constexpr float kFillSeconds = 0.2f;
    static constexpr float kFadeSeconds = 1.0f;

    void SetProcess(float process) override;
    void HideLoading() override;
    float process() const { return process_; }

protected:
    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;

private:
    Engine::UI::Text* processText_ = nullptr;
    Engine::UI::Slider* loadingBar_ = nullptr;
    float process_ = 0.0f;
};

} // namespace Kestrune

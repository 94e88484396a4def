/*
 * Shows one loading fraction as both a bar and a percentage, and plays the closing animation as a
 * tween sequence. SetProcess is the single place where the fraction is written, so outside callers
 * and the closing fill keep bar and text in step. The sequence ends by hiding the form and
 * resetting fraction and opacity, and the next loading relies on that state.
 */
#include "meta/screens/rewards/LoadingForm.h"

#include <fmt/format.h>

#include "meta/screens/ScreenNodes.h"
#include "platform/engine/tween/Tween.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Scrollbar.h"
#include "platform/engine/ui/Text.h"

namespace Kestrune {

void LoadingForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    processText_ = Screens::NodeComponent<Engine::UI::Text>(gameObject(), "processText");
    loadingBar_ = Screens::NodeComponent<Engine::UI::Slider>(gameObject(), "Slider_LoadingBar");
}

void LoadingForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    SetProcess(0.0f);
}

void LoadingForm::SetProcess(float process) {
    process_ = process;
    // The fraction runs from 0 to 1: 0.256 reads "25.60%".
    Screens::SetText(processText_, fmt::format("{:.2f}%", process * 100.0f));
    if (loadingBar_) loadingBar_->SetValueWithoutNotify(process);
}

void LoadingForm::HideLoading() {
    using namespace Engine::Tweening;
    Engine::GameObject* self = gameObject();
    // Ends a closing sequence still running from an earlier call, found through the target set
    // below; otherwise two sequences would write the fraction and the alpha at once.
    DOKill(self);
    auto sequence = NewSequence();
    auto fill = To([this] { return process_; }, [this](float v) { SetProcess(v); }, 1.0f, kFillSeconds);
    sequence->Append(fill);
    if (Engine::UI::CanvasGroup* group = m_CanvasGroup) {
        sequence->Append(To([group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 0.0f, kFadeSeconds));
    } else {
        // Without a canvas group nothing can fade, but the pause keeps the total at 1.2 seconds
        // either way.
        sequence->AppendInterval(kFadeSeconds);
    }
    sequence->AppendCallback([this] {
        SetVisible(false);
        // Opacity comes back only after the form is invisible, so the full bar does not flash up
        // again.
        if (m_CanvasGroup) m_CanvasGroup->alpha = 1.0f;
        SetProcess(0.0f);
    });
    sequence->SetUpdate(true);
    sequence->SetTarget(self);
}

} // namespace Kestrune

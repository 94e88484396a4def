/*
 * Keeps a form's availability and visibility flags in step with its object: the open, close, pause
 * and resume steps all go through SetVisible, which ignores repeats and hands real changes to
 * InternalSetVisible.
 */
#include "platform/framework/ui/UIFormLogic.h"

#include "platform/engine/Log.h"
#include "platform/engine/scene/GameObject.h"

namespace Framework {

const std::string& UIFormLogic::Name() const { return gameObject()->name(); }

void UIFormLogic::SetVisible(bool visible) {
    if (!available_) {
        Engine::Log::WarningF("UI form '{}' is not available.", Name());
        return;
    }
    if (visible_ == visible) return;
    visible_ = visible;
    InternalSetVisible(visible);
}

void UIFormLogic::OnInit(const std::any&) { cachedTransform_ = &gameObject()->transform(); }

void UIFormLogic::OnOpen(const std::any&) {
    available_ = true;
    // Reset first so that SetVisible(true) sees a change and activates the object whatever the
    // flag held before.
    visible_ = false;
    SetVisible(true);
}

void UIFormLogic::OnClose(bool, const std::any&) {
    // Hide first: SetVisible refuses once available_ is false.
    SetVisible(false);
    available_ = false;
}

void UIFormLogic::OnPause() { SetVisible(false); }

void UIFormLogic::OnResume() { SetVisible(true); }

void UIFormLogic::InternalSetVisible(bool visible) { gameObject()->SetActive(visible); }

} // namespace Framework

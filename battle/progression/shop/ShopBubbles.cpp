/*
 * Switches a bubble's object on and off and keeps at most one countdown for it, with hideTimeId_
 * at 0 when none is pending. The object is held by plain pointer and not owned.
 */
#include "battle/progression/shop/ShopBubbles.h"

#include "platform/engine/scene/GameObject.h"

namespace Kestrune {

bool TimedBubble::IsShown() const { return bubble_ && bubble_->activeSelf(); }

void TimedBubble::Show(float seconds) {
    if (!bubble_) return;
    DropCountdown();
    bubble_->SetActive(true);
    hideTimeId_ = timers_.AddTimer(1, seconds, [this](float, int32_t) {
        hideTimeId_ = 0;
        if (bubble_) bubble_->SetActive(false);
    });
}

void TimedBubble::ShowUntilHidden() {
    if (!bubble_) return;
    DropCountdown();
    bubble_->SetActive(true);
}

void TimedBubble::Hide() {
    DropCountdown();
    if (IsShown()) bubble_->SetActive(false);
}

void TimedBubble::Advance(float dt) {
    // Time off screen does not count: a 5 s bubble whose panel closes after 2 s has 3 s left when
    // it reopens.
    if (bubble_ && bubble_->activeInHierarchy()) timers_.LogicUpdate(dt);
}

void TimedBubble::DropCountdown() {
    if (hideTimeId_ != 0) timers_.DelTimer(hideTimeId_);
    hideTimeId_ = 0;
}

void SingleBubble::OnShown(Engine::GameObject* bubble) {
    // Showing the same bubble again must not hide it, hence the comparison.
    if (shown_ && shown_ != bubble && shown_->activeSelf()) shown_->SetActive(false);
    shown_ = bubble;
}

} // namespace Kestrune

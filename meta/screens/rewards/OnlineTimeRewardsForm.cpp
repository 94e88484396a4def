/*
 * Connects the form's button to a rewarded advertisement and closes the form once a view has been
 * watched to the end.
 */
#include "meta/screens/rewards/OnlineTimeRewardsForm.h"

#include "meta/controllers/shop/AdvertisementUtils.h"
#include "meta/screens/ScreenNodes.h"
#include "platform/engine/scene/ObjectRef.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

namespace Kestrune {

void OnlineTimeRewardsForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    reward_icon = Screens::NodeComponent<Engine::UI::Image>(gameObject(), "reward_icon");
    reward_count = Screens::NodeComponent<Engine::UI::Text>(gameObject(), "reward_count");
}

void OnlineTimeRewardsForm::WatchVideo() {
    // The view may end after the form has gone.
    Engine::ObjectRef self = gameObject();
    // The callback holds an object reference instead of `this` and looks the form up again when
    // the view ends, so a form destroyed meanwhile is skipped.
    AdvertisementUtils::ShowNormal(AdsType::OnlineTime, [self](bool finished) {
        if (Engine::GameObject* form = self.get())
            if (auto* logic = form->GetComponent<OnlineTimeRewardsForm>()) logic->OnCloseWatch(finished);
    });
}

void OnlineTimeRewardsForm::OnCloseWatch(bool finished) {
    // An aborted view leaves the form open for another try, and a form that is no longer available
    // is not closed a second time.
    if (finished && Available()) Close();
}

} // namespace Kestrune

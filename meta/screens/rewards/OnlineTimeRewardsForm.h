#pragma once

#include "app/ui/UGuiForm.h"

namespace Engine::UI {
class Image;
class Text;
}

namespace Kestrune {

// The online-time advertisement: its button shows rewarded advertisement 6, and a view watched to the end
// closes the form. It grants nothing; nothing in the game opens it.
class OnlineTimeRewardsForm final : public UGuiForm {
public:
    void WatchVideo();
    void OnCloseWatch(bool finished);

protected:
    void OnInit(const std::any& userData) override;

private:
    Engine::UI::Image* reward_icon = nullptr;
    Engine::UI::Text* reward_count = nullptr;
};

} // namespace Kestrune

#include "meta/screens/ScreenServices.h"

#include "app/Game.h"
#include "app/ui/UIExtension.h"
#include "meta/controllers/MetaGame.h"

namespace Kestrune::Screens {

MissionQuestCtrl* Quests() {
    MetaGame* game = MetaGame::Current();
    return game ? &game->quests() : nullptr;
}

WeaponCtrl* Weapons() {
    MetaGame* game = MetaGame::Current();
    return game ? &game->weapons() : nullptr;
}

Framework::EventComponent* Events() { return Game::Event; }

Framework::UIComponent* UI() { return UIExtension::Manager(); }

} // namespace Kestrune::Screens

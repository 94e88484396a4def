/*
 * Gives screens access to the running game's controllers. The controller getters ask
 * MetaGame::Current() again on each call and return null while there is no game. Nothing is cached
 * here, so fetch a pointer when it is needed rather than keep it beyond that game.
 */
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

GamePlayTalentMgr* FightTalents() {
    MetaGame* game = MetaGame::Current();
    return game ? &game->fightTalents() : nullptr;
}

TalentCtrl* TalentPages() {
    MetaGame* game = MetaGame::Current();
    return game ? &game->talentPages() : nullptr;
}

TaiTanTalentCtrl* TitanTalents() {
    MetaGame* game = MetaGame::Current();
    return game ? &game->titanTalents() : nullptr;
}

EquipCtrl* Equipment() {
    MetaGame* game = MetaGame::Current();
    return game ? &game->equipment() : nullptr;
}

RedDotManger* RedDots() {
    MetaGame* game = MetaGame::Current();
    return game ? &game->redDots() : nullptr;
}

// Read from Game directly, so it does not depend on a current MetaGame.
Framework::EventComponent* Events() { return Game::Event; }

Framework::UIComponent* UI() { return UIExtension::Manager(); }

} // namespace Kestrune::Screens

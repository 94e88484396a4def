#pragma once

namespace Framework {
class EventComponent;
class UIComponent;
}

namespace Kestrune {

class EquipCtrl;
class GamePlayTalentMgr;
class MissionQuestCtrl;
class RedDotManger;
class TaiTanTalentCtrl;
class TalentCtrl;
class WeaponCtrl;

// What the screens reach of the running game: its controllers, events and UI manager. Each is null until
// the game has made it.
namespace Screens {

MissionQuestCtrl* Quests();
WeaponCtrl* Weapons();
GamePlayTalentMgr* FightTalents();
TalentCtrl* TalentPages();
TaiTanTalentCtrl* TitanTalents();
EquipCtrl* Equipment();
RedDotManger* RedDots();
Framework::EventComponent* Events();
Framework::UIComponent* UI();

} // namespace Screens
} // namespace Kestrune

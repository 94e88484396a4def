#pragma once

namespace Framework {
class EventComponent;
class UIComponent;
}

namespace Kestrune {

class MissionQuestCtrl;
class WeaponCtrl;

// What the screens reach of the running game: its controllers, events and UI manager. Each is null until
// the game has made it.
namespace Screens {

MissionQuestCtrl* Quests();
WeaponCtrl* Weapons();
Framework::EventComponent* Events();
Framework::UIComponent* UI();

} // namespace Screens
} // namespace Kestrune

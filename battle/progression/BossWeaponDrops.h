#pragma once

namespace Kestrune {

class FightGameController;
class RogueCtrl;

// A dying boss's weapon-drop card: `count` times one of the equipped weapons' named-weapon cards is drawn
// and the level-1 weapon of its gun group is handed out by that gun group's gun-drop card.
void DropWeaponCountBySkillBuff(FightGameController& fight, RogueCtrl& rogue, int count);
// Records the gun-drop card of the group's gun group as chosen and applies it.
void DropWeaponBySkillBuff(FightGameController& fight, RogueCtrl& rogue, int skillGroupId);

} // namespace Kestrune

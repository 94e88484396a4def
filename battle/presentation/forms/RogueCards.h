#pragma once

#include <string>
#include <vector>

namespace Kestrune {

class DataTable_SkillBuff;

// The card rules shared by the card pick form, the tarot form and the pause form.
namespace RogueCards {

const DataTable_SkillBuff* Row(int buffId);
// The localized description of a card at a level (the last one past the end), with its parameters: a bare
// text id adds that text, "1|x" adds x, other parts add nothing. A text that does not format is kept raw.
std::string DescribeText(const DataTable_SkillBuff& row, int level);
// The rogue level shown for a card: its level in the rogue levels, 0 when they do not hold it.
int ShownLevel(int buffId);
// Index of the frame for a quality (2 to 4) and card kind, -1 for the plain frame of other qualities.
int FrameIndex(int quality, bool weaponCard);
// The card's extra argument for the fight: for BuffType 17 one of `otherWeapons` drawn at random, -1 when
// there is none; Param1[2] for BuffType 22; otherwise -1.
int CardParam(const DataTable_SkillBuff& row, const std::vector<int>& otherWeapons);
// Takes a card: its buffs and skill events reach the hero and the fight applies it; only a card that applied
// enters the rogue history and the pick record. False (logged) when the card has no row.
bool TakeCard(int buffId, int param, int occasion, const std::vector<int>& shown);
// The level-1 skill group of a gun group (0 when none).
int SkillGroupOfGunGroup(int gunGroup);

} // namespace RogueCards

} // namespace Kestrune

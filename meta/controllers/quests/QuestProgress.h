#pragma once

#include <string>
#include <vector>

#include "data/save/records/PlayerQuestData.h"

namespace Kestrune {

// Progress of one quest against its target. A daily, weekly or seven-day quest counts only while unfinished
// and stops at its target; an achievement keeps counting across its tiers.
namespace QuestProgress {

void Add(QuestData& quest, int number, int target);
// Raises the progress to `number` (never lowers it).
void Set(QuestData& quest, int number, int target);
void Clear(QuestData& quest);
// 0 below the target and 1 at it (a whole-number quotient); 0 for a target of 0.
float Percent(const QuestData& quest, int target);

void Add(AchivementData& achievement, int number, int target);
// Sets the progress, which may go down; a finished or claimed tier stays so.
void Set(AchivementData& achievement, int number, int target);
float Percent(const AchivementData& achievement, int target);

// The points of a quest: the count of its first reward entry ("id:count").
int ScoreOf(const std::vector<std::string>& reward);

} // namespace QuestProgress
} // namespace Kestrune

/*
 * Moves the progress counter and state of quest records in place, and reads fractions and points
 * from them. The caller passes the target on each call, because nothing here looks one up. Reports
 * only ever turn an unfinished record into a finished one; the claimed state is tested against but
 * not set here.
 */
#include "meta/controllers/quests/QuestProgress.h"

#include <algorithm>
#include <charconv>

#include "meta/controllers/quests/QuestEnums.h"

namespace Kestrune::QuestProgress {
namespace {

constexpr int kFinished = static_cast<int>(QuestState::Finished);
constexpr int kUnFinished = static_cast<int>(QuestState::UnFinished);

// With a target of 10, a process of 8 plus a report of 5 gives 13, which is cut back to 10, so a
// finished quest reads exactly full.
void FinishAtTarget(QuestData& quest, int target) {
    if (quest.process >= target) {
        quest.process = target;
        quest.state = kFinished;
    }
}

} // namespace

void Add(QuestData& quest, int number, int target) {
    if (quest.state != kUnFinished) return;
    quest.process += number;
    FinishAtTarget(quest, target);
}

void Set(QuestData& quest, int number, int target) {
    if (quest.state != kUnFinished) return;
    quest.process = std::max(quest.process, number);
    FinishAtTarget(quest, target);
}

void Clear(QuestData& quest) {
    quest.process = 0;
    quest.state = kUnFinished;
}

float Percent(const QuestData& quest, int target) {
    return target == 0 ? 0.0f : static_cast<float>(quest.process / target);
}

// The count runs on in any state and is not capped: 8 plus 5 against a target of 10 finishes the
// tier and leaves 13, so the surplus still counts towards a later tier.
void Add(AchivementData& achievement, int number, int target) {
    achievement.process += number;
    if (achievement.state == kUnFinished && achievement.process >= target) achievement.state = kFinished;
}

void Set(AchivementData& achievement, int number, int target) {
    achievement.process = number;
    if (achievement.state == kUnFinished && achievement.process >= target) achievement.state = kFinished;
}

float Percent(const AchivementData& achievement, int target) {
    if (achievement.process >= target) return 1.0f;
    return target == 0 ? 0.0f : static_cast<float>(achievement.process / target);
}

int ScoreOf(const std::vector<std::string>& reward) {
    if (reward.empty()) return 0;
    const std::string& entry = reward.front();
    const size_t colon = entry.find(':');
    if (colon == std::string::npos) return 0;
    int score = 0;
    // "7:20" gives 20. Without digits after the colon the parse fails and the score keeps its 0.
    std::from_chars(entry.data() + colon + 1, entry.data() + entry.size(), score);
    return score;
}

} // namespace Kestrune::QuestProgress

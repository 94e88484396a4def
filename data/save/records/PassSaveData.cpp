/*
 * Tracks how far the player has come through the passes and answers questions about it. Progress
 * is a single front, currentPassId with its state, from which the state of every other pass is
 * derived; ranks and reached stages sit in maps that can only be raised through the update methods
 * here. Clearing a pass fills in its stage count and then calls the away-reward record, which
 * reads the state back through this object. The progress updates leave saving to the caller, while
 * the attempt, clear and challenge methods save themselves.
 */
#include "data/save/records/PassSaveData.h"

#include <algorithm>

#include "data/save/records/PassAfkData.h"

namespace Kestrune {
namespace {

// Looks up without inserting, so a query never creates an entry. That matters because IsUnLockPass
// and AfkIsOpen treat the presence of a rank entry as progress.
int ValueOr(const std::map<int, int>& map, int key, int fallback) {
    auto it = map.find(key);
    return it == map.end() ? fallback : it->second;
}

// Returns true when the map changed. A first value is stored whatever its size; after that an
// equal or lower one is refused.
bool Raise(std::map<int, int>& map, int key, int value) {
    auto [it, inserted] = map.try_emplace(key, value);
    if (inserted) return true;
    if (it->second >= value) return false;
    it->second = value;
    return true;
}

} // namespace

// The pointer refers into the table's own row vector, so it is valid only while that vector is
// unchanged.
const PassRow* IPassTable::Find(int passId) const {
    const auto& rows = Rows();
    auto it = std::find_if(rows.begin(), rows.end(), [&](const PassRow& r) { return r.Id == passId; });
    return it == rows.end() ? nullptr : &*it;
}

// With pass 5 current and cleared, 4 is cleared, 6 is open and 7 is locked. While 5 is not yet
// cleared, 6 is locked too.
int PassSaveData::GetPassState(int passId) const {
    if (passId < currentPassId) return kCleared;
    if (passId == currentPassId) return currentPassState;
    if (passId == currentPassId + 1 && currentPassState == kCleared) return kOpen;
    return kLocked;
}

bool PassSaveData::UpdatePassState(int passId, int state) {
    // Accepts the current pass or the one right after it, so progress can neither go back nor skip
    // a pass.
    if (passId < currentPassId || passId > currentPassId + 1) return false;
    if (passId == currentPassId && currentPassState >= state) return false;
    // Set before the away-reward call below, since PickUpReward asks GetPassState whether this
    // pass is cleared.
    currentPassId = passId;
    currentPassState = state;
    if (state == kCleared) {
        const PassRow* row = passes_ ? passes_->Find(passId) : nullptr;
        if (row) UpdatePassRandProgress(passId, static_cast<int>(row->StageIDs.size()));
        // Grants no items (addItems is false) and saves the away record, not this one.
        if (afk_) afk_->PickUpReward(passId, false, true, this, nullptr);
    }
    return true;
}

int PassSaveData::GetPassCount() const {
    if (!passes_) return 0;
    const auto& rows = passes_->Rows();
    return static_cast<int>(
        std::count_if(rows.begin(), rows.end(), [](const PassRow& r) { return r.IsActive == 1 && r.PassType == 1; }));
}

// Steps to the next pass once the current one is cleared, but stays on the last: with 10 active
// main passes, 3 cleared gives 4 and 10 cleared gives 10.
int PassSaveData::GetCurrentPassId() const {
    if (currentPassState == kCleared && currentPassId < GetPassCount()) return currentPassId + 1;
    return currentPassId;
}

int PassSaveData::GetPassRank(int passId) const { return ValueOr(rankDic, passId, 1); }
bool PassSaveData::UpdatePassProgress(int passId, int rank) { return Raise(rankDic, passId, rank); }
int PassSaveData::GetPassStageIndex(int passId) const { return ValueOr(passRankDic, passId, 0); }
bool PassSaveData::UpdatePassRandProgress(int passId, int rank) { return Raise(passRankDic, passId, rank); }

bool PassSaveData::IsUnLockStage(int stageId) const {
    if (!passes_) return false;
    for (const auto& row : passes_->Rows()) {
        auto it = std::find(row.StageIDs.begin(), row.StageIDs.end(), stageId);
        if (it == row.StageIDs.end()) continue;
        // The position is zero-based and the reached value is a count: a value of 2 unlocks the
        // first two stages. The first row that lists the stage decides.
        return (it - row.StageIDs.begin()) < GetPassStageIndex(row.Id);
    }
    return false;
}

bool PassSaveData::IsIdleRewardOpen(int passId, int stageCount) const {
    auto it = passRankDic.find(passId);
    return it != passRankDic.end() && it->second >= stageCount;
}

int PassSaveData::GetCurStageIndex() const {
    int sum = 0;
    // Walks ids upward from 1; a pass without an entry adds 0.
    for (int p = 1; p <= GetCurrentPassId(); ++p) sum += GetPassStageIndex(p);
    return sum;
}

int PassSaveData::GetPassMaxStageId() const {
    int best = 0;
    if (!passes_) return best;
    for (const auto& [passId, reached] : passRankDic) {
        const PassRow* row = passes_->Find(passId);
        // An empty stage list must be skipped, as the clamp below would get an upper bound of -1.
        if (!row || row->StageIDs.empty()) continue;
        // Turns the reached count into an index: 3 reached gives index 2, 0 gives the first stage,
        // and a count above the list size gives the last.
        int index = std::clamp(reached - 1, 0, static_cast<int>(row->StageIDs.size()) - 1);
        best = std::max(best, row->StageIDs[static_cast<size_t>(index)]);
    }
    return best;
}

void PassSaveData::AddPassChallengeTime(int passId) {
    ++passChallengeTime[passId];
    Save();
}

void PassSaveData::AddPassPassedTime(int passId) {
    ++passPassedTime[passId];
    Save();
}

int PassSaveData::GetChallegePassTime(int passId) const { return ValueOr(passChallengeTime, passId, 0); }
int PassSaveData::GetPassedPassTime(int passId) const { return ValueOr(passPassedTime, passId, 0); }

void PassSaveData::AddHasCompleteChallenge(int id) {
    // The flag means "reward taken". Completing a challenge again keeps the existing flag, so a
    // taken reward cannot be reopened, and skips the save.
    if (hasCompleteChallengeDic.try_emplace(id, false).second) Save();
}

bool PassSaveData::PickUpedChallenge(int id) const {
    auto it = hasCompleteChallengeDic.find(id);
    return it != hasCompleteChallengeDic.end() && it->second;
}

// Succeeds once per completed challenge. It records the claim and grants nothing itself, so the
// caller pays out on true.
bool PassSaveData::PickUpRewardCompleteChallenge(int id) {
    auto it = hasCompleteChallengeDic.find(id);
    if (it == hasCompleteChallengeDic.end() || it->second) return false;
    it->second = true;
    Save();
    return true;
}

} // namespace Kestrune

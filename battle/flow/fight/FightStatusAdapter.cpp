/*
 * Answers the battle forms' questions about the running fight and passes their steps on to the
 * fight controller. It stores nothing itself: each call looks up the controller's current
 * instance, so a form always sees live values and a new fight needs no rewiring. Without a
 * controller the reads give 0, None or an empty list, and the steps do nothing. Some reads go one
 * level deeper, to pass, stage or hero data, and fall back in the same way when that is absent.
 */
#include "battle/flow/fight/FightStatusAdapter.h"

#include <algorithm>

#include "battle/entities/data/Rows.h"
#include "battle/entities/roles/RoleEntity.h"
#include "battle/flow/fight/FightGameController.h"
#include "battle/flow/waves/WaveController.h"
#include "data/tables/DataTables.h"

namespace Kestrune {

namespace {

FightGameController* Fight() { return FightGameController::Instance; }

} // namespace

FightState FightStatusAdapter::state() const { return Fight() ? Fight()->state() : FightState::None; }
int FightStatusAdapter::passId() const { return Fight() ? Fight()->passId() : 0; }
int FightStatusAdapter::stageId() const { return Fight() ? Fight()->stageId() : 0; }
int FightStatusAdapter::stagePos() const { return Fight() ? Fight()->GetCurrentStagePos() : 0; }

int FightStatusAdapter::stageCount() const {
    return Fight() && Fight()->m_CurrentPassData ? static_cast<int>(Fight()->m_CurrentPassData->StageIDs().size()) : 0;
}

int FightStatusAdapter::successType() const {
    return Fight() && Fight()->m_CurrentStageData ? Fight()->m_CurrentStageData->SuccessType() : 0;
}

int FightStatusAdapter::stageEndKill() const { return Fight() ? Fight()->stageEndKill : 0; }
// Kills come from the wave controller, so this value does not depend on a fight controller being
// there.
int FightStatusAdapter::stageKills() const { return WaveController::Instance().enemyCount_KilledReal; }
float FightStatusAdapter::stageLeftTime() const { return Fight() ? Fight()->GetStageLeftTime() : 0.0f; }
int FightStatusAdapter::killMonsterNum() const { return Fight() ? Fight()->killMonsterNum : 0; }
float FightStatusAdapter::currentExp() const { return Fight() ? Fight()->experience.m_CurrentExp : 0.0f; }
int FightStatusAdapter::expNeeded() const { return Fight() ? Fight()->experience.m_Exp : 0; }
int FightStatusAdapter::currentLevel() const { return Fight() ? Fight()->experience.m_CurrentLevel : 0; }

// Folds the equipped skill groups into one entry per weapon type, in order of first appearance.
// Groups of types 5, 5 and 7 give two entries, with counts 2 and 1. The total level is asked for
// once per type and the icon is that of the first group found; groups without a table row are left
// out.
std::vector<WeaponCountData> FightStatusAdapter::weapons() const {
    std::vector<WeaponCountData> result;
    if (!Fight()) return result;
    for (const SkillShopData& weapon : Fight()->m_CurrentSkillList) {
        const auto* group = BattleRow<DataTable_SkillGroup>(weapon.skillGroupId);
        if (!group) continue;
        auto it = std::find_if(result.begin(), result.end(),
                               [&](const WeaponCountData& w) { return w.gunGroup == group->WeaponType(); });
        if (it == result.end()) {
            result.push_back({group->WeaponType(), 1, Fight()->GetTotalLevelByGunGroup(group->WeaponType()),
                              group->SkillGroupIcon()});
        } else {
            ++it->count;
        }
    }
    return result;
}

// Entries without buff data are skipped, so positions here need not match those in skillBuffList.
std::vector<int> FightStatusAdapter::skillBuffIds() const {
    std::vector<int> ids;
    if (Fight())
        for (const RogueBuffData& buff : Fight()->skillBuffList)
            if (buff.skillBuffData) ids.push_back(buff.skillBuffData->Id());
    return ids;
}

float FightStatusAdapter::coinUp() const {
    RoleEntity* hero = Fight() ? Fight()->Hero() : nullptr;
    return hero && hero->RoleData() ? hero->RoleData()->ChapterCoinUp : 0.0f;
}

int FightStatusAdapter::freeRelives() const { return Fight() ? Fight()->currentFreeRelive : 0; }
int FightStatusAdapter::adRevives() const { return Fight() ? Fight()->currentRevive : 0; }

// The count stops at 0 and the caller is not told, so a form should check freeRelives() before it
// offers one. This only spends the count; it does not revive the hero.
void FightStatusAdapter::UseFreeRelive() {
    if (Fight() && Fight()->currentFreeRelive > 0) --Fight()->currentFreeRelive;
}

void FightStatusAdapter::UseAdRevive() {
    if (Fight() && Fight()->currentRevive > 0) --Fight()->currentRevive;
}

// Neither of the Use steps raises this total, so a rebirth has to be counted by its own call.
void FightStatusAdapter::CountReborn() {
    if (Fight()) ++Fight()->mTotalRebornTime;
}

void FightStatusAdapter::BeatBackHeroAround(float length) {
    if (Fight()) Fight()->BeatBackHeroAround(length);
}

// Goes straight to the success step, past the checks for remaining drops that EndStageAllTip
// makes.
void FightStatusAdapter::StageSuccess() {
    if (Fight()) Fight()->StageSuccess();
}

void FightStatusAdapter::PassFailed(int exitType) {
    if (Fight()) Fight()->PassFailed(exitType);
}

// Takes the same step as the boss tip's close callback. Outside the None state each call triggers
// the boss waves again, so call it once per boss phase.
void FightStatusAdapter::StartBossPhase() {
    if (Fight()) Fight()->OnBossTipClosed();
}

void FightStatusAdapter::AddSkillRougeBuff(int buffId, int param) {
    if (Fight()) Fight()->AddSkillRougeBuff(buffId, param);
}

} // namespace Kestrune

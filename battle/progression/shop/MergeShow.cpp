/*
 * Runs a merge show on two timers that start together. Show sets the state and pauses the game,
 * the later timer unlocks Close, and Close ends the show through the same Stop the form uses. The
 * shared flag CombatShop::isInMergeShow is raised by Show and lowered by Stop.
 */
#include "battle/progression/shop/MergeShow.h"

#include "app/utility/LocalizationExtension.h"
#include "battle/progression/shop/CombatShop.h"
#include "battle/progression/shop/ShopRows.h"
#include "data/tables/DataTable_SkillGroup.h"

namespace Kestrune {

void MergeShow::Show(int shown, int result) {
    // Timers of an earlier show go first, so they cannot fire into this one.
    Stop();
    skillId = shown;
    mergeResultId = result;
    showing_ = true;
    infoShown = canClose = false;
    resultName.clear();
    resultDescribe.clear();
    CombatShop::isInMergeShow = true;
    if (setPaused) setPaused(true);
    mergeAniTime_ = timers_.AddTimer(1, kInfoSeconds, [this](float, int32_t) {
        mergeAniTime_ = 0;
        infoShown = canClose = true;
        if (const auto* row = ShopRows::Group(mergeResultId)) {
            resultName = LocalizationExtension::GetInfoById(row->SkillGroupName());
            resultDescribe = LocalizationExtension::GetInfoById(row->SkillGroupDescribe());
        }
    });
    mergeAniTime1_ = timers_.AddTimer(1, kActionSeconds, [this](float, int32_t) {
        mergeAniTime1_ = 0;
        if (mergeAniAction) mergeAniAction();
    });
}

void MergeShow::Close() {
    // Stop leaves canClose set, so showing_ is what turns away a second Close.
    if (!showing_ || !canClose) return;
    Stop();
    if (setPaused && !(cardPickOpen && cardPickOpen())) setPaused(false);
    for (const std::function<void()>& action : MergeHighQulityAction)
        if (action) action();
}

void MergeShow::Stop() {
    if (mergeAniTime_ != 0) timers_.DelTimer(mergeAniTime_);
    if (mergeAniTime1_ != 0) timers_.DelTimer(mergeAniTime1_);
    mergeAniTime_ = mergeAniTime1_ = 0;
    // Stopping when nothing shows leaves the shared flag alone.
    if (showing_) CombatShop::isInMergeShow = false;
    showing_ = false;
}

} // namespace Kestrune

/*
 * Moves skill groups between the numbered slots and the active map, and tracks which unlocked
 * skills count as shown. The record's methods finish with Save even when no group matched; only a
 * swap of a slot with itself returns before it.
 */
#include "data/save/records/PlayerSkillData.h"

#include <algorithm>

namespace Kestrune {

void SkillGroupData::AddUnLockList(int unLockSkillId) {
    if (!unLockSkillId_) unLockSkillId_.emplace();
    if (std::find(unLockSkillId_->begin(), unLockSkillId_->end(), unLockSkillId) == unLockSkillId_->end())
        unLockSkillId_->push_back(unLockSkillId);
}

void SkillGroupData::UIUnClock() { uiUnLockLevel_ = unLockSkillId_.value_or(std::vector<int>{}); }

bool SkillGroupData::GetIsUnLockNewSkill() const {
    // An absent list counts as empty. With skills 11 and 12 unlocked and 11 shown, 1 < 2 gives
    // true; after UIUnClock copies the list, 2 < 2 gives false.
    size_t shown = uiUnLockLevel_ ? uiUnLockLevel_->size() : 0;
    size_t unlocked = unLockSkillId_ ? unLockSkillId_->size() : 0;
    return shown < unlocked;
}

void PlayerSkillData::EquipSkill(int pos, int groupId) {
    if (auto slot = skillOnDic.find(pos); slot != skillOnDic.end()) {
        SkillGroupData displaced = slot->second;
        displaced.IsOnEquip(false);
        // Put back before the lookup, so that equipping the group already in the slot works: with
        // 7 in slot 1, 7 enters the active map, is found there, copied back and then erased.
        activedSkill.try_emplace(displaced.GroupId(), displaced);
        // The group must be an active one; a group that is not starts new in the slot.
        auto active = activedSkill.find(groupId);
        slot->second = active != activedSkill.end() ? active->second : SkillGroupData(groupId);
    } else {
        skillOnDic.emplace(pos, SkillGroupData(groupId));
    }
    skillOnDic[pos].IsOnEquip(true);
    activedSkill.erase(groupId);
    Save();
}

void PlayerSkillData::SwapSkill(int from, int to) {
    if (from == to) return;
    // Both nodes are taken out before either goes in, because an insert under a key still in use
    // would be rejected.
    auto a = skillOnDic.extract(from);
    auto b = skillOnDic.extract(to);
    if (a) {
        a.key() = to;
        skillOnDic.insert(std::move(a));
    }
    if (b) {
        b.key() = from;
        skillOnDic.insert(std::move(b));
    }
    Save();
}

void PlayerSkillData::AddActiveChildSkill(int groupId, int skillId) {
    if (auto it = activedSkill.find(groupId); it != activedSkill.end()) {
        it->second.AddUnLockList(skillId);
    } else if (auto on = skillOnDic.find(groupId); on != skillOnDic.end()) {
        on->second.AddUnLockList(skillId);
    }
    Save();
}

void PlayerSkillData::SetUnLockLevel(int groupId) {
    if (auto it = activedSkill.find(groupId); it != activedSkill.end()) it->second.UIUnClock();
    Save();
}

void PlayerSkillData::AddAcitveSkill(int) { Save(); }

} // namespace Kestrune

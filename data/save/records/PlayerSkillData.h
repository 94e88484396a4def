#pragma once

#include <map>
#include <optional>
#include <vector>

#include "data/save/SaveData.h"

namespace Kestrune {

// One skill group's state outside battle.
class SkillGroupData {
public:
    SkillGroupData() = default;
    // A group the player has just gained: unlocked, new, not placed, nothing unlocked in it yet.
    explicit SkillGroupData(int groupId)
        : groupId_(groupId), unLockSkillId_(std::vector<int>{}), uiUnLockLevel_(std::vector<int>{}), isUnLock_(true),
          isNew_(true) {}

    int GroupId() const { return groupId_; }
    bool IsOnEquip() const { return isOnEquip_; }
    void IsOnEquip(bool value) { isOnEquip_ = value; }
    bool IsUnLock() const { return isUnLock_; }
    void IsUnLock(bool value) { isUnLock_ = value; }
    bool IsNew() const { return isNew_; }
    void IsNew(bool value) { isNew_ = value; }
    const std::optional<std::vector<int>>& UnLockSkillID() const { return unLockSkillId_; }
    const std::optional<std::vector<int>>& UiUnLockLevel() const { return uiUnLockLevel_; }

    // Appends the skill unless it is listed.
    void AddUnLockList(int unLockSkillId);
    // Every unlocked skill counts as shown.
    void UIUnClock();
    // Fewer skills shown than unlocked.
    bool GetIsUnLockNewSkill() const;
    void InitUnLockSkill() {}
    bool operator<(const SkillGroupData& other) const { return groupId_ < other.groupId_; }

    template <typename Self, typename Visitor>
    static void VisitMembers(Self& self, Visitor& visitor) {
        visitor("GroupId", self.groupId_);
        visitor("IsOnEquip", self.isOnEquip_);
        visitor("UnLockSkillID", self.unLockSkillId_);
        visitor("UiUnLockLevel", self.uiUnLockLevel_);
        visitor("IsUnLock", self.isUnLock_);
        visitor("IsNew", self.isNew_);
    }

private:
    int groupId_ = 0;
    bool isOnEquip_ = false;
    std::optional<std::vector<int>> unLockSkillId_;
    std::optional<std::vector<int>> uiUnLockLevel_;
    bool isUnLock_ = false;
    bool isNew_ = false;
};

// Skill groups: those placed in the numbered slots and the other active ones.
class PlayerSkillData : public SaveRecord<PlayerSkillData> {
public:
    static constexpr std::string_view kClassName = "PlayerSkillData";

    std::map<int, SkillGroupData> skillOnDic;
    std::map<int, SkillGroupData> activedSkill;
    bool hasSaveData = false;

    // Places a group in slot `pos`; a group displaced from it goes back to the active groups. Writes.
    void EquipSkill(int pos, int groupId);
    // Exchanges the groups of two slots (a group moved to an empty slot leaves its own empty). Writes.
    void SwapSkill(int from, int to);
    void AddActiveChildSkill(int groupId, int skillId);
    void SetUnLockLevel(int groupId);
    void AddAcitveSkill(int id);

    KESTRUNE_SAVE_MEMBERS(skillOnDic, activedSkill, hasSaveData)

protected:
    void BeforeWrite() override { hasSaveData = true; }
};

} // namespace Kestrune

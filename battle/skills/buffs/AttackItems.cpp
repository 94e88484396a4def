/*
 * Implements buff items that turn the parameters of a Buff row into combat values. LogicBegin runs
 * the base step and then reads the row into the item's own fields, into the role's data, or into a
 * one-off call through Buffs(); where a LogicEnd is defined here, it undoes or clears that state.
 * Rows mostly hold percentages, which are turned into fractions either when read or when queried.
 * DamageShieldItem is the one with a life of its own: it spends charges, refills them by timer and
 * shares a single visible shield effect among the hero's shields.
 */
#include "battle/skills/buffs/AttackItems.h"

#include <cstdlib>
#include <span>
#include <string>

#include "app/Game.h"
#include "app/timers/TimerMgr.h"
#include "battle/entities/data/BaseRoleData.h"
#include "battle/entities/roles/BaseRoleEntity.h"
#include "battle/entities/show/EntityExpand.h"
#include "battle/entities/show/EntityUtility.h"
#include "battle/skills/buffs/BuffServices.h"
#include "battle/skills/buffs/RoleStates.h"
#include "platform/engine/scene/Transform.h"
#include "common/random/RandomUtil.h"
#include "data/tables/DataTables.h"
#include "platform/engine/Log.h"
#include "platform/framework/datatable/DataTableComponent.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/scene/GameObject.h"

namespace Kestrune {

namespace {

constexpr float kShieldRechargeTime = 5.0f;

// Splits on underscores and keeps empty pieces as 0: "10_2.5_" gives 10, 2.5 and 0, and an empty
// text gives a single 0. The result is therefore never empty, and text that is not a number also
// becomes 0.
std::vector<float> SplitFloats(const std::string& text) {
    std::vector<float> values;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = std::min(text.find('_', start), text.size());
        values.push_back(std::strtof(text.substr(start, end - start).c_str(), nullptr));
        start = end + 1;
    }
    return values;
}

// Returns a reference into the row, or to a static empty string when the row or the entry is
// absent, so callers need no null check.
const std::string& StringParam(const DataTable_Buff* row, size_t i) {
    static const std::string kEmpty;
    return row && row->BuffStringParam().size() > i ? row->BuffStringParam()[i] : kEmpty;
}

// Reads the leading digits only: "12ab" gives 12, and an empty text gives 0.
int IntOf(const std::string& text) { return static_cast<int>(std::strtol(text.c_str(), nullptr, 10)); }

} // namespace

void ATKRangeCritItem::LogicBegin() {
    RoleStatesItem::LogicBegin();
    const std::vector<float> values = SplitFloats(StringParam(buffData, 0));
    rangeRadio = values.empty() ? 0.0f : values[0];
    atkAddRadio = values.size() > 1 ? values[1] : 0.0f;
}

// The row holds percentages while callers pass and receive fractions. With "30_50" in the row, a
// radio of 0.2 is within 0.3 and gives 0.5; a radio of 0.4 gives 0.
float ATKRangeCritItem::GetRangeCrit(float radio) const {
    return radio <= rangeRadio * 0.01f ? atkAddRadio * 0.01f : 0.0f;
}

void AtkSpikeItem::LogicBegin() {
    RoleStatesItem::LogicBegin();
    if (!buffData) return;
    for (const std::string& entry : buffData->BuffStringParam()) {
        const std::vector<float> v = SplitFloats(entry);
        // Both maps are filled together or not at all, which is what lets CanSpike use at() after
        // finding the type in only one of them. A later entry of the same type replaces the
        // earlier one.
        if (v.size() < 3) continue;
        hpRadios[static_cast<int>(v[0])] = v[1];
        spikeRadios[static_cast<int>(v[0])] = v[2];
    }
}

void AtkSpikeItem::LogicEnd() {
    hpRadios.clear();
    spikeRadios.clear();
    RoleStatesItem::LogicEnd();
}

// The health ratio must be at or below the type's limit, then a roll decides. With limit 30 and
// chance 20, a ratio of 0.25 compares as 25 and goes on to the roll, which succeeds for 0 to 19; a
// ratio of 0.5 fails without a roll.
bool AtkSpikeItem::CanSpike(int type, float hpRadio) const {
    const auto it = hpRadios.find(type);
    if (it == hpRadios.end() || it->second < hpRadio * 100.0f) return false;
    return spikeRadios.at(type) > static_cast<float>(RandomUtil::Random(0, 100));
}

void FirstHitItem::Clear() { RoleStatesItem::Clear(); m_firstAtkRadio = 0.0f; }
// Stored as a fraction, so a row value of 25 becomes 0.25. Clear and LogicEnd both return it to 0,
// which leaves no bonus on an ended or reused item.
void FirstHitItem::LogicBegin() { RoleStatesItem::LogicBegin(); m_firstAtkRadio = FloatParam(0) * 0.01f; }
void FirstHitItem::LogicEnd() { RoleStatesItem::LogicEnd(); m_firstAtkRadio = 0.0f; }

void ATkDoubleItem::Clear() { RoleStatesItem::Clear(); m_doubleAtkRadio = 0.0f; }
void ATkDoubleItem::LogicBegin() { RoleStatesItem::LogicBegin(); m_doubleAtkRadio = FloatParam(0) * 0.01f; }
void ATkDoubleItem::LogicEnd() { RoleStatesItem::LogicEnd(); m_doubleAtkRadio = 0.0f; }

void OverKillItem::Clear() { RoleStatesItem::Clear(); m_overKillLen = 0.0f; }
// Unlike the two ratios above, this value is kept as the property gives it, without scaling.
void OverKillItem::LogicBegin() { RoleStatesItem::LogicBegin(); m_overKillLen = Property(52); }
void OverKillItem::LogicEnd() { RoleStatesItem::LogicEnd(); m_overKillLen = 0.0f; }

void ATKBeatbackItem::LogicBegin() {
    RoleStatesItem::LogicBegin();
    // The ratio is kept in the role's data, not in the item, so it would outlast the buff if
    // LogicEnd did not zero it.
    if (BaseRoleData* data = Data()) data->AtkRadioByBeatback = FloatParam(0) * 0.01f;
}
void ATKBeatbackItem::LogicEnd() {
    RoleStatesItem::LogicEnd();
    if (BaseRoleData* data = Data()) data->AtkRadioByBeatback = 0.0f;
}

void ATKBodyCollItem::LogicBegin() {
    RoleStatesItem::LogicBegin();
    // The property raises the base ratio by a percentage: a row value of 50 with a property of 20
    // gives 0.5 * 1.2 = 0.6. It is read once here, so later changes of the property do not reach a
    // running buff.
    if (BaseRoleData* data = Data()) data->AtkRadioByCollision = FloatParam(0) * 0.01f * (1.0f + Property(54) * 0.01f);
}
void ATKBodyCollItem::LogicEnd() {
    RoleStatesItem::LogicEnd();
    if (BaseRoleData* data = Data()) data->AtkRadioByCollision = 0.0f;
}

void ShieldRollItem::LogicBegin() {
    RoleStatesItem::LogicBegin();
    if (BaseRoleData* data = Data()) data->ShieldRoll = true;
}
void ShieldRollItem::LogicEnd() {
    RoleStatesItem::LogicEnd();
    if (BaseRoleData* data = Data()) data->ShieldRoll = false;
}

void ShieldRoleCollsionItem::LogicBegin() {
    RoleStatesItem::LogicBegin();
    // The role must have its game object by now; a missing capsule collider is tolerated. LogicEnd
    // sets the flag to false whatever it was before the buff.
    if (auto* collider = role->gameObject()->GetComponent<Engine::CapsuleCollider>()) collider->setIsTrigger(true);
}
void ShieldRoleCollsionItem::LogicEnd() {
    RoleStatesItem::LogicEnd();
    if (auto* collider = role->gameObject()->GetComponent<Engine::CapsuleCollider>()) collider->setIsTrigger(false);
}

void BuffChapterPass::LogicBegin() {
    RoleStatesItem::LogicBegin();
    if (BaseRoleData* data = Data()) data->ChapterCoinUp = Property(43) / 100.0f;
}

void GungroupDealDamage::LogicBegin() {
    RoleStatesItem::LogicBegin();
    GunGroup = static_cast<int>(ConditionParam(0));
    InsertBuffList = TriggerIds();
}

void GungroupHitBuff::LogicBegin() {
    RoleStatesItem::LogicBegin();
    GunGroup = static_cast<int>(ConditionParam(0));
    ProptyID = IntParam(0);
    Attribute = FloatParam(0);
}

// HeroKillDropBuffs in the buffs setup reads the group, present and itemGroup values filled here,
// so they must be set before a kill asks for drops.
void KillMonsterType::LogicBegin() {
    RoleStatesItem::LogicBegin();
    GunGroupType = static_cast<int>(ConditionParam(0));
    ShowType = Trigger(0);
    present = static_cast<int>(TriggerParam(0));
    itemGroup = static_cast<int>(TriggerParam(1));
}

void HeroRingType::LogicBegin() {
    RoleStatesItem::LogicBegin();
    BuffTrigger = TriggerIds();
}

void WeaponSkillSwitchItem::LogicBegin() {
    RoleStatesItem::LogicBegin();
    SwitchType = IntParam(0);
}

// The constructor and destructor are defined here because destroying the owned TimerMgr needs its
// complete type.
DamageShieldItem::DamageShieldItem() = default;
DamageShieldItem::~DamageShieldItem() = default;

void DamageShieldItem::LogicBegin() {
    RoleStatesItem::LogicBegin();
    // The manager is created once and kept for later uses of the item. LogicUpdate,
    // ReduceShiledTime and LogicEnd use it unchecked, so LogicBegin has to run before them.
    if (!timeMgr) timeMgr = std::make_unique<TimerMgr>();
    Recharge();
}

// Full charges again; shows the shield on the hero unless another shield shows it.
void DamageShieldItem::Recharge() {
    // The charges are refilled before the check below, so a shield that stays hidden because
    // another one is showing still gets them.
    leftTime = static_cast<int>(ConditionParam(0));
    BaseRoleEntity* hero = BuffHero();
    const RoleStates* heroList = RoleStates::Of(hero);
    if (heroList && heroList->CheckHasShowDamageShiled()) return;
    isShowItem = true;
    const std::string& effect = StringParam(buffData, 0);
    // An id of 0 stands for no effect; it results from an empty parameter or a missing hero, and
    // ReduceShiledTime then has nothing to hide.
    mEffectID = effect.empty() || !hero ? 0 : EntityExpand::ShowHeroEffectEntity(IntOf(effect), nullptr, "MidNode");
}

void DamageShieldItem::LogicUpdate(float dt) { timeMgr->LogicUpdate(dt); }

// Returns whether a charge was spent, which includes the last one; an empty shield returns false
// and starts no timer.
bool DamageShieldItem::ReduceShiledTime() {
    if (leftTime <= 0) return false;
    --leftTime;
    // Each spent charge starts its own timer, and each timer refills the shield completely instead
    // of adding one. With 3 charges, losses at times 0 and 2 leave 1; the refill at 5 brings it to
    // 3, and the one at 7 sets 3 again.
    timeId = timeMgr->AddTimer(1, kShieldRechargeTime, [this](float, int32_t) { Recharge(); });
    if (leftTime > 0) return true;
    if (isShowItem) {
        bool handed = false;
        // When the showing shield runs empty, the running effect is not restarted: other shields
        // with charges left take over its id, and it is hidden only if there are none.
        if (const RoleStates* heroList = RoleStates::Of(BuffHero())) {
            for (DamageShieldItem* other : heroList->GetAllDamageShield()) {
                if (other == this || other->leftTime <= 0) continue;
                other->isShowItem = true;
                other->mEffectID = mEffectID;
                handed = true;
            }
        }
        if (!handed) {
            if (mEffectID) EntityUtility::HideEntity(mEffectID);
            const std::string& breakEffect = StringParam(buffData, 1);
            if (!breakEffect.empty() && BuffHero()) EntityExpand::ShowHeroEffectEntity(IntOf(breakEffect), nullptr, "MidNode");
        }
    }
    // Has to follow the handover, which copies mEffectID to the other shields.
    isShowItem = false;
    mEffectID = 0;
    // Reached only when the last charge goes, because the earlier ones return above; the row's
    // integer parameters are the skills granted for it.
    if (IRoleSkills* skills = role->SkillExtension(); skills && buffData)
        for (int skillId : buffData->BuffIntParam()) skills->AddSkill(skillId, 0);
    return true;
}

void DamageShieldItem::LogicEnd() {
    RoleStatesItem::LogicEnd();
    // Every pending recharge goes with the item, so a reused item gets none of them.
    timeMgr->Clear();
    timeId = 0;
}

void GetWeaponItem::Clear() {
    RoleStatesItem::Clear();
    hasGetAssignWeapon = false;
}

void GetWeaponItem::LogicBegin() {
    RoleStatesItem::LogicBegin();
    // Only Clear resets this flag, so beginning the same item again does not grant the weapon
    // twice. It is set even when no hook is installed, so the grant is not retried.
    if (hasGetAssignWeapon) return;
    if (Buffs().addSkillInBattle) Buffs().addSkillInBattle(IntOf(StringParam(buffData, 0)));
    hasGetAssignWeapon = true;
}

// Returns 0 for no skill. String parameter 2 is the lowest shop level that qualifies, so with "3"
// a level of 2 gives 0; parameter 1 names the RandomGroup row, whose item ids are drawn with
// RandomParams as weights.
int GetWeaponItem::GetRanDomSkill(int skillShopLevel) const {
    if (skillShopLevel < IntOf(StringParam(buffData, 2)) || !Game::DataTable) return 0;
    const auto* table = Game::DataTable->GetDataTable<DataTable_RandomGroup>();
    const DataTable_RandomGroup* group = table ? table->GetDataRow(IntOf(StringParam(buffData, 1))) : nullptr;
    if (!group || group->RandomItemIds().empty()) return 0;
    return RandomUtil::WeightRandomValue(std::span<const int32_t>(group->RandomParams()), group->RandomItemIds());
}

float GetWeaponDiscountItem::GetDiscount() const { return std::strtof(StringParam(buffData, 0).c_str(), nullptr); }

void ReplaceAllWeaponItem::LogicBegin() {
    RoleStatesItem::LogicBegin();
    if (Buffs().replaceAllWeapon) Buffs().replaceAllWeapon(IntOf(StringParam(buffData, 0)));
    // The replacement is a single action, so the item's time is moved straight to its end, whether
    // or not a hook was there to run.
    currenTime = overTime;
}

} // namespace Kestrune

/*
 * Carries a fight's progress: experience, keys and coins, the weapons held, the card offers, the
 * resume snapshot and the moving arena bound. Picked-up experience goes from ItemAdded to
 * CheckGetKey, and a level-up then grants a key, plays feedback and schedules a card offer whose
 * choice ends in AddSkillRougeBuff. The offers share openOffers_, which keeps the game paused
 * until the last one closes. Weapons are written to m_CurrentSkillDic and read mostly through
 * m_CurrentSkillList, so RefreshSkillList has to run after a change before levels are totalled.
 */
#include "battle/flow/fight/FightGameController.h"

#include <algorithm>

#include "app/Game.h"
#include "app/sound/SoundManager.h"
#include "battle/entities/BaseEntity.h"
#include "battle/entities/data/Rows.h"
#include "battle/entities/effects/EffectData.h"
#include "battle/entities/pickups/PickableData.h"
#include "battle/entities/pickups/PickupTools.h"
#include "battle/entities/roles/EnemyEntity.h"
#include "battle/entities/roles/RoleEntity.h"
#include "battle/entities/roles/SnakeExtension.h"
#include "battle/entities/show/EntityExpand.h"
#include "battle/entities/show/EntityUtility.h"
#include "battle/flow/blocks/SceneBlockManager.h"
#include "battle/flow/camera/CameraController.h"
#include "battle/flow/chapter/ViewConfig.h"
#include "battle/flow/fight/CurrencyEvents.h"
#include "battle/flow/fight/FightRecords.h"
#include "battle/flow/fight/FightRows.h"
#include "battle/progression/shop/CombatShop.h"
#include "battle/skills/buffs/RoleStates.h"
#include "battle/skills/component/SkillExtension.h"
#include "common/events/FightEvents.h"
#include "common/events/WeaponEvents.h"
#include "common/random/RandomUtil.h"
#include "data/save/SaveDataComponent.h"
#include "data/save/records/FightSaveData.h"
#include "data/tables/DataTables.h"
#include "platform/engine/Log.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Transform.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/framework/base/BaseComponent.h"
#include "platform/framework/core/ReferencePool.h"
#include "platform/framework/entity/Entity.h"
#include "platform/framework/event/EventComponent.h"
#include "platform/framework/sound/SoundComponent.h"

namespace Kestrune {

namespace {

constexpr int kTagExp = 1;
constexpr int kTagChestKey = 5;
constexpr int kTagSpar = 6;
constexpr int kLevelUpEffect = 50055;
constexpr int kLevelUpSound = 1103;
constexpr int kPickupSound = 1004;
constexpr int kGunGroupKeysParam = 1025;
constexpr int kMaxPoolWeapons = 10;
constexpr int kDropCopiesCard = 12;
constexpr int kDropFromSky = 1;

// Tags belong to the item's type, not the item, so this goes from the item row to its type row. A
// missing row at either step counts as not having the tag.
bool HasTag(int itemId, int tag) {
    const auto* item = BattleRow<DataTable_Item>(itemId);
    const auto* type = item ? BattleRow<DataTable_ItemType>(item->ItemTypeId()) : nullptr;
    if (!type) return false;
    const std::vector<int>& tags = type->ItemTags();
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

// Gives null without a hero or when the hero's states are of another type, so each caller checks
// before use.
RoleStates* StatesOf(RoleEntity* hero) { return hero ? dynamic_cast<RoleStates*>(hero->RoleStates()) : nullptr; }
SkillExtension* SkillsOf(RoleEntity* hero) { return hero ? hero->gameObject()->GetComponent<SkillExtension>() : nullptr; }

// Falls back to the world origin without a hero, so sounds and drops still get a valid position.
Engine::Vector3 HeroPosition(RoleEntity* hero) { return hero ? hero->transform()->position() : Engine::Vector3::zero(); }

} // namespace

// Experience, keys and coins.

void FightGameController::ItemAdded(int itemId, int count) {
    // An item id without a table row is ignored completely: no experience, no key and no sound.
    if (!BattleRow<DataTable_Item>(itemId)) return;
    if (HasTag(itemId, kTagExp)) {
        experience.m_CurrentExp += static_cast<float>(count);
        // The level check comes before the experience event, so listeners see the experience and
        // level as they stand after any level-up.
        CheckGetKey();
        if (Game::Event) Game::Event->FireNow(this, ChangeLevelUpExpEventArgs::Create());
    }
    if (HasTag(itemId, kTagChestKey)) AddKeys(count);
    if (Game::Sound) SoundManager::PlaySound(*Game::Sound, kPickupSound, HeroPosition(Hero()));
}

// The total is changed and recorded before the event goes out. The event carries the old count, so
// a listener can compare it with the new one; AddCoins works the same way.
void FightGameController::AddKeys(int count) {
    const int old = keyCount;
    keyCount += count;
    FightRecords::Instance().Keys(keyCount);
    if (Game::Event) Game::Event->Fire(this, ChangeKeyEventArgs::Create(old));
}

void FightGameController::AddCoins(int count) {
    const int old = m_CurrentCoinCount;
    m_CurrentCoinCount += count;
    FightRecords::Instance().Coins(m_CurrentCoinCount);
    if (Game::Event) Game::Event->Fire(this, ChangeCoinEventArgs::Create(old));
}

// Does nothing and returns false until the experience reports a level-up. On success the key, the
// record, the hero's status and the event come first, then the feedback, and the card offer
// follows on a timer.
bool FightGameController::CheckGetKey() {
    if (!experience.CheckLevelUp()) return false;
    AddKeys(1);
    FightRecords::Instance().Level(experience.m_CurrentLevel);
    RoleEntity* hero = Hero();
    if (RoleStates* states = StatesOf(hero)) states->TriggerStatus(StatesEnum::LevelUp, 0.0f);
    if (Game::Event) Game::Event->Fire(this, ChangeLevelUpEventArgs::Create(1));
    PlayLevelUpFeedback();
    ShowLevelRogue(experience.m_CurrentLevel);
    return true;
}

void FightGameController::PlayLevelUpFeedback() {
    // The push is due after 0.2 seconds, before the level-up offer pauses the game at 0.4 seconds.
    BeatBackHeroAroundDelay(5.0f, 0.2f);
    EntityExpand::ShowHeroEffectEntity(kLevelUpEffect);
    if (Game::Sound) SoundManager::PlaySound(*Game::Sound, kLevelUpSound, HeroPosition(Hero()));
}

void FightGameController::StartSelectWeapon(const UpgradeWeaponEventArgs& args) {
    // Counts each request, including one that arrives while a selection has already begun.
    ++m_weaponUpgradeCount;
    DoStartSelectWeapon(args);
}

void FightGameController::DoStartSelectWeapon(const UpgradeWeaponEventArgs& args) {
    m_PickCount = args.pickCount;
    m_PickCardCount = args.cardCount;
    // A repeated request still updates the pick and card counts above, but does not replay the
    // feedback or renew the half second of invincibility.
    if (m_IsBeginLevelUp) return;
    m_IsBeginLevelUp = true;
    PlayLevelUpFeedback();
    if (RoleStates* states = StatesOf(Hero())) states->BeginInvincible(0.5f);
}

void FightGameController::BeatBackHeroAroundDelay(float length, float delay) {
    timerMgr->AddTimer(1, delay, [this, length](float, int32_t) {
        // The hero is looked up when the timer fires, not when it is set, so the push starts from
        // where the hero stands then and is skipped if the hero is gone.
        RoleEntity* hero = Hero();
        if (!hero) return;
        const Engine::Vector3 at = HeroPosition(hero);
        for (Framework::Entity* entity : EntityUtility::GetGroupEntities(EntityType::Enemy)) {
            auto* enemy = dynamic_cast<BaseRoleEntity*>(entity->Logic());
            auto* states = enemy ? dynamic_cast<RoleStates*>(enemy->RoleStates()) : nullptr;
            if (!states) continue;
            const Engine::Vector3 p = enemy->transform()->position();
            if (Engine::Vector3::Distance(p, at) > length) continue;
            // The target lies one unit further out on the line from the hero through the enemy.
            // With the hero at the origin, an enemy at (3, 0, 0) is sent towards (4, 0, 0).
            states->BeginBeatback(hero, 0.2f, p + (p - at).normalized(), 3.2f, 99, false);
        }
    });
}

void FightGameController::BeatBackHeroAround(float length) { BeatBackHeroAroundDelay(length, 0.0f); }

int FightGameController::GetRandomQualityByLevel() {
    // The quality weights of the pass's own threshold row.
    const std::vector<int>& weights =
        dataTable_LevelUp ? dataTable_LevelUp->SkillQuality3Weights() : std::vector<int>{};
    int w = 0;
    if (!weights.empty()) {
        // The clamp keeps early and late levels inside the row. At level 5 with a level-up count
        // of 2 the index is 4, which becomes 2 in a row of three weights.
        const int index = std::clamp(experience.m_CurrentLevel - m_levelUpCount + 1, 0,
                                     static_cast<int>(weights.size()) - 1);
        w = weights[static_cast<size_t>(index)];
    }
    // One weight serves the three upper qualities as equal bands. With a weight of 500, rolls 0 to
    // 499 give 4, 500 to 999 give 3, 1000 to 1499 give 2 and the rest give 1. Without weights the
    // result is always 1.
    const int r = RandomUtil::Random(0, 10000);
    if (r < w) return 4;
    if (r < 2 * w) return 3;
    if (r < 3 * w) return 2;
    return 1;
}

std::vector<int> FightGameController::GetRandomQualityByLevel(int count) {
    std::vector<int> qualities;
    for (int i = 0; i < count; ++i) qualities.push_back(GetRandomQualityByLevel());
    if (qualities.empty()) return qualities;
    const int last = qualities.back();
    // Compares the others with the last one, so that several equal rolls do not come out as a
    // uniform set: 3, 3, 3 becomes 3, 3, 4, and 4, 4, 4 becomes 4, 4, 1.
    const bool allSame = std::all_of(qualities.begin(), qualities.end() - 1, [last](int q) { return q == last; });
    // Qualities run 1 to 4: the step wraps within them.
    if (allSame) qualities.back() = last % 4 + 1;
    return qualities;
}

// Weapons and skills.

void FightGameController::InitSkillList() {
    m_CurrentSkillList.clear();
    m_CurrentSkillDic.clear();
    m_WeaponBagList.clear();
    hasSkillList.clear();
    std::vector<int> gunGroups = equippedGunGroups ? equippedGunGroups() : std::vector<int>{};
    // Draws up to ten different gun groups by removing each one once picked. The roll is used
    // directly as an index, so its upper bound has to be exclusive. With fewer than ten equipped,
    // the loop ends when none are left.
    for (int i = 0; i < kMaxPoolWeapons && !gunGroups.empty(); ++i) {
        const int picked = RandomUtil::Random(0, static_cast<int>(gunGroups.size()));
        hasSkillList.push_back(FightRows::SkillGroupOf(gunGroups[static_cast<size_t>(picked)], 1, false));
        gunGroups.erase(gunGroups.begin() + picked);
    }
    // Builds its map from hasSkillList, so it must follow the draw. The hook and the event come
    // last and find both filled.
    InitRandomGunGroupData();
    if (runWeaponsChosen) runWeaponsChosen();
    if (Game::Event) Game::Event->Fire(this, InitSkillEventArgs::Create());
}

void FightGameController::InitRandomGunGroupData() {
    randomGroupSkillDic.clear();
    for (size_t i = 0; i < hasSkillList.size(); ++i) {
        const auto* group = BattleRow<DataTable_SkillGroup>(hasSkillList[i]);
        // The parameter holds one key per drawn weapon, matched by position. A missing entry reads
        // as -1 and that weapon is left out of the map.
        const float key = FightRows::GameParamFloatAt(kGunGroupKeysParam, i, -1.0f);
        if (group && key >= 0.0f) randomGroupSkillDic[static_cast<int>(key)] = group->WeaponType();
    }
}

// An empty value clears the slot. Only the dictionary changes here; m_CurrentSkillList keeps its
// old content until RefreshSkillList runs.
void FightGameController::SetSkillPos(int pos, const std::optional<SkillShopData>& skillData) {
    if (skillData) m_CurrentSkillDic[pos] = *skillData;
    else m_CurrentSkillDic.erase(pos);
}

void FightGameController::AddOrReplaceSkill(SkillShopData skillData, int pos) {
    SetSkillPos(pos, skillData);
    RefreshSkillList();
}

void FightGameController::RemoveSkill(int pos) {
    auto it = m_CurrentSkillDic.find(pos);
    if (it != m_CurrentSkillDic.end()) {
        Engine::Log::InfoF("删除---{}", it->second.skillGroupId);
        m_CurrentSkillDic.erase(it);
    }
    // Runs even when the slot was already empty, so the weapon count event goes out either way.
    RefreshSkillList();
}

// Rebuilds the flat list from the slots instead of patching it, so the two cannot drift apart. The
// list has no slot numbers; use the dictionary when the position matters.
void FightGameController::RefreshSkillList() {
    m_CurrentSkillList.clear();
    for (const auto& [pos, weapon] : m_CurrentSkillDic) m_CurrentSkillList.push_back(weapon);
    if (Game::Event) Game::Event->Fire(this, UpdateWeaponCountEventArgs::Create());
}

// Adds up the levels of all held weapons of one gun group, so copies at levels 1, 1 and 3 count as
// 5. A mutated weapon ends the sum and the group counts as level 1. Returns 0 when none is held.
int FightGameController::GetTotalLevelByGunGroup(int gungroup) const {
    int total = 0;
    for (const SkillShopData& weapon : m_CurrentSkillList) {
        const auto* group = BattleRow<DataTable_SkillGroup>(weapon.skillGroupId);
        if (!group || group->WeaponType() != gungroup) continue;
        if (group->IsMutation()) return 1;
        total += group->SkillLevel();
    }
    return total;
}

void FightGameController::CheckUpDateWeaponFight() {
    // Several slots can hold the same gun group. Their levels are totalled together, so each group
    // is rebuilt only once.
    std::vector<int> done;
    for (const SkillShopData& weapon : m_CurrentSkillList) {
        const auto* group = BattleRow<DataTable_SkillGroup>(weapon.skillGroupId);
        if (!group || std::find(done.begin(), done.end(), group->WeaponType()) != done.end()) continue;
        done.push_back(group->WeaponType());
        // The pass's starting weapons stay on the hero; weapons added later go to followers.
        UpdateSkillGroupEvent(group->WeaponType(), group->IsMutation(), GetTotalLevelByGunGroup(group->WeaponType()),
                              true);
    }
}

void FightGameController::CheckUpDataSingleWeapon(int skillGroupId, bool isFirst) {
    const auto* group = BattleRow<DataTable_SkillGroup>(skillGroupId);
    if (!group) return;
    UpdateSkillGroupEvent(group->WeaponType(), group->IsMutation(), GetTotalLevelByGunGroup(group->WeaponType()),
                          isFirst);
}

void FightGameController::UpdateSkillGroupEvent(int gungroupId, bool isAoyi, int level, bool isFirst) {
    RoleEntity* hero = Hero();
    SkillExtension* skills = SkillsOf(hero);
    auto* chain = hero ? hero->gameObject()->GetComponent<SnakeExtension>() : nullptr;
    // The level 1, unmutated group is the fixed identity of the weapon. Both branches pass it to
    // the rebuild, and the mutated branch gives the mutation's id separately as the real group.
    const int groupId = FightRows::SkillGroupOf(gungroupId, 1, false);
    const auto* group = BattleRow<DataTable_SkillGroup>(groupId);
    if (!skills || !group) return;
    // The hero rebuilds its first weapon itself; the follower chain carries the others, a body per gun group
    // (without a chain the hero carries them all).
    auto rebuild = [&](const std::vector<int>& chosen, const std::vector<int>& events, int realGroupId, bool onHero) {
        if (onHero || !chain) skills->UpdateSkillGroup(groupId, chosen, events, realGroupId);
        else chain->UpdateSkillGroup(groupId, chosen, events, realGroupId, SnakeExtension::kRandomRole);
    };
    if (isAoyi) {
        const auto* mutation = BattleRow<DataTable_SkillGroup>(FightRows::SkillGroupOf(gungroupId, 1, true));
        if (!mutation || mutation->SkillList().empty()) return;
        std::vector<int> events;
        if (!mutation->UpgradeEffect().empty())
            events.assign(static_cast<size_t>(std::max(0, level - 1)), mutation->UpgradeEffect()[0]);
        rebuild({mutation->SkillList()[0]}, events, mutation->Id(), false);
        return;
    }
    // The level decides how many skills from the front of the list are active. With five skills,
    // level 3 takes the first three, level 0 still takes one and level 9 takes all five.
    const std::vector<int>& all = group->SkillList();
    std::vector<int> chosen(all.begin(), all.begin() + std::min<std::ptrdiff_t>(std::max(1, level),
                                                                             static_cast<std::ptrdiff_t>(all.size())));
    rebuild(chosen, {}, groupId, isFirst);
}

// Maps a group to its mutated form at the same skill level once its gun group is listed in
// aoyiGunGroupList. Groups that are unknown, already mutated or without a mutated row come back
// unchanged, so the result can always be used in place of the input.
int FightGameController::CheckSkillChangeAoyi(int skillGroupId) const {
    const auto* group = BattleRow<DataTable_SkillGroup>(skillGroupId);
    if (!group || group->IsMutation()) return skillGroupId;
    if (std::find(aoyiGunGroupList.begin(), aoyiGunGroupList.end(), group->WeaponType()) == aoyiGunGroupList.end())
        return skillGroupId;
    const int mutation = FightRows::SkillGroupOf(group->WeaponType(), group->SkillLevel(), true);
    return mutation ? mutation : skillGroupId;
}

void FightGameController::AddAoyiGunGroup(int aoyiGunGroup) {
    if (std::find(aoyiGunGroupList.begin(), aoyiGunGroupList.end(), aoyiGunGroup) == aoyiGunGroupList.end())
        aoyiGunGroupList.push_back(aoyiGunGroup);
    // Fires even if the gun group was already listed; only the list is kept free of duplicates.
    if (Game::Event) Game::Event->Fire(this, OnWeaponChangedAoyi::Create(aoyiGunGroup));
}

// Brings the active combine buffs in line with the wanted ids: dropped ones are removed by the
// state handle stored at insertion, new ones are inserted, and ones already present are left
// running.
void FightGameController::RefreshCombineBuff(const std::vector<int>& buff) {
    RoleStates* states = StatesOf(Hero());
    for (auto it = weaponCombineBuff.begin(); it != weaponCombineBuff.end();) {
        if (std::find(buff.begin(), buff.end(), it->first) == buff.end()) {
            if (states) states->RemoveStateBySingleID(it->second);
            it = weaponCombineBuff.erase(it);
        } else {
            ++it;
        }
    }
    // Without a hero's states the outdated entries are still forgotten, but nothing new is
    // recorded, so a later call can insert the missing buffs.
    if (!states) return;
    for (int id : buff)
        if (!weaponCombineBuff.contains(id)) weaponCombineBuff[id] = states->InsertBuff(id);
}

void FightGameController::AddGunGroupDamageData(int gunGroup, float damage) {
    // Damage is keyed by the level 1 group whatever the weapon's level. Once the gun group is
    // mutated, further damage goes under the mutated id, while earlier damage stays under the old
    // one.
    weaponDamageData[CheckSkillChangeAoyi(FightRows::SkillGroupOf(gunGroup, 1, false))] += damage;
}

void FightGameController::DropWeaponBySkillBuff(int skillGroupId) {
    if (dropWeaponByCard) dropWeaponByCard(skillGroupId);
}

// Fires the cooldown event for equipped gun groups that are neither in a weapon slot nor in the
// bag. The comparison is by gun group, so a held copy of any level or a mutated one counts.
void FightGameController::TriggerMissingWeaponCooldowns() {
    if (!Game::Event || !equippedGunGroups) return;
    auto gunGroupOf = [](int skillGroupId) {
        const auto* group = BattleRow<DataTable_SkillGroup>(skillGroupId);
        return group ? group->WeaponType() : 0;
    };
    for (int gunGroup : equippedGunGroups()) {
        const bool held = std::any_of(m_CurrentSkillDic.begin(), m_CurrentSkillDic.end(), [&](const auto& slot) {
            return gunGroupOf(slot.second.skillGroupId) == gunGroup;
        });
        const bool bagged = std::any_of(m_WeaponBagList.begin(), m_WeaponBagList.end(),
                                        [&](int skillGroupId) { return gunGroupOf(skillGroupId) == gunGroup; });
        if (!held && !bagged) Game::Event->Fire(this, OnTriggerWeaponCDEventArgs::Create(gunGroup));
    }
}

void FightGameController::DropWeapon(int skillGroupId, float distance) {
    const auto* group = BattleRow<DataTable_SkillGroup>(skillGroupId);
    const int itemId = group ? group->ItemId() : 0;
    if (itemId == 0) return;
    int copies = 1;
    // A card of this type replaces the single copy with its parameter, so a parameter of 3 drops
    // three separate pickups. Asking for the card also spends one of its uses.
    if (RogueBuffData* card = GetLastDataNumber(kDropCopiesCard)) copies = card->GetParam();
    if (DebugIsCloseDrop) return;
    for (int i = 0; i < copies; ++i)
        Tools::CreatePickableEntity(HeroPosition(Hero()), itemId, 1, [distance](PickableData& record) {
            record.m_dropSource = kDropFromSky;
            record.m_dropDistance = distance;
        });
}

// Card offers.

namespace {

void PauseForOffer() {
    if (Game::Base) Game::Base->PauseGame();
}

// The merge animation keeps the game paused until it has played.
void ResumeAfterOffer() {
    if (Game::Base && !CombatShop::isInMergeShow) Game::Base->ResumeGame();
}

} // namespace

void FightGameController::ShowRogueForm() {
    // The snapshot is written before the offer opens, so it holds the state from before a card is
    // chosen.
    SaveCloseSkillShopForm();
    if (RoleStates* states = StatesOf(Hero())) states->TriggerStatus(StatesEnum::PassLittleStage2, 0.0f);
    PauseForOffer();
    const int pos = GetCurrentStagePos();
    std::vector<int> offered;
    // The second stage is the first to draw with index 0, the third uses 1. Position 1 is held at
    // 0 so the index never goes negative.
    if (FightForms::installed().drawOffer)
        offered = FightForms::installed().drawOffer(RandomSelectSkillType::BeforeStage, pos > 1 ? pos - 2 : 0);
    if (offered.empty() || !FightForms::installed().showOffer) {
        if (Game::Base) Game::Base->ResumeGame();
        // With nothing to offer, no callback will come, so the stage has to be started here or the
        // fight would wait forever.
        TriggerStartStage();
        return;
    }
    ++openOffers_;
    FightForms::installed().showOffer(RandomSelectSkillType::BeforeStage, offered, [this](int chosen) {
        // The count drops before the resume check, so only the last open offer to close lets the
        // game run again. The stage starts after the card is added.
        openOffers_ = std::max(0, openOffers_ - 1);
        if (chosen > 0) AddSkillRougeBuff(chosen, -1);
        if (openOffers_ == 0) ResumeAfterOffer();
        if (Game::Event) Game::Event->Fire(this, SkillChangeEventArgs::Create());
        TriggerStartStage();
    });
}

void FightGameController::ShowLevelRogue(int level) {
    timer_ShowRogue = timerMgr->AddTimer(1, 0.4f, [this, level](float, int32_t) {
        // The timer has fired, so its stored id is cleared first and no longer refers to a pending
        // offer.
        timer_ShowRogue = 0;
        PauseForOffer();
        std::vector<int> offered;
        if (FightForms::installed().drawOffer)
            offered = FightForms::installed().drawOffer(RandomSelectSkillType::LevelUp, level - 2);
        if (offered.empty() || !FightForms::installed().showOffer) {
            // Another offer may still be on screen, so an empty draw resumes the game only when
            // none is open.
            if (openOffers_ == 0 && Game::Base) Game::Base->ResumeGame();
            return;
        }
        ++openOffers_;
        FightForms::installed().showOffer(RandomSelectSkillType::LevelUp, offered, [this](int chosen) {
            openOffers_ = std::max(0, openOffers_ - 1);
            if (chosen > 0) AddSkillRougeBuff(chosen, -1);
            // A further offer waiting takes over with the game still paused.
            if (openOffers_ == 0) CloseRougeSkillFunc(0.0f, 0);
        });
    });
}

// Shows one level-up offer after another, each choice opening the next index. Started at 58 it
// shows 58 and 59, then stops at 60 and resumes the game.
void FightGameController::TestNormalRogue(int index) {
    constexpr int kLastTestIndex = 60;
    auto stop = [this] {
        if (openOffers_ == 0 && Game::Base) Game::Base->ResumeGame();
    };
    if (index >= kLastTestIndex) {
        stop();
        return;
    }
    PauseForOffer();
    std::vector<int> offered;
    if (FightForms::installed().drawOffer)
        offered = FightForms::installed().drawOffer(RandomSelectSkillType::LevelUp, index);
    if (offered.empty() || !FightForms::installed().showOffer) {
        stop();
        return;
    }
    ++openOffers_;
    FightForms::installed().showOffer(RandomSelectSkillType::LevelUp, offered, [this, index](int chosen) {
        openOffers_ = std::max(0, openOffers_ - 1);
        if (chosen > 0) AddSkillRougeBuff(chosen, -1);
        TestNormalRogue(index + 1);
    });
}

void FightGameController::CloseRougeSkillFunc(float, int) {
    ResumeAfterOffer();
    // Stops an earlier ramp first, so two tweens never write the enemy speed at the same time.
    StopSpeedRamp();
    // The getter and setter share this value, and it must outlive the function because the tween
    // keeps calling them. Enemies go from standing still to full speed over 0.4 seconds.
    auto ramp = std::make_shared<float>(0.0f);
    speedRamp_ = Engine::Tweening::To([ramp] { return *ramp; },
                                      [this, ramp](float value) {
                                          *ramp = value;
                                          ResumeTime(value);
                                      },
                                      1.0f, 0.4f);
    speedRamp_->SetUpdate(true);
}

void FightGameController::ResumeTime(float time) {
    // An offer can open while the ramp is still running. The game is then paused again and the
    // enemy speed is left as it is.
    if (openOffers_ > 0) {
        if (Game::Base) Game::Base->PauseGame();
        return;
    }
    EnemyEntity::commonSpeedScale = time;
}

void FightGameController::StopSpeedRamp() {
    if (speedRamp_) speedRamp_->Kill();
    speedRamp_.reset();
    // A ramp cut off halfway would leave enemies slowed, for instance at 0.3, so full speed is
    // restored here.
    EnemyEntity::commonSpeedScale = 1.0f;
}

void FightGameController::AddSkillRougeBuff(int skillBuffId, int param) {
    const auto* row = BattleRow<DataTable_SkillBuff>(skillBuffId);
    if (!row) return;
    RogueBuffData buff;
    try {
        buff.Init(*row, param);
    } catch (const std::exception& error) {
        Engine::Log::ErrorF("card {0} stopped: {1}", skillBuffId, error.what());
    }
    // The card's own buffs and skill events are the card form's to give.
    if (row->DisplayType() == 1) skillBuffList.push_back(buff);
}

// Finds the last buff of this type that has uses left and spends one, so calling it is not a plain
// query. With two matching buffs at 0 and 2 uses, the second answers and drops to 1. Types outside
// the list return null. The pointer refers into skillBuffList, so use it before the list changes.
RogueBuffData* FightGameController::GetLastDataNumber(int typeId) {
    static constexpr int kCounted[] = {6, 8, 11, 12, 14, 25};
    if (std::find(std::begin(kCounted), std::end(kCounted), typeId) == std::end(kCounted)) return nullptr;
    // One use is spent, from the buff that answers.
    RogueBuffData* last = nullptr;
    for (RogueBuffData& buff : skillBuffList)
        if (buff.skillBuffData && buff.skillBuffData->BuffType() == typeId && buff.lastUseNumber != 0) last = &buff;
    if (last) --last->lastUseNumber;
    return last;
}

// Resume snapshot: written only while the snapshot switch is on.

void FightGameController::SaveCloseSkillShopForm() {
    if (!FightSaveData::openSave || !Game::SaveData) return;
    auto* record = Game::SaveData->GetData<FightSaveData>();
    // The cast also gives null when no snapshot exists, and then nothing is written.
    auto* snapshot = dynamic_cast<FightData_Main*>(record->savedData.get());
    if (!snapshot) return;
    snapshot->savePhase = 2;
    snapshot->keyCount = keyCount;
    snapshot->currentLevel = experience.m_CurrentLevel;
    snapshot->exp = experience.m_CurrentExp;
    snapshot->passTime = m_currentPassTime;
    snapshot->stageIndex = GetCurrentStagePos();
    if (const BaseRoleData* hero = Hero() ? Hero()->RoleData() : nullptr) {
        snapshot->hp = hero->CurrentHp();
        snapshot->hpMax = hero->MaxHp();
        snapshot->recoverHP = hero->recoveHp;
    }
    // The shop adds its part before Save, so both parts are stored together.
    if (saveShopSnapshot) saveShopSnapshot(*snapshot);
    record->Save();
}

void FightGameController::SaveCloseTarotForm() {
    if (!FightSaveData::openSave || !Game::SaveData) return;
    auto* record = Game::SaveData->GetData<FightSaveData>();
    auto* snapshot = dynamic_cast<FightData_Main*>(record->savedData.get());
    if (!snapshot) return;
    // This phase stores only keys, level and experience besides the shop part. Pass time, stage
    // and health keep what the snapshot already held.
    snapshot->savePhase = 1;
    snapshot->keyCount = keyCount;
    snapshot->currentLevel = experience.m_CurrentLevel;
    snapshot->exp = experience.m_CurrentExp;
    if (saveShopSnapshot) saveShopSnapshot(*snapshot);
    record->Save();
}

// Moving arena bound.

void FightGameController::CreateMoveBounds() {
    const DataTable_Stage* stage = m_CurrentStageData;
    // An existing bound is kept, so ClearMoveBound must run before another can be created.
    if (!stage || stage->MoveBoundType() <= 0 || moveBound.exists) return;
    SceneBlockManager* map = SceneBlockManager::Instance;
    Engine::Vector3 centre;
    if (stage->MoveBoundPosType() == 1) centre = HeroPosition(Hero());
    else if (stage->MoveBoundPosType() == 2) centre = map ? map->GetSceneMoveBoundPos() : Engine::Vector3::zero();
    else centre = map ? map->GetCurrentGridMoveBoundPos() : Engine::Vector3::zero();
    // Missing sizes fall back: none gives 10 by 10, a single 6 gives 6 by 6, and 6 with 4 gives 6
    // by 4.
    const std::vector<float>& size = stage->MoveBoundDefualt();
    moveBound.Create(stage->MoveBoundType() == 2, centre, size.empty() ? 10.0f : size[0],
                     size.size() > 1 ? size[1] : (size.empty() ? 10.0f : size[0]));
    moveBound.monsterCross = stage->MoveBoundMonsterCross() == 1;
    moveBound.speed = stage->MoveBoundSpeed();
    moveBound.maxSize = stage->MoveBoundMax();
    moveBound.minSize = stage->MoveBoundMin();
    // The start centre is kept apart because the camera follow bands are measured from it.
    moveBoundStartPos = moveBound.center;
    auto* effect = Framework::ReferencePool::Acquire<EffectData>();
    // The id is stored so the effect can be found again, to be resized with the bound and hidden
    // when it is cleared.
    moveBoundEntityId = EntityExpand::GenerateSerialId();
    effect->InitData(moveBoundEntityId, EntityType::Effect, stage->MoveBoundEffectId());
    effect->m_Position = moveBound.center;
    effect->m_Scale = {moveBound.rangeX, 1.0f, moveBound.rangeZ};
    EntityExpand::ShowEntity(effect);
    if (moveBound.speed != 0.0f) moveBound.scaling = true;
}

// Without a bound nothing counts as inside. With one, a stage that has no bound type accepts every
// position.
bool FightGameController::IsInMoveBound(Engine::Vector3 pos) const {
    if (!moveBound.exists) return false;
    if (!m_CurrentStageData || m_CurrentStageData->MoveBoundType() <= 0) return true;
    return moveBound.IsInside(pos);
}

void FightGameController::HeroMoveToPos(Engine::Vector3 pos) {
    heroPos = moveBound.Clamp(pos);
    if (RoleEntity* hero = Hero()) hero->ForcePos(heroPos, false);
}

void FightGameController::CheckHeroPosInMoveBound() { HeroMoveToPos(HeroPosition(Hero())); }

Engine::Vector3 FightGameController::NotHeroMoveToPos(Engine::Vector3 startPos, Engine::Vector3 endPos) {
    return moveBound.StopPoint(startPos, endPos);
}

void FightGameController::ChangeStageMoveBound(float dt) {
    moveBound.Scale(dt);
    if (BaseEntity* entity = EntityUtility::GetBaseEntity(moveBoundEntityId))
        entity->transform()->setLocalScale({moveBound.rangeX, 1.0f, moveBound.rangeZ});
    // Must come after the scaling: when the bound shrinks, a hero near the edge can end up outside
    // and is moved back in.
    CheckHeroPosInMoveBound();
}

void FightGameController::CheckHeroFollowBound(Engine::Vector3 pos) {
    if (!followArea_Open) return;
    // Without a bound the bands keep their default values, and these are still sent to the camera
    // so limits from an earlier bound do not linger.
    FollowBand x, z;
    if (moveBound.exists) {
        const ViewConfig& view = ViewConfig::Instance();
        x = FollowBandOf(pos.x - moveBoundStartPos.x, moveBound.rangeX, view.dieFarWidth);
        z = FollowBandOf(pos.z - moveBoundStartPos.z, moveBound.rangeZ, view.dieFarHeight);
    }
    CameraController& camera = CameraController::Instance();
    camera.SetFollowDistance(CameraFollowDir::X, x.area, x.offset);
    camera.SetFollowDistance(CameraFollowDir::Z, z.area, z.offset);
}

void FightGameController::ClearMoveBound() {
    if (!moveBound.exists) return;
    // The effect is hidden while its id is still known; resetting the bound then also drops its
    // size, speed and scaling state.
    if (moveBoundEntityId) EntityUtility::HideEntity(moveBoundEntityId);
    moveBoundEntityId = 0;
    moveBound = MoveBound();
}

} // namespace Kestrune

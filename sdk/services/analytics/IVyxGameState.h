#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Plovy::Analytics {

// One weapon: its id (the skill group) and level.
struct WeaponItemData {
    int32_t Id = 0;
    int32_t level = 0;
};

// The hits the hero took of one kind.
struct VyxRoleHitData {
    int32_t hitType = 0;
    int32_t damageTime = 0;
    float damageNum = 0.0f;
};

// One weapon's damage in a pass.
struct VyxWeaponDamage {
    int32_t skillId = 0;
    float damage = 0.0f;
};

// One rogue card pick.
struct VyxRougeBuffList {
    std::vector<int32_t> show_skill;
    int32_t select_skill = 0;
};

// An item stack.
struct ItemData {
    int32_t ItemID = 0;
    int32_t Count = 0;
};

// The saved snapshot of an interrupted pass, as the analytics read it.
struct SavedFight {
    int32_t passId = 0;
    int32_t stageId = 0;
    float exp = 0.0f;
    std::vector<WeaponItemData> weapons;
    std::vector<VyxRoleHitData> roleHitData;
    float recoverHP = 0.0f;
    std::vector<VyxWeaponDamage> weaponDamage;
    std::string VyxRebornData;
    std::vector<VyxRougeBuffList> buffVyxList;
    // Milliseconds since 0001-01-01 UTC.
    int64_t startTime = 0;
    float hp = 0.0f;
    float hpMax = 0.0f;
};

// What the analytics read of the game. The game implements it; every answer defaults to "nothing there".
class IVyxGameState {
public:
    virtual ~IVyxGameState() = default;

    // Pass records.
    virtual bool HasPassRecord() const { return false; }
    virtual int32_t PassMaxStageId() const { return 0; }
    virtual int32_t ChallengeTimes(int32_t /*passId*/) const { return 0; }
    virtual int32_t PassedTimes(int32_t /*passId*/) const { return 0; }
    // Equipped weapons in equipped order, and the level sum of the unlocked ones.
    virtual std::vector<WeaponItemData> EquippedWeapons() const { return {}; }
    virtual int32_t WeaponTotalLevel() const { return 0; }
    // The bag.
    virtual bool HasBag() const { return false; }
    virtual int32_t ItemCount(int32_t /*itemId*/) const { return 0; }
    // The player record.
    virtual bool HasPlayer() const { return false; }
    virtual int32_t PlayerLevel() const { return 0; }
    virtual int32_t RewardAdsWatched() const { return 0; }
    virtual int32_t LoginDays() const { return 0; }
    // Milliseconds since 0001-01-01 UTC.
    virtual int64_t RegistTime() const { return 0; }
    // The account login.
    virtual bool IsLoggedIn() const { return false; }
    virtual std::string UserId() const { return {}; }
    // The running pass, when a fight controller exists.
    virtual bool InFight() const { return false; }
    virtual int32_t FightPassId() const { return 0; }
    virtual std::string FightSessionId() const { return {}; }
    virtual int32_t FightLevel() const { return 0; }
    virtual int64_t FightAverageFps() const { return 0; }
    // Whole seconds from the last gain of focus to the last clock synchronisation.
    virtual int64_t CurrentPlayTime() const { return 0; }
    virtual int32_t SevenDayTaskScore() const { return 0; }
    virtual std::optional<SavedFight> SavedFightSnapshot() const { return std::nullopt; }
};

} // namespace Plovy::Analytics

#pragma once

#include <map>
#include <vector>

#include "data/save/records/MetaRecords.h"
#include "meta/controllers/MetaContext.h"

namespace Kestrune {

class DataTable_FightTalent;

// Effect tags of the in-fight talents.
enum class PlayEffect { UnLock = 0, WeaponMaxLevel = 1, SpecialWeaponLevel = 2, Default = 99 };

// The in-fight talents, one per FightTalent row, with their levels and the effects the battle reads by id.
class GamePlayTalentMgr {
public:
    static constexpr int kPigBankTalent = 9;
    static constexpr int kStageEndCoinTalent = 10;
    static constexpr int kPassStartCoinTalent = 15;

    // `isDebug` raises every talent one level on the first start of a save (the debug console setting).
    GamePlayTalentMgr(const MetaContext& context, bool isDebug);

    void Initialize();
    void UnLockAllTalent();
    void AddTalent(int talentId);
    // One level up, while below the row's TotalLevel (a TotalLevel of -1 has no cap); marked new at level 1.
    void Upgrade(GamePlayTalent& talent);
    void SetIsNew(GamePlayTalent& talent, bool isNew);
    void SetHasRandomId(int id);
    // The free draw of the talent screen: the next eligible talent after the last one drawn (on, and below its
    // cap or without one) gains a level and becomes the last drawn. Coming back to the last drawn number draws
    // it again; when no number was drawn before and nothing is eligible, the scan ends after one cycle and
    // nothing is drawn. Returns the talent id drawn, or 0.
    int DrawNextTalent();

    std::vector<GamePlayTalent> GetTalentList() const;
    std::vector<GamePlayTalent> GetTalentDatas() const;
    float GetPlayTalentEffect(int talentId, PlayEffect effect) const;
    std::vector<int> GetEffectBuffIds() const;

    // The effect values of a talent at its level; later levels overwrite earlier ones.
    std::map<PlayEffect, float> GetEffect(const GamePlayTalent& talent) const;
    float GetEffectValue(const GamePlayTalent& talent, PlayEffect effect) const;
    int GetBuffId(const GamePlayTalent& talent) const;

    // The run's coins after the coin multiplier of the stage end, and the coins the pass start and the stage
    // end add; the fight controller applies them to its count.
    int AddPigBankCoin(int coins) const;
    int AddPassStartCoin() const;
    int AddStageEndCoin() const;

    bool isDebug() const { return isDebug_; }
    GamePlayTalent* Find(int talentId);

private:
    const DataTable_FightTalent* Row(int talentId) const;
    std::vector<GamePlayTalent> SortedByOrder(std::vector<GamePlayTalent> talents) const;
    void SetData(const GamePlayTalent& talent);

    MetaContext context_;
    GamePlayTalentData* record_;
    bool isDebug_;
};

} // namespace Kestrune

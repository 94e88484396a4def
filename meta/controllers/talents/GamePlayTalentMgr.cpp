/*
 * Keeps a saved entry for the in-fight talent rows, raises their levels, and turns a level into
 * effect values, buff ids and coin amounts. Initialize has to run before a new talent can gain a
 * level, because AddTalent ignores an id without an entry. Level changes go through SetData, which
 * writes the entry into the record and saves it at once. Reads go from the entry to its table row
 * and then to the values for the current level, giving 0 or an empty result when a step finds
 * nothing.
 */
#include "meta/controllers/talents/GamePlayTalentMgr.h"

#include <algorithm>
#include <string>

#include "common/utility/DataTableRow.h"
#include "data/save/SaveDataComponent.h"
#include "data/tables/DataTable_EquipSubAttr.h"
#include "data/tables/DataTable_FightTalent.h"
#include "platform/engine/Log.h"

namespace Kestrune {
namespace {

float ParseNumber(const std::string& text) {
    // std::stof accepts a leading number and ignores what follows, so "12x" gives 12. Text without
    // a number, or one out of float range, throws and counts as 0.
    try {
        return std::stof(text);
    } catch (const std::exception&) {
        Engine::Log::WarningF("In-fight talent effect '{}' is not a number", text);
        return 0.0f;
    }
}

} // namespace

GamePlayTalentMgr::GamePlayTalentMgr(const MetaContext& context, bool isDebug)
    : context_(context), record_(context.saves.GetData<GamePlayTalentData>()), isDebug_(isDebug) {}

const DataTable_FightTalent* GamePlayTalentMgr::Row(int talentId) const {
    const auto* table = context_.tables.GetDataTable<DataTable_FightTalent>();
    return table ? table->GetDataRow(talentId) : nullptr;
}

GamePlayTalent* GamePlayTalentMgr::Find(int talentId) {
    auto it = record_->talentDatas.find(talentId);
    return it == record_->talentDatas.end() ? nullptr : &it->second;
}

void GamePlayTalentMgr::SetData(const GamePlayTalent& talent) {
    // Replaces the whole entry, not just the changed field. The list getters return copies, so
    // passing an old copy to Upgrade or SetIsNew would overwrite newer saved values of that
    // talent.
    record_->talentDatas[talent.TalentID] = talent;
    record_->Save();
}

void GamePlayTalentMgr::Initialize() {
    if (const auto* table = context_.tables.GetDataTable<DataTable_FightTalent>()) {
        for (const DataTable_FightTalent& row : table->GetAllDataRows()) {
            // Entries already in the save keep their level, so repeated starts add just the rows
            // that are new in the table.
            if (record_->talentDatas.contains(row.Id())) continue;
            GamePlayTalent talent;
            talent.TalentID = row.Id();
            talent.TalentEffect = static_cast<int>(PlayEffect::Default);
            record_->talentDatas.emplace(row.Id(), talent);
            record_->Save();
        }
    }
    // Must follow the seeding above, since UnLockAllTalent raises existing entries only. The saved
    // isInit flag keeps later starts from raising the levels again.
    if (isDebug_ && !record_->isInit) {
        UnLockAllTalent();
        record_->isInit = true;
        record_->Save();
    }
}

void GamePlayTalentMgr::UnLockAllTalent() {
    if (const auto* table = context_.tables.GetDataTable<DataTable_FightTalent>())
        for (const DataTable_FightTalent& row : table->GetAllDataRows()) AddTalent(row.Id());
}

void GamePlayTalentMgr::AddTalent(int talentId) {
    if (GamePlayTalent* talent = Find(talentId)) Upgrade(*talent);
}

void GamePlayTalentMgr::Upgrade(GamePlayTalent& talent) {
    const DataTable_FightTalent* row = Row(talent.TalentID);
    if (!row) return;
    if (row->TotalLevel() < 0 || talent.Level < row->TotalLevel()) {
        talent.Level += 1;
        SetData(talent);
    }
    if (talent.Level == 1) SetIsNew(talent, true);
}

void GamePlayTalentMgr::SetIsNew(GamePlayTalent& talent, bool isNew) {
    talent.isNew = isNew;
    SetData(talent);
}

void GamePlayTalentMgr::SetHasRandomId(int id) {
    record_->hasGetRandomId = id;
    record_->Save();
}

int GamePlayTalentMgr::DrawNextTalent() {
    const auto* table = context_.tables.GetDataTable<DataTable_FightTalent>();
    if (!table) return 0;
    const auto& rows = table->GetAllDataRows();
    const int count = static_cast<int>(rows.size());
    const int last = record_->hasGetRandomId;
    // The number k is used as the 1-based position in rows, as the talent id given to Find, and
    // further down as the Order of the drawn row. The draw relies on the table keeping these three
    // equal.
    const auto eligible = [&](int k) {
        const DataTable_FightTalent& row = rows[static_cast<size_t>(k - 1)];
        if (!row.IsOn()) return false;
        if (row.TotalLevel() == -1) return true;
        const GamePlayTalent* talent = Find(k);
        return talent && talent->Level < row.TotalLevel();
    };
    // With 5 rows and 3 drawn last, the scan tries 4, 5, 1, 2 and then meets 3 again. With 0 as
    // the last number it starts at 1 and never meets it, so the step limit ends the loop.
    int k = last + 1 > count ? 1 : last + 1;
    bool found = false;
    for (int step = 0; step < count && !found; ++step) {
        // Tested before eligibility, so the last number is accepted even at its cap. Upgrade then
        // adds no level, but the id is still stored and returned.
        if (k == last) {
            Engine::Log::Error("无法随到新天赋");
            found = true;
        } else if (eligible(k)) {
            found = true;
        } else {
            k = k == count ? 1 : k + 1;
        }
    }
    if (!found) {
        Engine::Log::Error("无法随到新天赋");
        return 0;
    }
    const auto drawn = std::find_if(rows.begin(), rows.end(), [k](const DataTable_FightTalent& row) { return row.Order() == k; });
    if (drawn == rows.end()) return 0;
    const int id = drawn->Id();
    Engine::Log::InfoF("talentId==={0}", id);
    AddTalent(id);
    SetHasRandomId(id);
    return id;
}

std::vector<GamePlayTalent> GamePlayTalentMgr::SortedByOrder(std::vector<GamePlayTalent> talents) const {
    // A talent whose row is gone sorts as order 0, and the stable sort leaves equal orders in
    // their incoming sequence.
    std::stable_sort(talents.begin(), talents.end(), [this](const GamePlayTalent& a, const GamePlayTalent& b) {
        const auto* ra = Row(a.TalentID);
        const auto* rb = Row(b.TalentID);
        return (ra ? ra->Order() : 0) < (rb ? rb->Order() : 0);
    });
    return talents;
}

// Selects by level alone, so an owned talent is listed even when its row is switched off.
std::vector<GamePlayTalent> GamePlayTalentMgr::GetTalentList() const {
    std::vector<GamePlayTalent> owned;
    for (const auto& [id, talent] : record_->talentDatas)
        if (talent.Level > 0) owned.push_back(talent);
    return SortedByOrder(std::move(owned));
}

// Selects by the row's switch alone, so talents still at level 0 are included.
std::vector<GamePlayTalent> GamePlayTalentMgr::GetTalentDatas() const {
    std::vector<GamePlayTalent> on;
    for (const auto& [id, talent] : record_->talentDatas)
        if (const auto* row = Row(id); row && row->IsOn()) on.push_back(talent);
    return SortedByOrder(std::move(on));
}

std::map<PlayEffect, float> GamePlayTalentMgr::GetEffect(const GamePlayTalent& talent) const {
    std::map<PlayEffect, float> effects;
    const DataTable_FightTalent* row = Row(talent.TalentID);
    if (!row) return effects;
    const auto& entries = row->PlayEffectValue();
    // Entry i belongs to level i + 1, and levels beyond the list add nothing. At level 2, the
    // entries "0_1|99_0.5" and "99_0.8" give UnLock 1 and Default 0.8, because the second entry
    // replaces the 0.5.
    const size_t levels = std::min(entries.size(), static_cast<size_t>(std::max(talent.Level, 0)));
    for (size_t i = 0; i < levels; ++i) {
        const std::string& entry = entries[i];
        if (entry.find_first_of("|_") == std::string::npos) {
            effects[PlayEffect::Default] = ParseNumber(entry);
            continue;
        }
        size_t start = 0;
        // After the last pair, end equals the text size and start becomes size + 1, which ends the
        // loop. A piece without '_' is skipped.
        while (start <= entry.size()) {
            const size_t end = std::min(entry.find('|', start), entry.size());
            const std::string pair = entry.substr(start, end - start);
            const size_t sep = pair.find('_');
            if (sep != std::string::npos)
                effects[static_cast<PlayEffect>(static_cast<int>(ParseNumber(pair.substr(0, sep))))] =
                    ParseNumber(pair.substr(sep + 1));
            start = end + 1;
        }
    }
    return effects;
}

float GamePlayTalentMgr::GetEffectValue(const GamePlayTalent& talent, PlayEffect effect) const {
    const DataTable_FightTalent* row = Row(talent.TalentID);
    if (!row || !row->IsOn()) return 0.0f;
    const auto effects = GetEffect(talent);
    auto it = effects.find(effect);
    return it == effects.end() ? 0.0f : it->second;
}

int GamePlayTalentMgr::GetBuffId(const GamePlayTalent& talent) const {
    const DataTable_FightTalent* row = Row(talent.TalentID);
    if (!row || !row->IsOn() || row->BuffId().empty() || talent.Level <= 0) return 0;
    // Levels past the end of the list keep the last buff: with 3 ids, level 1 reads index 0 and
    // level 5 reads index 2.
    const size_t index = std::min(static_cast<size_t>(talent.Level), row->BuffId().size()) - 1;
    return row->BuffId()[index];
}

float GamePlayTalentMgr::GetPlayTalentEffect(int talentId, PlayEffect effect) const {
    auto it = record_->talentDatas.find(talentId);
    if (it == record_->talentDatas.end()) {
        Engine::Log::ErrorF("不存在的天赋{0}", talentId);
        return 0.0f;
    }
    return GetEffectValue(it->second, effect);
}

std::vector<int> GamePlayTalentMgr::GetEffectBuffIds() const {
    std::vector<int> buffs;
    for (const auto& [id, talent] : record_->talentDatas) {
        // The number from GetBuffId is a row key in DataTable_EquipSubAttr; the buff id handed out
        // is the one in that row.
        const int attribute = GetBuffId(talent);
        if (attribute == 0) continue;
        if (const auto* row = Tools::GetDataTableRow<DataTable_EquipSubAttr>(&context_.tables, attribute))
            buffs.push_back(row->BuffId());
    }
    return buffs;
}

int GamePlayTalentMgr::AddPigBankCoin(int coins) const {
    // The effect is a full multiplier, and the fraction is dropped: 101 coins at 1.5 give 151. At
    // level 0 the effect is 0, and so is the result.
    return static_cast<int>(static_cast<float>(coins) * GetPlayTalentEffect(kPigBankTalent, PlayEffect::Default));
}

int GamePlayTalentMgr::AddPassStartCoin() const {
    return static_cast<int>(GetPlayTalentEffect(kPassStartCoinTalent, PlayEffect::Default));
}

int GamePlayTalentMgr::AddStageEndCoin() const {
    return static_cast<int>(GetPlayTalentEffect(kStageEndCoinTalent, PlayEffect::Default));
}

} // namespace Kestrune

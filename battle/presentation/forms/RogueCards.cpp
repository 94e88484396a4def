/*
 * Holds the rules for describing, framing and taking a rogue card, as free functions over the
 * SkillBuff table and the current fight. A form looks a card up with Row, shows it with
 * DescribeText, ShownLevel and FrameIndex, and settles its argument with CardParam. TakeCard then
 * receives that argument and passes the card on to the hero and the fight.
 */
#include "battle/presentation/forms/RogueCards.h"

#include <fmt/args.h>
#include <fmt/format.h>

#include "app/Game.h"
#include "app/text/TextParsing.h"
#include "app/utility/LocalizationExtension.h"
#include "battle/entities/roles/RoleEntity.h"
#include "battle/entities/show/BattleHero.h"
#include "battle/presentation/FightStatus.h"
#include "battle/skills/buffs/RoleStates.h"
#include "battle/skills/component/SkillExtension.h"
#include "common/random/RandomUtil.h"
#include "data/tables/DataTables.h"
#include "platform/engine/Log.h"
#include "platform/framework/datatable/DataTableComponent.h"

namespace Kestrune::RogueCards {

namespace {

std::vector<std::string> Split(std::string_view text, char separator) { return TextParsing::SplitCopies(text, separator); }

// True only when the whole text is a number: "12" passes, while "12x" and an empty text fail.
// After "12x" `out` already holds 12, so it counts only on true.
bool ParseInt(const std::string& text, int& out) {
    try {
        size_t used = 0;
        out = std::stoi(text, &used);
        return used == text.size();
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

const DataTable_SkillBuff* Row(int buffId) {
    const auto* table = Game::DataTable ? Game::DataTable->GetDataTable<DataTable_SkillBuff>() : nullptr;
    return table ? table->GetDataRow(buffId) : nullptr;
}

std::string DescribeText(const DataTable_SkillBuff& row, int level) {
    const std::vector<int>& describe = row.Describe();
    if (describe.empty()) return {};
    // The level is clamped to the texts there are: with three texts, level 5 reads index 2 and
    // level -1 reads index 0. The same index picks the parameter string below.
    const size_t k = std::min(static_cast<size_t>(std::max(level, 0)), describe.size() - 1);
    std::string text = LocalizationExtension::GetInfoById(describe[k]);
    const std::vector<std::string>& params = row.DescribeParam();
    if (k >= params.size()) return text;
    fmt::dynamic_format_arg_store<fmt::format_context> args;
    for (const std::string& part : Split(params[k], '_')) {
        // A part that adds nothing reserves no position, so the parts after it move up: in
        // "12__13" the text of 13 fills {1}.
        if (part.empty()) continue;
        const std::vector<std::string> fields = Split(part, '|');
        int id = 0;
        if (fields.size() == 1) {
            if (ParseInt(fields[0], id)) args.push_back(LocalizationExtension::GetInfoById(id));
            else Engine::Log::ErrorF("BuffId:{0}, param:{1}", row.Id(), fields[0]);
        } else if (ParseInt(fields[0], id) && id == 1) {
            args.push_back(fields[1]);
        }
    }
    try {
        return fmt::vformat(text, args);
    } catch (const fmt::format_error& e) {
        Engine::Log::ErrorF("描述有误 id:{0},level:{1} ({2})", row.Id(), k, e.what());
        return text;
    }
}

int ShownLevel(int buffId) { return std::max(0, IFightStatus::Current().rogueLevel(buffId)); }

int FrameIndex(int quality, bool weaponCard) {
    if (quality < 2 || quality > 4) return -1;
    // Plain and weapon frames alternate by quality: quality 3 gives 2 for a plain card and 3 for a
    // weapon card, and 5 is the highest index.
    return 2 * (quality - 2) + (weaponCard ? 1 : 0);
}

int CardParam(const DataTable_SkillBuff& row, const std::vector<int>& otherWeapons) {
    if (row.BuffType() == 17) {
        if (otherWeapons.empty()) return -1;
        return otherWeapons[static_cast<size_t>(RandomUtil::Random(0, static_cast<int>(otherWeapons.size())))];
    }
    if (row.BuffType() == 22 && row.Param1().size() > 2) return row.Param1()[2];
    return -1;
}

int SkillGroupOfGunGroup(int gunGroup) {
    const auto* table = Game::DataTable ? Game::DataTable->GetDataTable<DataTable_SkillGroup>() : nullptr;
    if (!table) return 0;
    // The first matching row in table order wins; mutated groups and higher levels do not count.
    for (const DataTable_SkillGroup& g : table->GetAllDataRows())
        if (g.WeaponType() == gunGroup && g.SkillLevel() == 1 && !g.IsMutation()) return g.Id();
    return 0;
}

bool TakeCard(int buffId, int param, int occasion, const std::vector<int>& shown) {
    const DataTable_SkillBuff* row = Row(buffId);
    if (!row) {
        Engine::Log::ErrorF("buff table mBuffId :{0} is null !!!", buffId);
        return false;
    }
    // Without a hero, or without its states, the buffs are only logged; the fight below still gets
    // the card and records it.
    auto* hero = dynamic_cast<RoleEntity*>(BattleHero::Get());
    auto* states = hero ? dynamic_cast<RoleStates*>(hero->RoleStates()) : nullptr;
    for (int id : row->SkillBuff()) {
        Engine::Log::InfoF("插入BUff  {0}", id);
        if (states) states->InsertBuff(id, 2, 1.0f, nullptr, -1, -1.0f, 1);
    }
    IFightStatus& fight = IFightStatus::Current();
    fight.AddSkillRougeBuff(buffId, param);
    if (!row->SkilEvent().empty()) {
        for (int id : row->SkilEvent()) Engine::Log::InfoF("插入SkillEvent {0}", id);
        if (auto* skills = hero ? dynamic_cast<SkillExtension*>(hero->SkillExtension()) : nullptr)
            skills->AddBuffSkillEvent(row->WeaponType(), row->SkilEvent());
    }
    // Reached only once the row was found and the fight was given the card, so an unknown id
    // leaves no trace in the history or the pick record.
    fight.AddSelectId(buffId);
    fight.RecordPick(occasion, buffId, shown);
    return true;
}

} // namespace Kestrune::RogueCards

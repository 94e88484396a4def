/*
 * Checks the game's real table data instead of code: the built resources are loaded once into a
 * shared DefaultTables, and the tests then look for ids, references, reward strings, template
 * files and texts that do not resolve. Most tests collect their faults in a Lint and report them
 * together at the end, so one run shows every broken row the test found. The last test works on a
 * damaged copy with its own components and leaves the shared tables alone. When a table fails to
 * load, the first test gives the reason, and the others fail where they ask for that table.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables/DataTables.h"
#include "data/tables/DefaultDataTables.h"
#include "data/tables/TableSchema.h"
#include "platform/engine/Log.h"
#include "platform/framework/datatable/DataTableComponent.h"
#include "platform/framework/event/EventComponent.h"

#include "tests/support/ResourceRoot.h"

using namespace Kestrune;
namespace fs = std::filesystem;

namespace {

fs::path ResourceRoot() { return Testing::BuiltResourceRoot(); }

// The default tables, loaded once from the built resources as the game loads them.
struct DefaultTables {
    // The table component is constructed with this one, so the order of these two members matters.
    Framework::EventComponent events;
    Framework::DataTableComponent tables{events};
    DataTableLoadResult result;

    // Load failures do not stop the constructor; they stay in result for the first test to report.
    // The list is the complete set of names, not the shorter start-up list.
    DefaultTables() {
        tables.SetAssetReader(ResourceDirectoryReader(ResourceRoot()));
        std::vector<std::string_view> names = AllTableNames();
        result = LoadDataTables(tables, events, names);
    }
    static DefaultTables& Get() {
        // A function-local static is built on the first call, whichever test makes it, and is then
        // shared until the program ends. The tests must therefore only read from it.
        static DefaultTables instance;
        return instance;
    }
};

// A table that is not loaded throws, which the test framework reports as a failure of the calling
// test. The other tests can still run, and callers need no null check.
template <typename T>
const Framework::DataTable<T>& Table() {
    auto* table = DefaultTables::Get().tables.GetDataTable<T>();
    if (!table) throw std::runtime_error("table not loaded");
    return *table;
}

template <typename T>
bool Has(int id) {
    return Table<T>().HasDataRow(id);
}

// The two overloads let Refs loop over a single id and a list of ids in the same way. Both return
// by value, so the loop owns what it walks even when the getter returned a temporary. The braces
// make a list holding id, not a list of id elements.
std::vector<int> Ids(int id) { return {id}; }
std::vector<int> Ids(std::vector<int> ids) { return ids; }

// Item ids of a reward string ("2000:150;1000:50") or of one item pair.
std::vector<int> RewardItems(std::string_view reward, bool& wellFormed) {
    std::vector<int> items;
    wellFormed = true;
    // An empty text means no reward: it gives no items and counts as well formed.
    if (reward.empty()) return items;
    // For "2000:150;1000:50" the first turn finds the semicolon at 8 and takes "2000:150", the
    // next starts at 9 and takes "1000:50". No further semicolon is found then, so the loop
    // returns from inside. After a trailing semicolon one more, empty pair is read, and the text
    // is marked malformed.
    for (size_t start = 0;;) {
        size_t end = reward.find(';', start);
        // Without a further semicolon end is npos and the difference is very large; substr cuts it
        // down to the rest of the text.
        std::string_view pair = reward.substr(start, end - start);
        size_t colon = pair.find(':');
        // Start at zero because from_chars leaves its target unchanged when it finds no number.
        int item = 0, count = 0;
        // A pair needs a colon, and each number must reach up to its delimiter, so "2000:15x" is
        // refused. The colon test comes first because the pointer arithmetic after it relies on a
        // real position.
        if (colon == std::string_view::npos ||
            std::from_chars(pair.data(), pair.data() + colon, item).ptr != pair.data() + colon ||
            std::from_chars(pair.data() + colon + 1, pair.data() + pair.size(), count).ptr != pair.data() + pair.size())
            wellFormed = false;
        // Added even for a malformed pair, so the caller's item check sees it too; a pair without
        // a colon adds item 0.
        items.push_back(item);
        if (end == std::string_view::npos) return items;
        start = end + 1;
    }
}

// Collects faults as text instead of failing at the first one. Nothing here reports them: each
// test must loop over faults at its end, or its checks have no effect.
struct Lint {
    std::vector<std::string> faults;

    // Every id that `get` gives for a row of T (an int or a list; `skip` ids excepted) is a row of Target.
    template <typename T, typename Target, typename Get>
    void Refs(const char* column, Get get, std::set<int> skip = {0, -1}) {
        // With the default skip set, 0 and -1 mean that the row refers to nothing. Only the
        // existence of the target row is tested, so a chain that leads back to itself is not
        // noticed.
        for (const T& row : Table<T>().GetAllDataRows())
            for (int id : Ids(get(row)))
                if (!skip.contains(id) && !Has<Target>(id))
                    faults.push_back(std::string(column) + " of row " + std::to_string(row.Id()) + " names " +
                                     std::to_string(id) + ", which is not a row of its table");
    }
    // Every reward string or item pair that `get` gives is well formed and names items.
    template <typename T, typename Get>
    void Rewards(const char* column, Get get) {
        for (const T& row : Table<T>().GetAllDataRows()) {
            std::vector<std::string> texts;
            // Some reward columns are one text and others a list of texts. The choice has to be
            // made at compile time, because a plain if would also have to compile the branch that
            // does not fit the getter's type. A single text becomes a list of one.
            if constexpr (std::is_same_v<std::decay_t<decltype(get(row))>, std::string>) texts = {get(row)};
            else texts = get(row);
            for (const std::string& text : texts) {
                bool wellFormed = true;
                // The call runs once before the first turn and sets wellFormed, which is why the
                // flag can be checked after the loop. A malformed text may therefore add two kinds
                // of fault, one for an unknown item and one for its form.
                for (int item : RewardItems(text, wellFormed))
                    if (!Has<DataTable_Item>(item))
                        faults.push_back(std::string(column) + " of row " + std::to_string(row.Id()) +
                                         " names the item " + std::to_string(item) + ", which does not exist");
                if (!wellFormed)
                    faults.push_back(std::string(column) + " of row " + std::to_string(row.Id()) + ": '" + text +
                                     "' is not a reward string");
            }
        }
    }
    // The caller builds the text before the call even when the condition holds, so a message must
    // not use a pointer that may be null.
    void Expect(bool holds, const std::string& what) {
        if (!holds) faults.push_back(what);
    }
};

// Text id columns: every id above 0 is a Language row.
template <typename T, typename Get>
void Texts(Lint& lint, const char* column, Get get) {
    std::set<int> skip;
    // Gathers the ids at or below zero that really occur, since the default skip set of Refs
    // covers only 0 and -1. A column with 0, -5 and 500087 gives the set {-5, 0}, and only 500087
    // is looked up.
    for (const T& row : Table<T>().GetAllDataRows())
        for (int id : Ids(get(row)))
            if (id <= 0) skip.insert(id);
    lint.Refs<T, DataTable_Language>(column, get, skip);
}

} // namespace

TEST(DefaultTablesTest, EveryTableOfTheBuiltResourcesLoads) {
    const DataTableLoadResult& result = DefaultTables::Get().result;
    // Reported before the count is compared, so the log names table, path and reason and not just
    // a wrong number.
    for (const DataTableLoadFailure& f : result.failures)
        ADD_FAILURE() << f.dataTableName << " (" << f.assetPath << "): " << f.errorMessage;
    EXPECT_EQ(76u, result.loaded.size());
    for (std::string_view name : AllTableNames()) {
        // The schema leads to the row type at run time, so this loop can reach each table without
        // naming its class.
        const TableSchema* schema = FindTableSchema(name);
        auto* table = DefaultTables::Get().tables.GetDataTable(schema->rowType());
        // Stops the test on a missing table, because the next line uses the pointer. A table that
        // loaded without rows is a failure as well.
        ASSERT_NE(nullptr, table) << name;
        EXPECT_GT(table->Count(), 0) << name;
    }
}

// These ids must exist whatever the other tables refer to. The lists are kept by hand, so an id
// that code newly depends on has to be added here. Each number is looked up separately, and a
// missing one is named in the fault.
TEST(DefaultTablesTest, IdsThatCodeNamesExist) {
    Lint lint;
    for (int item : {1000, 2000, 3000, 4000, 5020, 5022, 6000, 8000, 11009})
        lint.Expect(Has<DataTable_Item>(item), "item " + std::to_string(item));
    for (int id : {1004, 1005, 1008, 1009, 1010, 1013, 1014, 1015, 1018, 1019, 1020, 1021, 1022, 1023, 1024, 1025,
                   1026, 1028, 1030, 1031, 1032, 1033, 1034, 1035, 1036, 1037, 1038, 1039, 1040, 2000, 2001, 2002,
                   2003, 2004, 4001, 4002, 4003, 4004, 4005, 5001, 5002, 5003, 6000, 6001, 6002, 6003, 6004, 6005,
                   7003, 7004, 7100, 7200, 7300, 8002, 9000, 9001, 9002, 9003})
        lint.Expect(Has<DataTable_GameParam>(id), "GameParam " + std::to_string(id));
    for (int form : {2, 4, 5, 6, 90, 1000, 1001, 1002, 1003, 1006, 1007, 1008, 1009, 1010, 1011, 1012, 1013, 1014,
                     1015, 1016, 1017, 1018, 1019, 1020, 1021, 1022, 1023, 1024, 1025, 1026, 1027, 1028, 1029, 1030,
                     1031, 1032, 1033, 1034, 1035, 1036, 1037, 1038, 1039, 1040, 1041, 1042, 1043, 1044, 1045, 1046,
                     1047, 1048, 1049, 1051, 1052, 1053, 1054, 1055, 1056, 1057, 1058, 1059, 1060, 1061, 1062, 1063,
                     1064, 1065, 1066})
        lint.Expect(Has<DataTable_Form>(form), "form " + std::to_string(form));
    // The list above holds 69 different ids, so an equal row count also proves that the table has
    // no form outside the list. Adding a form means changing the list and this number together.
    lint.Expect(Table<DataTable_Form>().Count() == 69, "one Form row per form id");
    const DataTable_Form* toast = Table<DataTable_Form>().GetDataRow(2);
    // The pointer is tested first, so a missing row becomes a fault instead of a crash.
    lint.Expect(toast && !toast->CloseChangeScene(), "the toast form stays open across scene changes");
    lint.Expect(Has<DataTable_Scene>(1), "scene 1 (menu)");
    // Language is an ordinary column and not the row id, so the rows are filtered instead of
    // looked up by id.
    lint.Expect(!Table<DataTable_Font>().GetDataRows([](const DataTable_Font& f) { return f.Language() == "English"; }).empty(),
                "a Font row for English");
    for (int music : {1001, 1009}) lint.Expect(Has<DataTable_Music>(music), "music " + std::to_string(music));
    for (int sound : {1001, 1004, 1103, 1112, 2001, 2002}) lint.Expect(Has<DataTable_Sound>(sound), "sound " + std::to_string(sound));
    for (int text : {500087, 500100, 500107, 500113, 500114, 500115, 500150, 500168, 500173, 500201, 500202, 500203,
                     500204, 500206, 500207, 500208, 9000001})
        lint.Expect(Has<DataTable_Language>(text), "text " + std::to_string(text));
    lint.Expect(Has<DataTable_Buff>(710005), "buff 710005");
    lint.Expect(Has<DataTable_Effect>(50055), "effect 50055");
    lint.Expect(Has<DataTable_Advertisement>(3), "advertisement 3 (revive)");
    lint.Expect(Has<DataTable_RoguePre>(1), "rogue preset 1");
    for (int module = 1; module <= 11; ++module)
        lint.Expect(Has<DataTable_ModuleUnLock>(module), "module " + std::to_string(module));
    // Follows a chain: the first float of GameParam 7003, cut to an int, is the id of a Pass row.
    // A missing parameter row, an empty list or an unknown pass all end in a null pointer, which
    // the check below turns into one fault.
    const DataTable_GameParam* firstPass = Table<DataTable_GameParam>().GetDataRow(7003);
    const DataTable_Pass* pass = firstPass && !firstPass->FloatParam().empty()
                                     ? Table<DataTable_Pass>().GetDataRow(static_cast<int>(firstPass->FloatParam()[0]))
                                     : nullptr;
    lint.Expect(pass && !pass->StageIDs().empty(), "the first pass (GameParam 7003) with its stages");
    // Each pass also needs a LevelUp row under its own id. This is separate from the Pass.Levelup
    // column, which the reference test follows.
    for (const DataTable_Pass& p : Table<DataTable_Pass>().GetAllDataRows()) {
        lint.Expect(!p.Param().empty(), "Pass " + std::to_string(p.Id()) + " has its strength ratio");
        lint.Expect(Has<DataTable_LevelUp>(p.Id()), "LevelUp row of pass " + std::to_string(p.Id()));
    }
    // With n rows, finding every id from 1 to n means that the ids are exactly these. Rows 1, 2
    // and 4 give n = 3, and the missing id 3 is the fault. An empty table passes here but fails
    // the load test.
    for (size_t i = 1; i <= static_cast<size_t>(Table<DataTable_RoguePlay>().Count()); ++i)
        lint.Expect(Has<DataTable_RoguePlay>(static_cast<int>(i)), "RoguePlay ids run from 1 without gaps");
    for (size_t i = 1; i <= static_cast<size_t>(Table<DataTable_OnlineReward>().Count()); ++i)
        lint.Expect(Has<DataTable_OnlineReward>(static_cast<int>(i)), "OnlineReward ids run from 1 without gaps");
    for (const std::string& fault : lint.faults) ADD_FAILURE() << fault;
}

// Follows the id columns of one table to the rows of another, and checks the reward strings on the
// way. Plain columns need one Refs or Rewards line each. The loops in between handle references
// whose target depends on another column, is found by a position, or is matched on something other
// than the row id.
TEST(DefaultTablesTest, CrossTableReferencesResolve) {
    Lint lint;
    // Passes and stages.
    lint.Refs<DataTable_Pass, DataTable_Stage>("Pass.StageIDs", [](auto& r) { return r.StageIDs(); });
    lint.Refs<DataTable_Pass, DataTable_LevelUp>("Pass.Levelup", [](auto& r) { return r.Levelup(); });
    // The unary plus turns each lambda into a plain function pointer. Without it every lambda has
    // its own type and the braced list could not be formed. The six columns share one label, so a
    // fault gives the row and the id but not which of the columns it came from.
    for (auto get : {+[](const DataTable_Pass& r) { return r.ShopGroup(); }, +[](const DataTable_Pass& r) { return r.ShopBuffGroup(); },
                     +[](const DataTable_Pass& r) { return r.BossBuffGroup(); }, +[](const DataTable_Pass& r) { return r.DropGacha(); },
                     +[](const DataTable_Pass& r) { return r.AfkRandomGroupId(); }, +[](const DataTable_Pass& r) { return r.IdleGacha(); }})
        lint.Refs<DataTable_Pass, DataTable_RandomGroup>("Pass random group", get);
    lint.Refs<DataTable_Pass, DataTable_BattleMission>("Pass.BattleMission", [](auto& r) { return r.BattleMission(); });
    lint.Refs<DataTable_Pass, DataTable_BattleMission>("Pass.BossBattleMission", [](auto& r) { return r.BossBattleMission(); });
    lint.Refs<DataTable_Pass, DataTable_Skill>("Pass.PassBuffId", [](auto& r) { return r.PassBuffId(); });
    lint.Rewards<DataTable_Pass>("Pass.DropReward", [](auto& r) { return r.DropReward(); });
    lint.Rewards<DataTable_Pass>("Pass.IdleReward", [](auto& r) { return r.IdleReward(); });
    lint.Refs<DataTable_Stage, DataTable_Scene>("Stage.SceneID", [](auto& r) { return r.SceneID(); });
    // A reference into the same table: 0 or -1 in the last stage of a sequence is skipped, so it
    // is no fault.
    lint.Refs<DataTable_Stage, DataTable_Stage>("Stage.NextStageID", [](auto& r) { return r.NextStageID(); });
    lint.Refs<DataTable_Stage, DataTable_Music>("Stage.BackGroundMusic", [](auto& r) { return r.BackGroundMusic(); });
    lint.Refs<DataTable_Stage, DataTable_Music>("Stage.BossBackGroundMusic", [](auto& r) { return r.BossBackGroundMusic(); });
    lint.Refs<DataTable_Stage, DataTable_Buff>("Stage.MonsterBuffIds", [](auto& r) { return r.MonsterBuffIds(); });
    lint.Refs<DataTable_Stage, DataTable_Buff>("Stage.OverBuffIds", [](auto& r) { return r.OverBuffIds(); });
    lint.Refs<DataTable_Stage, DataTable_Role>("Stage.RoleList", [](auto& r) { return r.RoleList(); });
    lint.Refs<DataTable_Stage, DataTable_Effect>("Stage.MoveBoundEffectId", [](auto& r) { return r.MoveBoundEffectId(); });
    lint.Rewards<DataTable_Stage>("Stage.DropRewardWin", [](auto& r) { return r.DropRewardWin(); });
    lint.Rewards<DataTable_Stage>("Stage.DropRewardFail", [](auto& r) { return r.DropRewardFail(); });
    lint.Rewards<DataTable_Stage>("Stage.InGameKeys", [](auto& r) { return r.InGameKeys(); });
    // Waves: the spawn sets of every stage exist; every spawned role has its spawn and stage rows.
    const auto& waves = Table<DataTable_Wave>().GetAllDataRows();
    // A stage names spawn sets, and a set is the group of waves with that SpawnID. The same wave
    // is therefore checked again for each stage that uses its set, because the role it picks
    // depends on the stage.
    for (const DataTable_Stage& stage : Table<DataTable_Stage>().GetAllDataRows()) {
        // Sets and weights are parallel lists, so their lengths must agree, and a stage needs at
        // least one set.
        lint.Expect(!stage.SpawnList().empty() && stage.SpawnList().size() == stage.SpawnWeight().size(),
                    "Stage " + std::to_string(stage.Id()) + " has spawn sets with weights");
        for (int set : stage.SpawnList()) {
            bool any = false;
            for (const DataTable_Wave& w : waves) {
                if (w.SpawnID() != set) continue;
                // Set before the waves below are skipped: a set made up only of those still counts
                // as having waves.
                any = true;
                // For role type 9 RoleBaseID is the id of a random group and no position in
                // RoleList; those waves are checked after this loop. Waves with both a negative
                // start time and a negative kill minimum are not held to the role rows either.
                if (w.RoleType() == 9 || (w.StartTime() < 0 && w.KillNumberMin() < 0)) continue;
                // RoleBaseID is a zero-based position in the stage's RoleList. With the list
                // {2001, 2002}, 1 picks 2002, while 2 gives role 0 and so a fault. A negative
                // value becomes very large in the unsigned cast and fails the same bounds test.
                auto index = static_cast<size_t>(w.RoleBaseID());
                int role = index < stage.RoleList().size() ? stage.RoleList()[index] : 0;
                std::string where = "Wave " + std::to_string(w.Id()) + " in stage " + std::to_string(stage.Id());
                lint.Expect(role != 0, where + " picks a role of the stage's RoleList");
                // The StageRole id is made by writing the role id and the stage id one after the
                // other: role 2001 in stage 101 gives "2001101", so row 2001101. The joined number
                // has to fit an int, as stoi throws otherwise.
                lint.Expect(Has<DataTable_StageRole>(std::stoi(std::to_string(role) + std::to_string(stage.Id()))),
                            where + ": StageRole row of role " + std::to_string(role));
                // Here no row id can be computed: the row must match the role and the wave's
                // FreshID together, so the table is searched with a filter.
                lint.Expect(!Table<DataTable_RoleSpawn>().GetDataRows([&](const DataTable_RoleSpawn& s) {
                                return s.RoleID() == role && s.FreshID() == w.FreshID();
                            }).empty(),
                            where + ": RoleSpawn row of role " + std::to_string(role));
            }
            // Reported once per stage and set, when no wave carries the set's number.
            lint.Expect(any, "Stage " + std::to_string(stage.Id()) + ": spawn set " + std::to_string(set) + " has waves");
        }
    }
    // Runs over the whole Wave table, so a type 9 wave is checked even if no stage uses its set.
    for (const DataTable_Wave& w : waves)
        if (w.RoleType() == 9)
            lint.Expect(Has<DataTable_RandomGroup>(w.RoleBaseID()), "Wave " + std::to_string(w.Id()) + " fires a random group");
    lint.Refs<DataTable_Wave, DataTable_RandomGroup>("Wave.DropGroupIDs", [](auto& r) { return r.DropGroupIDs(); });
    lint.Refs<DataTable_Wave, DataTable_RandomGroup>("Wave.ShareDropGroupID", [](auto& r) { return r.ShareDropGroupID(); });
    lint.Refs<DataTable_RoleSpawn, DataTable_Role>("RoleSpawn.RoleID", [](auto& r) { return r.RoleID(); });
    // Roles and their skills.
    lint.Refs<DataTable_Role, DataTable_Entity>("Role.EntityId", [](auto& r) { return r.EntityId(); });
    lint.Refs<DataTable_Role, DataTable_Effect>("Role.DeathEffect", [](auto& r) { return r.DeathEffect(); });
    lint.Refs<DataTable_Role, DataTable_Effect>("Role.BornEffect", [](auto& r) { return r.BornEffect(); });
    lint.Refs<DataTable_Role, DataTable_Sound>("Role.DeathSound", [](auto& r) { return r.DeathSound(); });
    lint.Refs<DataTable_Role, DataTable_Sound>("Role.HittedSound", [](auto& r) { return r.HittedSound(); });
    lint.Refs<DataTable_Role, DataTable_DrivingSkill>("Role.BeginSkill", [](auto& r) { return r.BeginSkill(); });
    lint.Refs<DataTable_Role, DataTable_Role>("Role.RoleIdList", [](auto& r) { return r.RoleIdList(); });
    lint.Refs<DataTable_Role, DataTable_Wave>("Role.SummonWaveList", [](auto& r) { return r.SummonWaveList(); });
    lint.Refs<DataTable_DrivingSkill, DataTable_DrivingEffect>("DrivingSkill.DrivingEffectId", [](auto& r) { return r.DrivingEffectId(); });
    lint.Refs<DataTable_BossBullet, DataTable_Entity>("BossBullet.BulletRes", [](auto& r) { return r.BulletRes(); });
    lint.Refs<DataTable_BossBullet, DataTable_BossBullet>("BossBullet.BulletCallback", [](auto& r) { return r.BulletCallback(); });
    lint.Refs<DataTable_BossBullet, DataTable_Effect>("BossBullet.DeathEffect", [](auto& r) { return r.DeathEffect(); });
    lint.Refs<DataTable_BossBullet, DataTable_Effect>("BossBullet.HitEffect", [](auto& r) { return r.HitEffect(); });
    // An effect has no separate entity column: its own id must also be the id of an Entity row.
    // Renumbering an effect therefore means renumbering its entity.
    lint.Refs<DataTable_Effect, DataTable_Entity>("Effect (its entity)", [](auto& r) { return r.Id(); });
    // Weapons.
    lint.Refs<DataTable_SkillGroup, DataTable_Skill>("SkillGroup.SkillList", [](auto& r) { return r.SkillList(); });
    lint.Refs<DataTable_SkillGroup, DataTable_Item>("SkillGroup.ItemId", [](auto& r) { return r.ItemId(); });
    lint.Refs<DataTable_SkillGroup, DataTable_WeaponPos>("SkillGroup.SkillModle", [](auto& r) { return r.SkillModle(); });
    lint.Refs<DataTable_SkillGroup, DataTable_SkillEvent>("SkillGroup.UpgradeEffect", [](auto& r) { return r.UpgradeEffect(); });
    lint.Refs<DataTable_Skill, DataTable_SkillGroup>("Skill.SkillGroupId", [](auto& r) { return r.SkillGroupId(); });
    lint.Refs<DataTable_Skill, DataTable_SkillEvent>("Skill.SkillEffectId", [](auto& r) { return r.SkillEffectId(); });
    lint.Refs<DataTable_Bullet, DataTable_Effect>("Bullet.FireEffectId", [](auto& r) { return r.FireEffectId(); });
    lint.Refs<DataTable_Bullet, DataTable_Effect>("Bullet.EffectId", [](auto& r) { return r.EffectId(); });
    lint.Refs<DataTable_Bullet, DataTable_Sound>("Bullet.FireSoundId", [](auto& r) { return r.FireSoundId(); });
    lint.Refs<DataTable_Bullet, DataTable_Sound>("Bullet.HitSoundId", [](auto& r) { return r.HitSoundId(); });
    lint.Refs<DataTable_AnimAction, DataTable_Animation>("AnimAction.ActionID", [](auto& r) { return r.ActionID(); });
    lint.Refs<DataTable_SkillCombine, DataTable_Buff>("SkillCombine.CombineBuff", [](auto& r) { return r.CombineBuff(); });
    lint.Refs<DataTable_SkillBuff, DataTable_Buff>("SkillBuff.SkillBuff", [](auto& r) { return r.SkillBuff(); });
    lint.Refs<DataTable_SkillBuff, DataTable_SkillEvent>("SkillBuff.SkilEvent", [](auto& r) { return r.SkilEvent(); });
    // The weapon types that occur in SkillGroup. They are not row ids of a table, so Has cannot
    // look them up. The set serves the SkillBuff check below and the random groups of type 6.
    std::set<int> gunGroups;
    for (const auto& g : Table<DataTable_SkillGroup>().GetAllDataRows()) gunGroups.insert(g.WeaponType());
    // Weapon type 0 ties the card to no gun group and is accepted as it is.
    for (const auto& card : Table<DataTable_SkillBuff>().GetAllDataRows())
        lint.Expect(card.WeaponType() == 0 || gunGroups.contains(card.WeaponType()),
                    "SkillBuff " + std::to_string(card.Id()) + " names an existing gun group");
    lint.Refs<DataTable_RoguePre, DataTable_SkillBuff>("RoguePre.ClownList", [](auto& r) { return r.ClownList(); });
    lint.Refs<DataTable_RoguePre, DataTable_SkillBuff>("RoguePre.PropList", [](auto& r) { return r.PropList(); });
    // The explicit return type keeps a reference to the row's list; a lambda without it would
    // return a copy. As above, the plus gives the lambdas a common type, and the four columns
    // share one label.
    for (auto get : {+[](const DataTable_RogueClown& r) -> const std::vector<int>& { return r.Id2List(); },
                     +[](const DataTable_RogueClown& r) -> const std::vector<int>& { return r.Id3List(); },
                     +[](const DataTable_RogueClown& r) -> const std::vector<int>& { return r.Id4List(); },
                     +[](const DataTable_RogueClown& r) -> const std::vector<int>& { return r.Id5List(); }})
        lint.Refs<DataTable_RogueClown, DataTable_SkillBuff>("RogueClown cards", get);
    lint.Refs<DataTable_Tarot, DataTable_EquipSubAttr>("Tarot.TarotEffect", [](auto& r) { return r.TarotEffect(); });
    // Random groups: ids by result type.
    for (const DataTable_RandomGroup& g : Table<DataTable_RandomGroup>().GetAllDataRows()) {
        // A copy, so that the candidates can be appended without changing the row. Fixed and
        // random ids follow the same rule for the group's type and are checked together.
        std::vector<int> ids = g.FixedItemIds();
        ids.insert(ids.end(), g.RandomItemIds().begin(), g.RandomItemIds().end());
        for (int id : ids) {
            // ItemType decides which table the ids belong to: type 2 with id 7 needs SkillGroup 7,
            // while type 3 with id 7 needs RandomGroup 7, so groups can be nested. A type that is
            // not listed makes every id of the group a fault, so a new type needs its own branch.
            // Unlike Refs, this check does not skip 0 or -1.
            bool found = g.ItemType() == 0 || g.ItemType() == 1 ? Has<DataTable_Item>(id)
                         : g.ItemType() == 2                     ? Has<DataTable_SkillGroup>(id)
                         : g.ItemType() == 3                     ? Has<DataTable_RandomGroup>(id)
                         : g.ItemType() == 4 || g.ItemType() == 8 ? Has<DataTable_SkillBuff>(id)
                         : g.ItemType() == 7                     ? Has<DataTable_ShopItem>(id)
                         : g.ItemType() == 6                     ? gunGroups.contains(id)
                         : g.ItemType() == 9                     ? Has<DataTable_Skill>(id)
                                                                 : false;
            lint.Expect(found, "RandomGroup " + std::to_string(g.Id()) + " of type " + std::to_string(g.ItemType()) +
                                   " names " + std::to_string(id));
        }
        // Candidates and parameters are matched by position. The fixed ids take no parameter and
        // are left out of the count.
        lint.Expect(g.RandomItemIds().size() == g.RandomParams().size(),
                    "RandomGroup " + std::to_string(g.Id()) + " has one parameter per candidate");
    }
    // Items.
    lint.Refs<DataTable_Item, DataTable_ItemType>("Item.ItemTypeId", [](auto& r) { return r.ItemTypeId(); });
    lint.Refs<DataTable_Item, DataTable_RandomGroup>("Item.UseRandomGroups", [](auto& r) { return r.UseRandomGroups(); });
    lint.Refs<DataTable_Item, DataTable_SkillGroup>("Item.UseIds", [](auto& r) { return r.UseIds(); });
    lint.Refs<DataTable_ItemType, DataTable_Entity>("ItemType.EntityId", [](auto& r) { return r.EntityId(); });
    lint.Refs<DataTable_ItemType, DataTable_Sound>("ItemType.AppearSound", [](auto& r) { return r.AppearSound(); });
    lint.Refs<DataTable_ItemType, DataTable_Sound>("ItemType.PickUpSound", [](auto& r) { return r.PickUpSound(); });
    // Meta game.
    lint.Refs<DataTable_EquipSubAttr, DataTable_Buff>("EquipSubAttr.BuffId", [](auto& r) { return r.BuffId(); });
    lint.Refs<DataTable_Talent, DataTable_EquipSubAttr>("Talent.Attribute", [](auto& r) { return r.Attribute(); });
    lint.Refs<DataTable_Talent, DataTable_Item>("Talent.RewardItem", [](auto& r) { return r.RewardItem(); });
    lint.Refs<DataTable_TalentPage, DataTable_Talent>("TalentPage.TalentIds", [](auto& r) { return r.TalentIds(); });
    lint.Refs<DataTable_TalentPage, DataTable_Talent>("TalentPage.MainTalentId", [](auto& r) { return r.MainTalentId(); });
    lint.Refs<DataTable_TalentPage, DataTable_TalentPage>("TalentPage.NextID", [](auto& r) { return r.NextID(); });
    lint.Refs<DataTable_ThirdTalent, DataTable_Item>("ThirdTalent.LevelUpCostType", [](auto& r) { return r.LevelUpCostType(); });
    lint.Refs<DataTable_FightTalent, DataTable_EquipSubAttr>("FightTalent.BuffId", [](auto& r) { return r.BuffId(); });
    lint.Refs<DataTable_Equip, DataTable_SkillGroup>("Equip.SkillGroup", [](auto& r) { return r.SkillGroup(); });
    lint.Refs<DataTable_Equip, DataTable_Item>("Equip.CardItem", [](auto& r) { return r.CardItem(); });
    // Equip points at the Rule column of EquipLevelRule and not at its row id, so Refs does not
    // fit. One row with the same rule number is enough.
    for (const DataTable_Equip& e : Table<DataTable_Equip>().GetAllDataRows())
        lint.Expect(!Table<DataTable_EquipLevelRule>().GetDataRows([&](const auto& r) { return r.Rule() == e.LevelUpRule(); }).empty(),
                    "Equip " + std::to_string(e.Id()) + " has its level rule");
    lint.Refs<DataTable_Equipment, DataTable_EquipmentLevel>("Equipment.StartLevel", [](auto& r) { return r.StartLevel(); });
    lint.Refs<DataTable_Equipment, DataTable_EquipmentLevel>("Equipment.EndLevel", [](auto& r) { return r.EndLevel(); });
    lint.Refs<DataTable_Equipment, DataTable_EquipSubAttr>("Equipment.MainAttr1", [](auto& r) { return r.MainAttr1(); });
    lint.Refs<DataTable_Equipment, DataTable_EquipSubAttr>("Equipment.MainAttr2", [](auto& r) { return r.MainAttr2(); });
    lint.Refs<DataTable_Equipment, DataTable_EquipSubAttr>("Equipment.SubAttr", [](auto& r) { return r.SubAttr(); });
    lint.Refs<DataTable_Equipment, DataTable_EquipSubAttr>("Equipment.Type", [](auto& r) { return r.Type(); });
    lint.Refs<DataTable_Equipment, DataTable_Item>("Equipment.CardId", [](auto& r) { return r.CardId(); });
    lint.Refs<DataTable_Equipment, DataTable_Sound>("Equipment.FormSound", [](auto& r) { return r.FormSound(); });
    lint.Refs<DataTable_EquipMaster, DataTable_EquipSubAttr>("EquipMaster.Attribute", [](auto& r) { return r.Attribute(); });
    lint.Refs<DataTable_Achivement, DataTable_AchivementGroup>("Achivement.Group", [](auto& r) { return r.Group(); });
    lint.Refs<DataTable_Achivement, DataTable_Achivement>("Achivement.NextID", [](auto& r) { return r.NextID(); });
    lint.Rewards<DataTable_Mission>("Mission.Reward", [](auto& r) { return r.Reward(); });
    lint.Rewards<DataTable_MissionActive>("MissionActive.Reward", [](auto& r) { return r.Reward(); });
    lint.Rewards<DataTable_Achivement>("Achivement.Reward", [](auto& r) { return r.Reward(); });
    lint.Rewards<DataTable_CreatRoleLogin>("CreatRoleLogin.Reward", [](auto& r) { return r.Reward(); });
    lint.Rewards<DataTable_CreatRoleTask>("CreatRoleTask.Reward", [](auto& r) { return r.Reward(); });
    lint.Rewards<DataTable_CreatRoleTaskBonus>("CreatRoleTaskBonus.Reward", [](auto& r) { return r.Reward(); });
    lint.Rewards<DataTable_ModuleUnLock>("ModuleUnLock.Resource", [](auto& r) { return r.Resource(); });
    lint.Rewards<DataTable_OnlineReward>("OnlineReward.Reward", [](auto& r) { return r.Reward(); });
    lint.Rewards<DataTable_PlayerLevel>("PlayerLevel.Reward", [](auto& r) { return r.Reward(); });
    lint.Refs<DataTable_Advertisement, DataTable_Item>("Advertisement.CostItemIds", [](auto& r) { return r.CostItemIds(); });
    // Only the first entry of BattleReward is an item id to check. An empty list is turned into 0,
    // which Refs skips; reading the first element of an empty list would be undefined.
    lint.Refs<DataTable_BattleMission, DataTable_Item>("BattleMission.BattleReward", [](auto& r) {
        return r.BattleReward().empty() ? 0 : r.BattleReward()[0];
    });
    // Shops.
    lint.Refs<DataTable_ShopSlots, DataTable_RandomGroup>("ShopSlots.Gacha", [](auto& r) { return r.Gacha(); });
    lint.Refs<DataTable_ShopSlots, DataTable_Item>("ShopSlots.Item", [](auto& r) { return r.Item(); });
    lint.Refs<DataTable_ShopSlots, DataTable_Item>("ShopSlots.CostId", [](auto& r) { return r.CostId(); });
    lint.Refs<DataTable_ShopItem, DataTable_Item>("ShopItem.Item", [](auto& r) { return r.Item(); });
    lint.Refs<DataTable_ShopItem, DataTable_Item>("ShopItem.CostId", [](auto& r) { return r.CostId(); });
    lint.Refs<DataTable_ShopGacha, DataTable_RandomGroup>("ShopGacha.RandomgroupId", [](auto& r) { return r.RandomgroupId(); });
    lint.Refs<DataTable_ShopGacha, DataTable_Advertisement>("ShopGacha.AdsId", [](auto& r) { return r.AdsId(); });
    lint.Refs<DataTable_ShopGacha, DataTable_Item>("ShopGacha.CostId0", [](auto& r) { return r.CostId0(); });
    lint.Refs<DataTable_ShopGacha, DataTable_Item>("ShopGacha.CostId1", [](auto& r) { return r.CostId1(); });
    // The one place where this test fails. Leaving the function earlier would lose the faults
    // gathered so far.
    for (const std::string& fault : lint.faults) ADD_FAILURE() << fault;
}

// Goes from the tables to the files: an Entity row gives an asset name, and a prefab of that name
// has to exist in the resource tree. It also makes sure that the rows needed for one particular
// stage are there.
TEST(DefaultTablesTest, RolesAndEffectsHaveTheirTemplatesAndTheShowcaseItsStageRows) {
    Lint lint;
    const fs::path entities = ResourceRoot() / "Assets/Res/Entity";
    // True when at least one of the folders holds the prefab. An unknown entity id counts as no
    // template, and the early return keeps the null row from being used. The result is a bool, so
    // the caller names the role or effect in its own message.
    auto templated = [&](int entityId, std::initializer_list<const char*> folders) {
        const auto* row = Table<DataTable_Entity>().GetDataRow(entityId);
        if (!row) return false;
        for (const char* folder : folders)
            if (fs::exists(entities / folder / (row->AssetName() + ".prefab"))) return true;
        return false;
    };
    // A role's template may lie in any of three folders, so only a role found in none of them is a
    // fault.
    for (const auto& role : Table<DataTable_Role>().GetAllDataRows())
        lint.Expect(templated(role.EntityId(), {"Role", "SceneItem", "Summons"}),
                    "template of role " + std::to_string(role.Id()));
    // The effect's own id is passed as the entity id, the same identity that the reference test
    // checks against the Entity table.
    for (const auto& effect : Table<DataTable_Effect>().GetAllDataRows())
        lint.Expect(templated(effect.Id(), {"Effect"}), "template of effect " + std::to_string(effect.Id()));
    // The showcase fight: the hero, six enemy kinds and the boss on stage 101.
    lint.Expect(Has<DataTable_Role>(1001), "role 1001 (hero)");
    // The same id rule as for the waves, in arithmetic: a three-digit stage id is appended by
    // multiplying by 1000, so role 3001 gives 3001101. With a stage id of another length the
    // factor would be wrong.
    for (int role : {2001, 2002, 2003, 2004, 2005, 2006, 3001})
        lint.Expect(Has<DataTable_StageRole>(role * 1000 + 101), "StageRole of role " + std::to_string(role) + " on stage 101");
    for (const std::string& fault : lint.faults) ADD_FAILURE() << fault;
}

// Follows each text column to the Language table. Ids at or below zero mean no text and are
// accepted, so a column that holds only such ids passes. A new text column has to be added here by
// hand.
TEST(DefaultTablesTest, TextIdsAreLanguageRows) {
    Lint lint;
    Texts<DataTable_Pass>(lint, "Pass.PassName", [](auto& r) { return r.PassName(); });
    Texts<DataTable_Stage>(lint, "Stage.BossName", [](auto& r) { return r.BossName(); });
    Texts<DataTable_Wave>(lint, "Wave.WaveTips", [](auto& r) { return r.WaveTips(); });
    Texts<DataTable_Novel>(lint, "Novel.NovelText", [](auto& r) { return r.NovelText(); });
    Texts<DataTable_Quality>(lint, "Quality.Name", [](auto& r) { return r.Name(); });
    Texts<DataTable_Property>(lint, "Property.Text", [](auto& r) { return r.Text(); });
    Texts<DataTable_Item>(lint, "Item.ItemName", [](auto& r) { return r.ItemName(); });
    Texts<DataTable_SkillGroup>(lint, "SkillGroup.SkillGroupName", [](auto& r) { return r.SkillGroupName(); });
    Texts<DataTable_SkillGroup>(lint, "SkillGroup.SkillGroupDescribe", [](auto& r) { return r.SkillGroupDescribe(); });
    Texts<DataTable_SkillGroup>(lint, "SkillGroup.SkillGroupIntroduction", [](auto& r) { return r.SkillGroupIntroduction(); });
    Texts<DataTable_Skill>(lint, "Skill.SkillUpgradeDescribe", [](auto& r) { return r.SkillUpgradeDescribe(); });
    Texts<DataTable_SkillCombine>(lint, "SkillCombine.Describe", [](auto& r) { return r.Describe(); });
    Texts<DataTable_SkillBuff>(lint, "SkillBuff.Name", [](auto& r) { return r.Name(); });
    Texts<DataTable_SkillBuff>(lint, "SkillBuff.Describe", [](auto& r) { return r.Describe(); });
    Texts<DataTable_Tarot>(lint, "Tarot.Name", [](auto& r) { return r.Name(); });
    Texts<DataTable_Tarot>(lint, "Tarot.Describe", [](auto& r) { return r.Describe(); });
    Texts<DataTable_Mission>(lint, "Mission.MissionDesc", [](auto& r) { return r.MissionDesc(); });
    Texts<DataTable_ModuleUnLock>(lint, "ModuleUnLock.LauguageID", [](auto& r) { return r.LauguageID(); });
    Texts<DataTable_ThirdTalent>(lint, "ThirdTalent.Name", [](auto& r) { return r.Name(); });
    Texts<DataTable_ThirdTalent>(lint, "ThirdTalent.Description", [](auto& r) { return r.Description(); });
    Texts<DataTable_ShopSlots>(lint, "ShopSlots.SlotName", [](auto& r) { return r.SlotName(); });
    Texts<DataTable_ShopGacha>(lint, "ShopGacha.GachaTitle", [](auto& r) { return r.GachaTitle(); });
    Texts<DataTable_ShopGacha>(lint, "ShopGacha.GachaDes", [](auto& r) { return r.GachaDes(); });
    Texts<DataTable_BattleMission>(lint, "BattleMission.BattleMissionDesc", [](auto& r) { return r.BattleMissionDesc(); });
    Texts<DataTable_Achivement>(lint, "Achivement.MissionDesc", [](auto& r) { return r.MissionDesc(); });
    Texts<DataTable_CreatRoleTask>(lint, "CreatRoleTask.MissionDesc", [](auto& r) { return r.MissionDesc(); });
    Texts<DataTable_Equipment>(lint, "Equipment.Name", [](auto& r) { return r.Name(); });
    Texts<DataTable_EquipSubAttr>(lint, "EquipSubAttr.Desc", [](auto& r) { return r.Desc(); });
    Texts<DataTable_FightTalent>(lint, "FightTalent.Name", [](auto& r) { return r.Name(); });
    Texts<DataTable_FightTalent>(lint, "FightTalent.Describe", [](auto& r) { return r.Describe(); });
    // A row that exists can still have nothing to show, so the English column is checked
    // separately, for every row and not only for the ones referred to above.
    for (const DataTable_Language& text : Table<DataTable_Language>().GetAllDataRows())
        lint.Expect(!text.English().empty(), "Language " + std::to_string(text.Id()) + " has an English text");
    for (const std::string& fault : lint.faults) ADD_FAILURE() << fault;
}

// Builds a small resource root with one cut-off table file and no other table, then checks that
// both kinds of failure come back in the result with enough detail to find the file.
TEST(DefaultTablesTest, ADamagedTableFileIsReportedWithNameAssetPathAndReason) {
    // The process id keeps runs that happen at the same time out of each other's directory.
    fs::path root = fs::temp_directory_path() / ("kestrune-damaged-" + std::to_string(::getpid()));
    fs::create_directories(root / "Assets/Res/DataTables");
    std::ifstream in(ResourceRoot() / "Assets/Res/DataTables/Stage.bytes", std::ios::binary);
    // The extra parentheses around the first argument keep the line from being read as a function
    // declaration.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // An input file that cannot be opened gives an empty string. Stopping here keeps the
    // subtraction below from wrapping round.
    ASSERT_GT(bytes.size(), 40u);
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the loader opens the file. Dropping the last three bytes leaves the final row shorter than
    // the data expects.
    std::ofstream(root / "Assets/Res/DataTables/Stage.bytes", std::ios::binary) << bytes.substr(0, bytes.size() - 3);

    // Separate components, so the damaged load does not touch the tables that the other tests
    // share.
    Framework::EventComponent events;
    Framework::DataTableComponent tables(events);
    tables.SetAssetReader(ResourceDirectoryReader(root));
    // Discards log lines during the load that is meant to fail; the previous sink is put back
    // straight after it.
    Engine::Log::Sink previous = Engine::Log::SetSink([](Engine::LogLevel, std::string_view) {});
    // Stage exists but is damaged, while Scene was not written into this root at all. Loading
    // Stage first also shows that its failure does not keep Scene from being tried.
    const std::string_view names[] = {"Stage", "Scene"};
    DataTableLoadResult result = LoadDataTables(tables, events, names);
    Engine::Log::SetSink(previous);
    // Removed before the checks, because a failed ASSERT leaves the function at once and would
    // skip a later clean-up.
    fs::remove_all(root);

    // Stops here if the count differs, since the checks below index the list. The failures are
    // expected in the order of the names.
    ASSERT_EQ(2u, result.failures.size());
    EXPECT_EQ("Stage", result.failures[0].dataTableName);
    EXPECT_EQ("Assets/Res/DataTables/Stage.bytes", result.failures[0].assetPath);
    // Only a part of the message is compared, so its remaining wording may change freely.
    EXPECT_NE(std::string::npos, result.failures[0].errorMessage.find("runs past the end of the file"))
        << result.failures[0].errorMessage;
    EXPECT_EQ("Scene", result.failures[1].dataTableName);
    EXPECT_NE(std::string::npos, result.failures[1].errorMessage.find("cannot open")) << result.failures[1].errorMessage;
    // A table that fails part way must not stay behind half filled: the lookup finds nothing, and
    // no name is listed as loaded.
    EXPECT_EQ(nullptr, tables.GetDataTable<DataTable_Stage>());
    EXPECT_TRUE(result.loaded.empty());
}

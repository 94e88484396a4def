/*
 * Builds the environment the presentation tests run in: a fake fight, an event component and a
 * table component, all reachable through the same globals the forms use. A test's constructor
 * calls Table with rows made by Text or Card, and the rows are compiled and loaded before the test
 * body runs. The test then calls the code under test and inspects the fight's recorded calls and
 * the captured error lines. The base constructor must finish before Table is used, because Table
 * loads through the component created there.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "app/Game.h"
#include "battle/presentation/FightStatus.h"
#include "data/tables/DataRowRegistry.h"
#include "data/tables/TableSchema.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/framework/core/FrameworkEntry.h"
#include "platform/framework/datatable/DataTableComponent.h"
#include "platform/framework/event/EventComponent.h"
#include "tools/tables/TableTextCompiler.h"

namespace Kestrune::Testing {

// A fight that records what the forms hand back to it.
class FakeFight final : public IFightStatus {
public:
    FightState state() const override { return fightState; }
    int stageId() const override { return 101; }
    std::vector<WeaponCountData> weapons() const override { return held; }
    int rogueLevel(int buffId) const override {
        // The first pair with a matching id wins. With levels {{11, 3}}, id 11 gives 3 and id 17
        // falls through to -1, the value for a buff the hero does not have.
        for (auto [id, level] : levels)
            if (id == buffId) return level;
        return -1;
    }
    std::vector<int> clownCardsTaken() const override { return clowns; }
    int passId() const override { return 1; }
    int stagePos() const override { return 2; }
    int adRevives() const override { return adLeft; }
    int freeRelives() const override { return freeLeft; }
    void StageSuccess() override { calls.push_back("StageSuccess"); }
    void StartBossPhase() override { calls.push_back("StartBossPhase"); }
    // The recording methods append to one list of strings, so a test can compare the order of
    // different calls as well as their arguments. A call with 22 and 6 becomes "Apply 22 6".
    void AddSkillRougeBuff(int buffId, int param) override {
        calls.push_back("Apply " + std::to_string(buffId) + " " + std::to_string(param));
    }
    void AddSelectId(int buffId) override { calls.push_back("History " + std::to_string(buffId)); }
    // The vector argument is not recorded, so a check on calls covers the occasion and the buff id
    // alone.
    void RecordPick(int occasion, int buffId, const std::vector<int>&) override {
        calls.push_back("Pick " + std::to_string(occasion) + " " + std::to_string(buffId));
    }

    FightState fightState = FightState::PlayingNormal;
    std::vector<WeaponCountData> held;
    std::vector<std::pair<int, int>> levels;
    std::vector<int> clowns;
    int adLeft = 0;
    int freeLeft = 0;
    std::vector<std::string> calls;
};

// The event and table components with tables written per test, and the fake fight installed.
class PresentationFixture : public ::testing::Test {
protected:
    PresentationFixture() {
        Engine::Time::Reset();
        Engine::Log::SetSink([this](Engine::LogLevel level, std::string_view line) {
            if (level == Engine::LogLevel::Error) errors.emplace_back(line);
        });
        events = Framework::FrameworkEntry::Add(std::make_unique<Framework::EventComponent>());
        // The table component takes a reference to the event component, so events has to be added
        // first.
        tables = Framework::FrameworkEntry::Add(std::make_unique<Framework::DataTableComponent>(*events));
        Game::Event = events;
        Game::DataTable = tables;
        IFightStatus::Install(&fight);
    }
    ~PresentationFixture() override {
        // The global must let go of the fight here, because the member is destroyed once this body
        // ends.
        IFightStatus::Install(nullptr);
        Framework::FrameworkEntry::Shutdown();
        Game::Event = nullptr;
        Game::DataTable = nullptr;
        // The sink captures this, so it is replaced before the object dies. Doing it last lets
        // errors logged during Shutdown still reach the list.
        Engine::Log::SetSink({});
    }

    // Callers pass rows without a header, which is generated from the schema. A failed ASSERT
    // leaves this function but not its caller, so a constructor carries on without the table.
    void Table(std::string_view name, std::string_view rows) {
        const TableSchema* schema = FindTableSchema(name);
        ASSERT_NE(schema, nullptr) << name;
        std::string text = TableTextHeader(*schema) + "\n" + std::string(rows);
        std::vector<uint8_t> file;
        auto error = CompileTableText(*schema, text, file);
        ASSERT_FALSE(error) << name << ":" << error->line << ":" << error->column << ": " << error->message;
        const auto* type = FindDataRowType(std::string(kDataRowClassPrefix) + std::string(name));
        ASSERT_NE(type, nullptr) << name;
        ASSERT_EQ(tables->CreateDataTable(*type, "", file), "");
    }
    // One English Language row.
    static std::string Text(int id, std::string_view english) {
        return std::to_string(id) + "\t\t\t" + std::string(english) + "\t\t\t\t\t\t\t\t\n";
    }
    // A SkillBuff row: id, BuffType, WeaponType, SkillBuff ids, Param1, Quality, Name, Describe, DescribeParam.
    static std::string Card(int id, int buffType, int weaponType, std::string_view buffs, std::string_view param1,
                            int quality, int name, std::string_view describe, std::string_view describeParam) {
        // Columns are positional, so a tab added or lost shifts every later value. The name is the
        // id of a Language row, not the text itself.
        return std::to_string(id) + "\tcard\t0\t" + std::to_string(buffType) + "\t" + std::to_string(weaponType) + "\t1\t" +
               std::string(buffs) + "\t\t" + std::string(param1) + "\t0\t\t1\t" + std::to_string(quality) +
               "\t1\t1\t\t\t\t0\t\t0\tIcon\t" + std::to_string(name) + "\t" + std::string(describe) + "\t" +
               std::string(describeParam) + "\t1\t1\n";
    }

    // Both pointers are non-owning: FrameworkEntry received the unique_ptr, and they are valid
    // until Shutdown.
    Framework::EventComponent* events = nullptr;
    Framework::DataTableComponent* tables = nullptr;
    FakeFight fight;
    // Holds Error lines alone and accumulates over a test, so a check for emptiness has to come
    // before the step that is expected to fail.
    std::vector<std::string> errors;
};

} // namespace Kestrune::Testing

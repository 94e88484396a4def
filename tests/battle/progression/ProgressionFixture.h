/*
 * Gives the progression tests a private set of data tables, installed as the game's global tables,
 * and collects logged errors for them to check.
 */
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/Game.h"
#include "platform/engine/Log.h"
#include "platform/framework/datatable/DataTableComponent.h"
#include "platform/framework/event/EventComponent.h"
#include "tests/support/TestTables.h"

namespace Kestrune::Testing {

// The game's tables written per test, and the error lines logged.
class ProgressionFixture : public ::testing::Test {
protected:
    using Cells = std::map<std::string, std::string>;

    ProgressionFixture() {
        Engine::Log::SetSink([this](Engine::LogLevel level, std::string_view line) {
            if (level == Engine::LogLevel::Error) errors.emplace_back(line);
        });
        Game::DataTable = &tables;
    }
    // The log sink captures this fixture, so it is replaced before the error list is destroyed.
    // The global pointer is cleared before the tables shut down.
    ~ProgressionFixture() override {
        Game::DataTable = nullptr;
        tables.Shutdown();
        Engine::Log::SetSink({});
    }

    // A failed assertion here leaves only this helper; the test is marked failed but runs on.
    void Table(std::string_view name, std::string_view rows) { ASSERT_EQ(AddTestTable(tables, name, rows), ""); }
    void Rows(std::string_view name, const std::vector<Cells>& rows) { Table(name, RowsByColumn(name, rows)); }

    // Must stay declared before the tables, which are constructed with it.
    Framework::EventComponent events;
    Framework::DataTableComponent tables{events};
    std::vector<std::string> errors;
};

} // namespace Kestrune::Testing

#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/Game.h"
#include "data/tables/DataRowRegistry.h"
#include "data/tables/TableSchema.h"
#include "platform/engine/Log.h"
#include "platform/framework/datatable/DataTableComponent.h"
#include "platform/framework/event/EventComponent.h"
#include "tools/tables/TableTextCompiler.h"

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
    ~ProgressionFixture() override {
        Game::DataTable = nullptr;
        tables.Shutdown();
        Engine::Log::SetSink({});
    }

    // A table from rows in table text.
    void Table(std::string_view name, std::string_view rows) {
        const TableSchema* schema = FindTableSchema(name);
        ASSERT_NE(schema, nullptr) << name;
        std::vector<uint8_t> file;
        auto error = CompileTableText(*schema, TableTextHeader(*schema) + "\n" + std::string(rows), file);
        ASSERT_FALSE(error) << name << ":" << error->line << ": " << error->message;
        const auto* type = FindDataRowType(std::string(kDataRowClassPrefix) + std::string(name));
        ASSERT_EQ(tables.CreateDataTable(*type, "", file), "");
    }
    // A table from rows given by column name; other columns stay empty, 0 or false.
    void Rows(std::string_view name, const std::vector<Cells>& rows) {
        const TableSchema* schema = FindTableSchema(name);
        ASSERT_NE(schema, nullptr) << name;
        std::string text;
        for (const Cells& row : rows) {
            for (size_t i = 0; i < schema->columns.size(); ++i) {
                const ColumnSchema& column = schema->columns[i];
                auto found = row.find(std::string(column.name));
                std::string cell = found != row.end() ? found->second : "";
                const std::string_view type = ColumnTypeName(column.type);
                if (cell.empty() && (type == "int" || type == "float")) cell = "0";
                if (cell.empty() && type == "bool") cell = "false";
                text += (i ? "\t" : "") + cell;
            }
            text += "\n";
        }
        Table(name, text);
    }

    Framework::EventComponent events;
    Framework::DataTableComponent tables{events};
    std::vector<std::string> errors;
};

} // namespace Kestrune::Testing

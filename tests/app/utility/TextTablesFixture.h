/*
 * Gives derived tests a small set of tables and a list of the errors logged while they run. Rows
 * are first written as bytes into table files, which the table component then parses, so the
 * lookups run on parsed rows. Test fixtures that override SetUp must call this one first, because
 * it creates the components they use.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/tables/DataTable_Item.h"
#include "data/tables/DataTable_ItemType.h"
#include "data/tables/DataTable_Language.h"
#include "platform/engine/Log.h"
#include "platform/framework/core/FrameworkEntry.h"
#include "platform/framework/datatable/DataRowWriter.h"
#include "platform/framework/datatable/DataTableComponent.h"
#include "platform/framework/event/EventComponent.h"

namespace Kestrune {

// Language, Item and ItemType tables of a few rows in the framework's data-table manager, with the error lines
// logged meanwhile.
struct TextTablesFixture : ::testing::Test {
    // Both components belong to FrameworkEntry; the pointers must not be used after Shutdown.
    Framework::EventComponent* events = nullptr;
    Framework::DataTableComponent* tables = nullptr;
    std::vector<std::string> errors;

    void SetUp() override {
        events = Framework::FrameworkEntry::Add(std::make_unique<Framework::EventComponent>());
        // The table component takes a reference to the event component, so that one has to be
        // created first.
        tables = Framework::FrameworkEntry::Add(std::make_unique<Framework::DataTableComponent>(*events));
        // Columns: Id, ChineseSimplified, ChineseTraditional, English, Russian, Spanish, then six more.
        AddLanguage(7, {"简", "繁", "Hello {0}, {1}", "Привет", "Hola {0}", "", "", "", "", "", ""});
        AddLanguage(8, {"", "", "line\\nbreak {0}", "", "", "", "", "", "", "", ""});
        AddLanguage(9000011, {"", "", "Got ", "", "", "", "", "", "", "", ""});
        // Parses all rows gathered so far; a language row appended later would not be in the
        // table.
        EXPECT_EQ(tables->CreateDataTable(DataTable_Language::RowType(), "", languageFile), "");
        AddItems();
        // Installed last, so the list holds only errors logged after the tables are built.
        Engine::Log::SetSink([this](Engine::LogLevel level, std::string_view line) {
            if (level == Engine::LogLevel::Error) errors.emplace_back(line);
        });
    }
    void TearDown() override {
        // The sink captures this fixture, so it is removed before the fixture goes away.
        Engine::Log::SetSink({});
        Framework::FrameworkEntry::Shutdown();
    }

    // Cells carry no names, only their order, so each row needs all 11, blank ones included.
    void AddLanguage(int id, const std::vector<std::string>& cells) {
        Framework::DataRowWriter w;
        w.WriteInt(id);
        for (const std::string& cell : cells) w.WriteString(cell);
        Framework::AppendDataRow(languageFile, w.Bytes());
    }
    void AddItems() {
        std::vector<uint8_t> typeFile, itemFile;
        Framework::DataRowWriter type;
        type.WriteInt(3);
        type.WriteIntArray({});
        for (int i = 0; i < 4; ++i) type.WriteInt(0);
        type.WriteString("QualityIcon/Coin");
        for (int i = 0; i < 3; ++i) type.WriteInt(0);
        Framework::AppendDataRow(typeFile, type.Bytes());
        // 2000 points to the type row written above; 2001 points to type 99, which has no row, for
        // tests of a broken link.
        for (auto [id, typeId] : {std::pair{2000, 3}, std::pair{2001, 99}}) {
            Framework::DataRowWriter item;
            item.WriteInt(id);
            // The name's text id, which is language row 7.
            item.WriteInt(7);
            item.WriteInt(0);
            item.WriteInt(typeId);
            item.WriteInt(1);
            for (int i = 0; i < 4; ++i) item.WriteIntArray({});
            Framework::AppendDataRow(itemFile, item.Bytes());
        }
        EXPECT_EQ(tables->CreateDataTable(DataTable_ItemType::RowType(), "", typeFile), "");
        EXPECT_EQ(tables->CreateDataTable(DataTable_Item::RowType(), "", itemFile), "");
    }
    std::vector<uint8_t> languageFile;
};

} // namespace Kestrune

#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/Game.h"
#include "data/modules/DataModuleManager.h"
#include "data/modules/InventoryDataModule.h"
#include "data/save/SaveDataComponent.h"
#include "data/tables/DataRowRegistry.h"
#include "data/tables/TableSchema.h"
#include "meta/controllers/MetaHooks.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Time.h"
#include "platform/framework/datatable/DataTableComponent.h"
#include "platform/framework/datatable/DataRowType.h"
#include "tests/data/save/SaveFixture.h"
#include "tests/support/TestTables.h"

namespace Kestrune::Testing {

// Hooks that record what the controllers report to the quest and red-dot controllers.
struct RecordingHooks : MetaHooks {
    struct Progress {
        int type, amount;
        std::vector<int> params;
    };
    void AddQuestProgress(int type, int amount, const std::vector<int>& params) override {
        progress.push_back({type, amount, params});
    }
    void ClearDayQuestData() override { calls.push_back("day"); }
    void ClearWeekQuestData() override { calls.push_back("week"); }
    bool HasFinishedSevenDayQuest(int day) const override {
        return std::find(finishedDays.begin(), finishedDays.end(), day) != finishedDays.end();
    }
    int TiliLimit() const override { return tiliLimit; }
    void RegisterRedDot(std::string_view node, std::function<bool()> show, std::function<bool()> gate) override {
        shows[std::string(node)] = std::move(show);
        gates[std::string(node)] = std::move(gate);
    }
    void RefreshRedDot(std::string_view node) override { refreshes.emplace_back(node); }
    // The badge as the tree would show it: its test passes and its gate, when any, too.
    bool Lit(const std::string& node) const {
        auto show = shows.find(node);
        auto gate = gates.find(node);
        return show != shows.end() && show->second && show->second() &&
               (gate == gates.end() || !gate->second || gate->second());
    }

    std::vector<Progress> progress;
    std::vector<std::string> calls, refreshes;
    std::vector<int> finishedDays;
    int tiliLimit = 0;
    std::map<std::string, std::function<bool()>> shows, gates;
};

// Saves in a fresh folder, data tables written as table text, the bag, the Game registry pointing at them,
// the manual calendar clock installed as the game's clock, and recording hooks.
class MetaFixture : public SaveFixture {
protected:
    MetaFixture() {
        clockRef = std::shared_ptr<Engine::WallClock>(&clock, [](Engine::WallClock*) {});
        Engine::WallClock::Install(clockRef);
        hooks = std::make_shared<RecordingHooks>();
        MetaHooks::Install(hooks);
        Game::Event = &events;
        Game::DataTable = &tables;
        // Item types: 1 stored; the items the controllers use.
        Table("ItemType", "1\t\t0\t0\t0\t0\ticon\t0\t0\t0\n");
        Table("Item", "1000\t1\t0\t1\t1\t\t\t\t\n2000\t1\t0\t1\t1\t\t\t\t\n3000\t1\t0\t1\t1\t\t\t\t\n"
                      "4000\t1\t0\t1\t1\t\t\t\t\n8000\t1\t0\t1\t1\t\t\t\t\n9001\t1\t0\t1\t1\t\t\t\t\n"
                      "9000\t1\t0\t1\t1\t\t\t\t\n9002\t1\t0\t1\t1\t\t\t\t\n");
    }
    ~MetaFixture() override {
        Game::SaveData = nullptr;
        Game::DataModule = nullptr;
        Game::DataTable = nullptr;
        Game::Event = nullptr;
        Game::Ads = nullptr;
        modules.reset();
        saves.reset();
        tables.Shutdown();
        MetaHooks::Install(nullptr);
        Engine::WallClock::Install(nullptr);
    }

    // The coin and gem caps, with further GameParam rows ("id\tParam\tFloatParam\n" each).
    void GameParams(std::string_view rows = "") {
        Table("GameParam", "4003\t99999999\t\n4005\t99999999\t\n" + std::string(rows));
    }

    // A table from rows in table text.
    void Table(std::string_view name, std::string_view rows) {
        ASSERT_EQ(AddTestTable(tables, name, rows), "");
    }

    // A start-up: the records read from the store, the bag registered, the registry filled.
    void StartUp() {
        modules.reset();
        saves = std::make_unique<SaveDataComponent>(*env, "1.0");
        saves->Load();
        modules = std::make_unique<DataModuleManager>(DataModuleContext{*prefs, *saves, tables, events, services});
        modules->LoadGameData();
        bag = modules->RegistDataModule<InventoryDataModule>();
        Game::SaveData = saves.get();
        Game::DataModule = modules.get();
    }
    // The program closed and started again on the same store.
    void Restart() {
        Game::SaveData = nullptr;
        Game::DataModule = nullptr;
        modules.reset();
        saves.reset();
        events.Shutdown();
        Reopen();
        StartUp();
    }
    int Held(int itemId) const { return bag->GetItemCount(itemId); }

    // Local time of the clock (+01:00) given as "2026-12-27T10:00:00".
    void SetLocal(std::string_view text) {
        DateTime local = DateTime::Parse(std::string(text) + "+01:00");
        clock.Set((local.ToUtc().ticks - DateTime::kUnixEpochTicks) / DateTime::kTicksPerMillisecond);
    }

    Framework::DataTableComponent tables{events};
    BagServices services;
    std::unique_ptr<SaveDataComponent> saves;
    std::unique_ptr<DataModuleManager> modules;
    InventoryDataModule* bag = nullptr;
    std::shared_ptr<Engine::WallClock> clockRef;
    std::shared_ptr<RecordingHooks> hooks;
};

} // namespace Kestrune::Testing

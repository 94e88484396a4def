/*
 * Sets up what a meta-game screen test needs: form templates, tables, a manual clock, saves and
 * the bag, with the static Game registry pointing at the shared parts. The constructor prepares
 * these in dependency order and ends with StartUp, which loads the saves before the data modules
 * built on them. Tests then open forms by id, press widgets by path and read texts, with frames
 * run after each action so that the UI can catch up. The destructor clears the registry before it
 * frees the objects.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/Game.h"
#include "app/ui/UIExtension.h"
#include "common/events/ToastEventArgs.h"
#include "data/modules/DataModuleManager.h"
#include "data/modules/InventoryDataModule.h"
#include "data/save/SaveDataComponent.h"
#include "data/save/SaveEnvironment.h"
#include "data/tables/DataRowRegistry.h"
#include "data/tables/TableSchema.h"
#include "meta/screens/MetaScreens.h"
#include "platform/engine/Clock.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/storage/StoredPreferences.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiDriver.h"
#include "platform/framework/datatable/DataRowType.h"
#include "tests/app/ui/FormTestScene.h"
#include "tests/support/TestTables.h"

namespace Kestrune::Testing {

// A Pass row: id, stages, energy cost, entry reward, idle items per time unit and idle draw group.
inline std::string PassRow(int id, const std::string& stages, int cost, const std::string& reward = "",
                           const std::string& idle = "", int idleGroup = 0) {
    // The sixth column is a text id, 120000 plus the pass id, so pass 1 refers to text 120001,
    // Green Valley. An empty reward or idle list still writes its column, which keeps the later
    // ones in place.
    return std::to_string(id) + "\t0\t1\t0\t0\t" + std::to_string(120000 + id) + "\t" + stages +
           "\t3\t0\t0\t0\t0\t1\tPassIcon/A\t0\t1\t" + std::to_string(cost) + "\t" + reward +
           "\t0\t0\tfalse\t0\t\t0\t0\t0\t0\t\t\t\t" + idle + "\t" + std::to_string(idleGroup) + "\n";
}

// The framework with the UI manager, the shipped meta-game form templates, data tables given as table text,
// the saves and the bag, and the Game registry pointing at them; toasts are recorded.
class ScreenFixture : public ::testing::Test {
protected:
    ScreenFixture()
        : scene({{2, "CommonToast", "Toast"}, {1000, "MainMenuForm", "Main"}, {1006, "LoadingForm", "Loading"},
                 {1012, "StageSelectMenu", "Popup"}, {1016, "EnergyExchangeForm", "Popup"}, {1017, "RewardShowForm", "Popup"}, {1018, "SettingForm", "Popup"}, {1019, "EmailBoxForm", "Popup"},
                 {1020, "IdleRewardForm", "Popup"},
                 {1023, "ShopForm", "Popup"}, {1028, "ChestForm", "Popup"}, {1029, "MailDetailForm", "Popup"}, {1031, "ShopTipsBuyForm", "Dialog"},
                 {1052, "OnlineTimeRewardsForm", "Popup"}, {1053, "IdleRewardsForm", "Popup"}, {1061, "NewSystemShowForm", "Popup"},
                 {1063, "PlayerLevelUpForm", "Popup"}, {1064, "LoginSevenDayForm", "Popup"},
                 {1066, "FastIdleRewardsForm", "Popup"}}) {
        InstallMetaScreens();
        // The environment variable overrides the built-in location. Without a shipped folder
        // nothing is copied; with one, overwrite_existing is needed because copy_file by default
        // fails on a file that is already there.
        const char* resources = std::getenv("KESTRUNE_RESOURCES");
        if (!resources) resources = KESTRUNE_BUILT_RESOURCES;
        const std::filesystem::path shipped = std::filesystem::path(resources) / "Assets/Res/UIForms";
        if (std::filesystem::exists(shipped))
            for (const auto& entry : std::filesystem::directory_iterator(shipped))
                std::filesystem::copy_file(entry.path(), scene.root / "Assets/Res/UIForms" / entry.path().filename(),
                                           std::filesystem::copy_options::overwrite_existing);
        // The clock is a member of the fixture, so the shared pointer has an empty deleter; the
        // default one would delete an object that was not allocated with new.
        clockRef = std::shared_ptr<Engine::WallClock>(&clock, [](Engine::WallClock*) {});
        Engine::WallClock::Install(clockRef);
        prefs = std::make_unique<Engine::StoredPreferences>(scene.root / "prefs.json");
        env = std::make_unique<SaveEnvironment>(SaveEnvironment{*prefs, clock, *scene.events});
        Game::Event = scene.events;
        Game::DataTable = scene.tables;
        Game::UI = scene.ui;
        scene.AddLanguageTable({{120001, "Green Valley"}, {120002, "Red Canyon"}, {120003, "Blue Lake"},
                                {500091, "Coming soon"}, {500092, "Pass {0}"}, {500109, "Clear pass {0} first."},
                                {500088, "Locked"}, {500113, "Not enough energy."}, {34001, "Locked feature"},
                                {1, "Stuff"}, {190000, "{0} coins"}, {190100, "Weapon chest"}, {700201, "{0} off"},
                                {500087, "Not enough {0}."}, {700202, "New offers in {0}"}, {500072, "Collect"}, {500206, "{0} days left"},
                                {500208, "Expired"}, {500210, "Ends in {0}"}, {500211, "Next in {0}"},
                                {500212, "Day {0}"},
                                {500086, "Left {0}/{1}"}, {500214, "{0}/h"}, {500216, "{0} hours"}});
        // Idle rewards: a unit a minute, a draw an hour, at most 6000 s; a fast reward is two hours for 5 energy.
        Table("GameParam", "1004\t30\t\n1005\t300\t\n1030\t\t6000\n1031\t\t60\n1033\t\t3600\n1034\t\t5\n1035\t\t7200\n"
                           "1036\t\t2\n4003\t99999999\t\n4005\t99999999\t\n7003\t\t1\n7004\t\t0\n");
        // Type 2 is the account experience.
        Table("ItemType", "1\t\t0\t0\t0\t0\ticon\t0\t0\t0\n2\t1;5000\t0\t0\t0\t0\ticon\t0\t0\t0\n");
        // Item 1000 is the one row of type 2, the account experience; the others are of type 1.
        Table("Item", "1000\t1\t0\t2\t1\t\t\t\t\n2000\t1\t0\t1\t1\t\t\t\t\n3000\t1\t0\t1\t1\t\t\t\t\n"
                      "4000\t1\t0\t1\t1\t\t\t\t\n8000\t1\t0\t1\t1\t\t\t\t\n9000\t1\t0\t1\t1\t\t\t\t\n");
        // Pass 1 yields 5 coins and 2 of item 8000 per idle unit and draws from group 50 for its idle time.
        Table("Pass", PassRow(1, "101", 5, "2000:150", "2000:5;8000:2", 50) + PassRow(2, "201", 6) + PassRow(3, "301", 7));
        // Level 1 lists item 2000 twice, 50 and 9, and level 3 has no reward, so both a repeated
        // and an empty reward are at hand.
        Table("PlayerLevel", "1\t\t100\t2000:50;3000:5;2000:9\n2\t\t200\t3000:10\n3\t\t300\t\n");
        // Subscribed before StartUp so that toasts raised while loading are recorded too.
        scene.events->Subscribe(ToastEventArgs::EventId(), Framework::EventHandler::Bind<&ScreenFixture::OnToast>(this));
        StartUp();
    }
    ~ScreenFixture() override {
        // Unsubscribing uses the same binding as the subscription and happens while the fixture is
        // alive, since the handler writes to toasts.
        scene.events->Unsubscribe(ToastEventArgs::EventId(), Framework::EventHandler::Bind<&ScreenFixture::OnToast>(this));
        // A test may install a setting component of its own: none outlives the test.
        Game::Setting = nullptr;
        // The registry is static and outlives the test, so its pointers are cleared before their
        // objects go. The modules, built on the saves, are then freed before them.
        Game::SaveData = nullptr;
        Game::DataModule = nullptr;
        Game::DataTable = nullptr;
        Game::Event = nullptr;
        Game::UI = nullptr;
        modules.reset();
        saves.reset();
        Engine::WallClock::Install(nullptr);
    }

    // The saves are loaded before the modules are built on them and load their game data. The bag
    // pointer and the registry are set here because they refer to the objects just made.
    void StartUp() {
        saves = std::make_unique<SaveDataComponent>(*env, "1.0");
        saves->Load();
        modules = std::make_unique<DataModuleManager>(DataModuleContext{*prefs, *saves, *scene.tables, *scene.events, services});
        modules->LoadGameData();
        bag = modules->RegistDataModule<InventoryDataModule>();
        Game::SaveData = saves.get();
        Game::DataModule = modules.get();
    }

    // A table from rows in table text.
    void Table(std::string_view name, std::string_view rows) {
        // An empty result means success, anything else is the error text. The constructor can use
        // this check only through a void method, because ASSERT macros do not work in
        // constructors; a failure leaves this method, not its caller.
        ASSERT_EQ(AddTestTable(*scene.tables, name, rows), "");
    }

    template <typename T = UGuiForm>
    T* Open(UIFormId id, std::any userData = {}) {
        // The form is looked up after three frames. The result is null if it is not open or is not
        // a T.
        UIExtension::OpenUIForm(*scene.ui, id, std::move(userData));
        scene.Frames(3);
        return dynamic_cast<T*>(UIExtension::GetUIForm(*scene.ui, id));
    }
    bool IsOpen(UIFormId id) { return UIExtension::GetUIForm(*scene.ui, id) != nullptr; }
    // Clicks the widget at the path and lets two frames pass.
    void Press(std::string_view path) {
        ASSERT_TRUE(Engine::UI::UiDriver::Click(path)) << path;
        scene.Frames(2);
    }
    std::string TextAt(std::string_view path) {
        // A missing node or one without a text gives a message with the path, so a failed
        // comparison shows which widget was meant.
        Engine::GameObject* node = Engine::UI::UiDriver::Find(path);
        auto* text = node ? node->GetComponent<Engine::UI::Text>() : nullptr;
        return text ? text->text() : "<no text at " + std::string(path) + ">";
    }
    bool Shown(std::string_view path) { return Engine::UI::UiDriver::Find(path) != nullptr; }
    void SetHeld(int itemId, int count) {
        // Applies the difference through the bag's own calls: from 7 held to 3 it consumes 4, from
        // 3 to 7 it adds 4, and an equal count does nothing.
        if (int held = bag->GetItemCount(itemId); held > count)
            bag->ConsumeBagItem(itemId, held - count);
        else if (held < count)
            bag->AddBagItem(itemId, count - held);
    }

    void OnToast(const void*, Framework::GameEventArgs& e) {
        if (auto* toast = e.As<ToastEventArgs>()) toasts.push_back(toast->ToastInfo);
    }

    // Declared first and so destroyed last: the preferences, save environment, saves and modules
    // below are built from its parts.
    FormTestScene scene;
    Engine::ManualWallClock clock{1'798'362'000'000, 3600}; // 2026-12-27 10:00 local (+01:00)
    std::shared_ptr<Engine::WallClock> clockRef;
    std::unique_ptr<Engine::StoredPreferences> prefs;
    std::unique_ptr<SaveEnvironment> env;
    BagServices services;
    std::unique_ptr<SaveDataComponent> saves;
    std::unique_ptr<DataModuleManager> modules;
    InventoryDataModule* bag = nullptr;
    std::vector<std::string> toasts;
};

} // namespace Kestrune::Testing

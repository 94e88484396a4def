#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "data/tables/DataRowRegistry.h"
#include "meta/screens/missions/MissionForm.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/backend/sdl/SdlCanvasRenderer.h"
#include "tests/meta/screens/forms/ScreensFixture.h"

namespace fs = std::filesystem;

namespace Kestrune {
namespace {

fs::path ResourceRoot() {
    const char* resources = std::getenv("KESTRUNE_RESOURCES");
    return resources ? fs::path(resources) : fs::path(KESTRUNE_BUILT_RESOURCES);
}

// Screens drawn over the shipped tables and templates, saved next to the resource root as form-<name>.png.
class ProgressionScreenshotTest : public Testing::ScreensFixture {
protected:
    ProgressionScreenshotTest()
        : ScreensFixture({{1015, "MissionForm", "Popup"}, {1054, "WeaponForm", "Popup"}, {1062, "WeaponShowTipsForm", "Tips"}}) {}

    static void LoadShipped(Framework::DataTableComponent& into, const std::string& name) {
        std::ifstream in(ResourceRoot() / "Assets/Res/DataTables" / (name + ".bytes"), std::ios::binary);
        ASSERT_TRUE(in) << name;
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const Framework::DataRowType* type = FindDataRowType(std::string(kDataRowClassPrefix) + name);
        ASSERT_NE(type, nullptr) << name;
        ASSERT_EQ(into.CreateDataTable(*type, "", bytes), "") << name;
    }
    void StartShipped(std::initializer_list<const char*> gameTables) {
        for (const char* name : gameTables) LoadShipped(tables, name);
        GameParams("1004\t30\t\n");
        StartGame();
        LoadShipped(*scene->tables, "Language");
    }
    // Draws the open forms into a 540x960 window and saves the picture.
    void Shoot(const std::string& name) {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) GTEST_SKIP() << "no display: run under xvfb-run to take the screenshot";
        std::string error;
        auto window = Backend::SdlBackend::Open(540, 960, &error);
        ASSERT_TRUE(window) << error;
        {
            auto canvas = Backend::SdlCanvasRenderer::Install(*window);
            scene->Frames(3);
            window->PumpEvents();
            canvas->DrawFrame();
            EXPECT_TRUE(canvas->SaveScreenshot((ResourceRoot().parent_path() / ("form-" + name + ".png")).string()));
        }
        window.reset();
    }
};

TEST_F(ProgressionScreenshotTest, MissionScreen) {
    StartShipped({"Mission", "MissionActive", "Achivement", "AchivementGroup", "CreatRoleTask"});
    game().quests().AddProcess(QuestType::KillMonster, 40);
    ASSERT_TRUE(UIExtension::OpenUIForm(*scene->ui, UIFormId::MissionForm));
    Shoot("mission");
}

TEST_F(ProgressionScreenshotTest, WeaponScreenAndDetail) {
    StartShipped({"Mission", "MissionActive", "Achivement", "AchivementGroup", "CreatRoleTask", "Equip", "EquipLevelRule",
                  "SkillGroup", "ThirdTalent"});
    game().titanTalents().InitData();
    game().weapons().InitData();
    ASSERT_TRUE(UIExtension::OpenUIForm(*scene->ui, UIFormId::WeaponForm));
    Shoot("weapons");
    ASSERT_TRUE(UIExtension::OpenUIForm(*scene->ui, UIFormId::WeaponShowTipsForm, *game().weapons().GetWeaponDataById(1)));
    Shoot("weapon-detail");
}

} // namespace
} // namespace Kestrune

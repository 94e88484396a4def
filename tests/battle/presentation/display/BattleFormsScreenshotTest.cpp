/*
 * Opens the battle's death, card-pick, tarot and result forms from the shipped templates and
 * tables, saves a picture of each and checks some of the shown texts. Setup installs a fake fight
 * and builds a test scene that the global UI and table pointers refer to. A test then fills in the
 * fake or the form's arguments, opens the form and calls Shoot, which opens a window for that one
 * picture. Texts are read after Shoot, because the frames that bring up the form run inside it.
 * Without a display the tests are skipped.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/Game.h"
#include "app/ui/UIExtension.h"
#include "battle/presentation/BattleForms.h"
#include "battle/presentation/forms/MissionComplete.h"
#include "battle/presentation/forms/SelectRogueSkillForm.h"
#include "battle/presentation/forms/TarotForm.h"
#include "data/tables/DataRowRegistry.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/backend/sdl/SdlCanvasRenderer.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiDriver.h"
#include "tests/app/ui/FormTestScene.h"
#include "tests/battle/presentation/logic/PresentationFixture.h"

namespace fs = std::filesystem;

// The window system's libraries keep allocations for the life of the process.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace Kestrune::Testing {
namespace {

// The environment variable wins over the path compiled into the test. The pictures go to the
// parent of whichever folder is chosen.
fs::path ResourceRoot() {
    const char* resources = std::getenv("KESTRUNE_RESOURCES");
    return resources ? fs::path(resources) : fs::path(KESTRUNE_BUILT_RESOURCES);
}

// The battle forms over the shipped templates and tables, drawn into a 540x960 window and saved next to the
// resource root as battle-<name>.png.
class BattleFormsScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) GTEST_SKIP() << "no display: run under xvfb-run to take the screenshots";
        RegisterBattleForms();
        IFightStatus::Install(&fight);
        scene = std::make_unique<FormTestScene>(std::vector<FormRow>{{1002, "DeadForm", "Popup"},
                                                                     {1049, "SelectRogueSkill_New", "Popup"},
                                                                     {1048, "TarotForm", "Popup"},
                                                                     {1010, "MissionComplete", "Popup"}});
        // The shipped templates replace files of the same name that the scene has already written.
        // Without overwrite_existing, copy_file would report an error for those.
        for (const auto& entry : fs::directory_iterator(ResourceRoot() / "Assets/Res/UIForms"))
            fs::copy_file(entry.path(), scene->root / "Assets/Res/UIForms" / entry.path().filename(),
                          fs::copy_options::overwrite_existing);
        for (const char* name : {"Language", "SkillBuff", "SkillGroup", "Buff", "Advertisement", "Pass", "Stage", "RogueClown"})
            LoadShipped(name);
        Game::UI = scene->ui;
        Game::DataTable = scene->tables;
    }
    ~BattleFormsScreenshotTest() override {
        // A skipped setup leaves the scene null and has installed nothing, so there is nothing to
        // undo.
        if (!scene) return;
        // Both globals point at objects reached through the scene and are cleared before it goes.
        // The fake fight stays installed until afterwards, so forms that close with the scene can
        // still call it.
        Game::UI = nullptr;
        Game::DataTable = nullptr;
        scene.reset();
        IFightStatus::Install(nullptr);
    }
    // Loads one shipped table into the scene. The row type is looked up by the class prefix plus
    // the file name, so a table needs a registered row class of the same name. The ASSERT macros
    // need a void function, and a failure leaves only this helper, not the calling test.
    void LoadShipped(const std::string& name) {
        std::ifstream in(ResourceRoot() / "Assets/Res/DataTables" / (name + ".bytes"), std::ios::binary);
        ASSERT_TRUE(in) << name;
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const Framework::DataRowType* type = FindDataRowType(std::string(kDataRowClassPrefix) + name);
        ASSERT_NE(type, nullptr) << name;
        // CreateDataTable reports problems as text, and an empty string means the table was built.
        ASSERT_EQ(scene->tables->CreateDataTable(*type, "", bytes), "") << name;
    }
    void Shoot(const std::string& name) {
        std::string error;
        auto window = Backend::SdlBackend::Open(540, 960, &error);
        ASSERT_TRUE(window) << error;
        {
            // The inner scope destroys the canvas before the window it draws into.
            auto canvas = Backend::SdlCanvasRenderer::Install(*window);
            // No test runs frames between opening a form and calling Shoot, so the form has just
            // these three to appear before it is drawn.
            scene->Frames(3);
            window->PumpEvents();
            canvas->DrawFrame();
            EXPECT_TRUE(canvas->SaveScreenshot((ResourceRoot().parent_path() / ("battle-" + name + ".png")).string()));
        }
        window.reset();
    }
    static std::string TextAt(std::string_view path) {
        Engine::GameObject* go = Engine::UI::UiDriver::Find(path);
        auto* text = go ? go->GetComponent<Engine::UI::Text>() : nullptr;
        return text ? text->text() : "<none>";
    }

    FakeFight fight;
    std::unique_ptr<FormTestScene> scene;
};

TEST_F(BattleFormsScreenshotTest, DeathFormOffersTheAdvertisementRevive) {
    fight.adLeft = 1;
    ASSERT_TRUE(UIExtension::OpenUIForm(*scene->ui, UIFormId::DeadForm));
    Shoot("death");
    EXPECT_EQ(TextAt("DeadForm/Panel/Adv_Value"), "1/1");
    // Only shown widgets are found: the advertisement revive, without the free and the debug ones.
    EXPECT_NE(Engine::UI::UiDriver::Find("DeadForm/Panel/Button_Adv"), nullptr);
    EXPECT_EQ(Engine::UI::UiDriver::Find("DeadForm/Panel/Button_Free"), nullptr);
    EXPECT_EQ(Engine::UI::UiDriver::Find("DeadForm/Panel/Button_Debug"), nullptr);
}

TEST_F(BattleFormsScreenshotTest, CardPickShowsTheOfferAndTheWeaponsHeld) {
    // The third value of the first entry, 2, is the level that the weapon strip shows as "Lv.2".
    fight.held = {{1, 0, 2, ""}, {2, 0, -1, ""}};
    SelectRougeSkillData offer;
    offer.buffList = {3001, 3011};
    offer.type = 2;
    offer.selectRougeEnum = 1;
    ASSERT_TRUE(UIExtension::OpenUIForm(*scene->ui, UIFormId::SelectRogueSkill_New, offer));
    Shoot("card-pick");
    EXPECT_NE(TextAt("SelectRogueSkill_New/Type2/Card_UI/Card_1/Skill_Name_Txt"), "");
    EXPECT_EQ(TextAt("SelectRogueSkill_New/WeaponStrip/Weapon_1/Text_Weapon_Level"), "Lv.2");
}

TEST_F(BattleFormsScreenshotTest, TarotAndPassResult) {
    TarotFormArgs tarot;
    tarot.skillBuffList = {3001, 3011};
    ASSERT_TRUE(UIExtension::OpenUIForm(*scene->ui, UIFormId::TarotForm, tarot));
    Shoot("tarot");
    // The tarot form is closed first so that it does not show in the picture of the result.
    UIExtension::CloseUIForm(*scene->ui, *UIExtension::GetUIForm(*scene->ui, UIFormId::TarotForm));
    MissionData result;
    result.IsSuccess = true;
    result.PassId = 1;
    result.stageIndex = 1;
    ASSERT_TRUE(UIExtension::OpenUIForm(*scene->ui, UIFormId::MissionComplete, result));
    Shoot("pass-result");
    EXPECT_EQ(TextAt("MissionComplete/Panel/Title"), "Victory!");
    // For the pass that was won, the stage text reads "Max" and not the stageIndex of 1.
    EXPECT_EQ(TextAt("MissionComplete/Panel/Text_StageNum"), "Max");
}

} // namespace
} // namespace Kestrune::Testing

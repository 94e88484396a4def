/*
 * Draws progression screens and saves each as a picture to look at; the checks cover little more
 * than that tables load, forms open and the picture is written. A test adds its handwritten
 * tables, calls StartShipped for the shipped ones, fills in the state the screen should show,
 * opens the form and calls Shoot. Without a display Shoot skips the picture, though the setup
 * before it has still run.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "data/save/records/PlayerSkillData.h"
#include "data/tables/DataRowRegistry.h"
#include "data/save/records/PlayerItemData.h"
#include "data/tables/DataTable_Equipment.h"
#include "meta/screens/MetaScreens.h"
#include "meta/screens/home/MainMenuForm.h"
#include "meta/screens/home/TaiTanView.h"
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
        : ScreensFixture({{1015, "MissionForm", "Popup"}, {1054, "WeaponForm", "Popup"}, {1062, "WeaponShowTipsForm", "Tips"},
                          {1021, "SkillForm", "Popup"}, {1024, "TalentForm", "Popup"}, {1025, "TalentDetailsForm", "Popup"},
                          {1026, "CardForm", "Popup"}, {1027, "CardDetailsForm", "Popup"}, {1046, "TalentRandomDetailForm", "Popup"},
                          {1047, "TalentGetForm", "Popup"}, {1055, "TalentLineForm", "Popup"}, {1000, "MainMenuForm", "Main"},
                          {1059, "WeaponUnlockShowForm", "Popup"}}) {}

    // Takes the target component because the game tables and the scene's Language table go to
    // different ones. The row type is found by prefix plus name, so file name and row class must
    // agree. An empty error text means the table was created.
    static void LoadShipped(Framework::DataTableComponent& into, const std::string& name) {
        std::ifstream in(ResourceRoot() / "Assets/Res/DataTables" / (name + ".bytes"), std::ios::binary);
        ASSERT_TRUE(in) << name;
        // The extra parentheses stop the line from being parsed as a function declaration.
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const Framework::DataRowType* type = FindDataRowType(std::string(kDataRowClassPrefix) + name);
        ASSERT_NE(type, nullptr) << name;
        ASSERT_EQ(into.CreateDataTable(*type, "", bytes), "") << name;
    }
    // The game tables must be in place before StartGame. Language follows afterwards, into the
    // scene's own tables.
    void StartShipped(std::initializer_list<const char*> gameTables) {
        for (const char* name : gameTables) LoadShipped(tables, name);
        GameParams("1004\t30\t\n");
        StartGame();
        LoadShipped(*scene->tables, "Language");
    }
    // Draws the open forms into a 540x960 window and saves the picture.
    void Shoot(const std::string& name) {
        const char* display = std::getenv("DISPLAY");
        // GTEST_SKIP returns from this method only, so a caller with more steps has to check
        // IsSkipped itself. An empty DISPLAY counts as none.
        if (!display || !*display) GTEST_SKIP() << "no display: run under xvfb-run to take the screenshot";
        std::string error;
        auto window = Backend::SdlBackend::Open(540, 960, &error);
        ASSERT_TRUE(window) << error;
        {
            // The inner block destroys the renderer before the window it draws into is closed.
            auto canvas = Backend::SdlCanvasRenderer::Install(*window);
            scene->Frames(3);
            window->PumpEvents();
            canvas->DrawFrame();
            // With the resources in build/res, the mission picture goes to build/form-mission.png.
            EXPECT_TRUE(canvas->SaveScreenshot((ResourceRoot().parent_path() / ("form-" + name + ".png")).string()));
        }
        window.reset();
    }
};

TEST_F(ProgressionScreenshotTest, MissionScreen) {
    StartShipped({"Mission", "MissionActive", "Achivement", "AchivementGroup", "CreatRoleTask"});
    // The progress is counted before the form opens, so that the picture can show it.
    game().quests().AddProcess(QuestType::KillMonster, 40);
    ASSERT_TRUE(UIExtension::OpenUIForm(*scene->ui, UIFormId::MissionForm));
    Shoot("mission");
}

TEST_F(ProgressionScreenshotTest, WeaponScreenAndDetail) {
    StartShipped({"Mission", "MissionActive", "Achivement", "AchivementGroup", "CreatRoleTask", "Equip", "EquipLevelRule",
                  "SkillGroup", "ThirdTalent"});
    // The titan talents come first because the weapon controller is built on them.
    game().titanTalents().InitData();
    game().weapons().InitData();
    ASSERT_TRUE(UIExtension::OpenUIForm(*scene->ui, UIFormId::WeaponForm));
    Shoot("weapons");
    ASSERT_TRUE(UIExtension::OpenUIForm(*scene->ui, UIFormId::WeaponShowTipsForm, *game().weapons().GetWeaponDataById(1)));
    Shoot("weapon-detail");
}

TEST_F(ProgressionScreenshotTest, TitanPanelAndWeaponUnlock) {
    StartShipped({"Mission", "MissionActive", "Achivement", "AchivementGroup", "CreatRoleTask", "Equip", "EquipLevelRule",
                  "SkillGroup", "ThirdTalent", "Buff"});
    InstallMetaScreens();
    game().titanTalents().InitData();
    game().weapons().InitData();
    items().SetItem(8000, 1);
    ASSERT_TRUE(UIExtension::OpenUIForm(*scene->ui, UIFormId::MainMenuForm));
    // The form is looked up below, so it gets a frame to open first.
    scene->Frame();
    auto* home = dynamic_cast<MainMenuForm*>(UIExtension::GetUIForm(*scene->ui, UIFormId::MainMenuForm));
    ASSERT_TRUE(home && home->taiTanView());
    home->taiTanView()->ShowTalentData(2);
    scene->Frames(5);
    Shoot("titan-panel");
    // The skip ended Shoot, not the test; without this return the remaining steps would run for a
    // picture that cannot be taken.
    if (IsSkipped()) return;
    // A copy is marked as unlocked, so the form gets an unlocked weapon while the saved one stays
    // as it is.
    WeaponItemData unlocked = *game().weapons().GetWeaponDataById(3);
    unlocked.isUnLock = true;
    ASSERT_TRUE(UIExtension::OpenUIForm(*scene->ui, UIFormId::WeaponUnlockShowForm, unlocked));
    Shoot("weapon-unlock");
}

TEST_F(ProgressionScreenshotTest, TalentAndSkillScreens) {
    // Written by hand and added before StartShipped, because that call also starts the game.
    Table("ModuleUnLock", "4\t\t\t\tModuleIcon/Skill\tfalse\t0\n5\t\t\t\tModuleIcon/Talent\tfalse\t0\n");
    StartShipped({"Mission", "MissionActive", "Achivement", "AchivementGroup", "CreatRoleTask", "TalentPage", "Talent",
                  "EquipSubAttr", "Buff", "Property", "FightTalent", "SkillGroup", "ThirdTalent"});
    game().talentPages().InitData();
    game().titanTalents().InitData();
    game().fightTalents().Initialize();
    items().SetItem(ItemIds::Coins, 500);
    ASSERT_TRUE(UIExtension::OpenUIForm(*scene->ui, UIFormId::TalentForm));
    Shoot("talent-pages");
    if (IsSkipped()) return;
    // Shoot draws whatever forms are open, so this one is closed to keep it out of the next
    // pictures.
    UIExtension::CloseUIForm(*scene->ui, *UIExtension::GetUIForm(*scene->ui, UIFormId::TalentForm));
    auto& skills = *saves->GetData<PlayerSkillData>();
    // Skills 101 and 102 are equipped under 1 and 2, while 103 is only put among the active ones,
    // so the screen has both kinds to show.
    skills.EquipSkill(1, 101);
    skills.EquipSkill(2, 102);
    skills.activedSkill.emplace(103, SkillGroupData(103));
    ASSERT_TRUE(UIExtension::OpenUIForm(*scene->ui, UIFormId::SkillForm));
    Shoot("skills");
    UIExtension::CloseUIForm(*scene->ui, *UIExtension::GetUIForm(*scene->ui, UIFormId::SkillForm));
    // Four talents are drawn before the details form opens. A further draw below feeds the
    // talent-get form, so the owned list comes after five draws.
    for (int i = 0; i < 4; ++i) game().fightTalents().DrawNextTalent();
    ASSERT_TRUE(UIExtension::OpenUIForm(*scene->ui, UIFormId::TalentDetailsForm));
    Shoot("fight-talents");
    ASSERT_TRUE(UIExtension::OpenUIForm(*scene->ui, UIFormId::TalentGetForm, game().fightTalents().DrawNextTalent()));
    Shoot("talent-get");
    UIExtension::CloseUIForm(*scene->ui, *UIExtension::GetUIForm(*scene->ui, UIFormId::TalentGetForm));
    ASSERT_TRUE(UIExtension::OpenUIForm(*scene->ui, UIFormId::TalentRandomDetailForm));
    Shoot("talents-owned");
    UIExtension::CloseUIForm(*scene->ui, *UIExtension::GetUIForm(*scene->ui, UIFormId::TalentRandomDetailForm));
    game().titanTalents().BuyLevel(1);
    ASSERT_TRUE(UIExtension::OpenUIForm(*scene->ui, UIFormId::TalentLineForm));
    Shoot("titan-talents");
}

TEST_F(ProgressionScreenshotTest, EquipmentScreens) {
    Table("ModuleUnLock", "6\t\t\t\tModuleIcon/Equip\tfalse\t0\n");
    // The shipped pieces have no base card to show them: a base card of the pet type and three pet pieces.
    std::string rows = "1\t180000\t0\t0\tEquipIcon/1\t2\t10\t1\t3\t801\t5;10;15\t0.1;0.2;0.3\t-1\t\t\t\t9001\t0\t0\n";
    // Pieces 11 to 13 take cards 9101 to 9103, as 9090 + 11 is 9101. Their percentages are left
    // empty, as the base card has them.
    for (int id = 11; id <= 13; ++id)
        rows += std::to_string(id) + "\t180000\t0\t1\tEquipIcon/1\t2\t10\t1\t3\t801\t5;10;15\t\t-1\t\t\t\t" +
                std::to_string(9090 + id) + "\t0\t0\n";
    Table("Equipment", rows);
    Table("EquipmentLevel", "1\t1\t1\t100\n2\t2\t2\t200\n3\t3\t3\t300\n");
    StartShipped({"Mission", "MissionActive", "Achivement", "AchivementGroup", "CreatRoleTask", "EquipMaster", "EquipSubAttr",
                  "Buff", "Property", "Quality"});
    EquipCtrl& equipment = game().equipment();
    equipment.InitData();
    const auto* pieces = tables.GetDataTable<DataTable_Equipment>();
    ASSERT_NE(pieces, nullptr);
    // The card of each row is added, the base card's 9001 included; without that one the pet
    // pieces would not be listed.
    for (const DataTable_Equipment& row : pieces->GetAllDataRows()) equipment.AddEquipDataByCard(row.CardId(), 1);
    ASSERT_TRUE(UIExtension::OpenUIForm(*scene->ui, UIFormId::CardForm));
    Shoot("equipment");
    const EquipData* piece = equipment.Piece(11);
    // The form is given the dereferenced piece, so a null has to stop the test here.
    ASSERT_NE(piece, nullptr);
    ASSERT_TRUE(UIExtension::OpenUIForm(*scene->ui, UIFormId::CardDetailsForm, *piece));
    Shoot("card-details");
}

} // namespace
} // namespace Kestrune

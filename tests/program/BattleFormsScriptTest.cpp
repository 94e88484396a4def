#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "program/CommandLine.h"
#include "program/GameRun.h"
#include "tests/support/ResourceRoot.h"

namespace fs = std::filesystem;

// The battle forms script on a fresh save: the first play's story, the HUD, the pause form and its resume,
// the card pick, tarot and result forms, and the result's way back to the menu. Exit 0: every check passed.
TEST(BattleFormsScript, TheFirstBattleShowsItsFormsAndTheResultLeadsToTheMenu) {
    const fs::path data = fs::temp_directory_path() / ("kestrune-battle-forms-" + std::to_string(::getpid()));
    fs::remove_all(data);
    const std::string script = (fs::path(KESTRUNE_SOURCE_DIR) / "tests/program/scripts/battle-forms.ui").string();
    std::vector<std::string> args = {"kestrune", "--headless", "--resources", Kestrune::Testing::BuiltResourceRoot().string(),
                                     "--data-dir", data.string(), "--ui-script", script};
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    auto parsed = Program::ParseCommandLine(static_cast<int>(argv.size()), argv.data());
    ASSERT_TRUE(parsed.options);
    EXPECT_EQ(Program::RunGame(*parsed.options, "kestrune"), 0);
    fs::remove_all(data);
}

// The weapon shop script on a fresh save: the panel shows, an offered weapon dragged onto an equal equipped
// one merges, another is bought into a free slot and the offer is rerolled.
TEST(BattleFormsScript, TheShopMergesAWeaponDraggedOntoAnEqualOne) {
    const fs::path data = fs::temp_directory_path() / ("kestrune-shop-merge-" + std::to_string(::getpid()));
    fs::remove_all(data);
    const std::string script = (fs::path(KESTRUNE_SOURCE_DIR) / "tests/program/scripts/shop-merge.ui").string();
    std::vector<std::string> args = {"kestrune", "--headless", "--resources", Kestrune::Testing::BuiltResourceRoot().string(),
                                     "--data-dir", data.string(), "--ui-script", script};
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    auto parsed = Program::ParseCommandLine(static_cast<int>(argv.size()), argv.data());
    ASSERT_TRUE(parsed.options);
    EXPECT_EQ(Program::RunGame(*parsed.options, "kestrune"), 0);
    fs::remove_all(data);
}

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "program/CommandLine.h"
#include "program/GameRun.h"
#include "tests/support/ResourceRoot.h"

namespace fs = std::filesystem;

namespace {

// Plays a committed UI script headless on a fresh save; 0 when every check passed.
int PlayOnFreshSave(const std::string& scriptName) {
    const fs::path data = fs::temp_directory_path() / ("kestrune-" + scriptName + "-" + std::to_string(::getpid()));
    fs::remove_all(data);
    const std::string script = (fs::path(KESTRUNE_SOURCE_DIR) / "tests/program/scripts" / scriptName).string();
    std::vector<std::string> args = {"kestrune", "--headless", "--resources", Kestrune::Testing::BuiltResourceRoot().string(),
                                     "--data-dir", data.string(), "--ui-script", script};
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    auto parsed = Program::ParseCommandLine(static_cast<int>(argv.size()), argv.data());
    const int exitCode = parsed.options ? Program::RunGame(*parsed.options, "kestrune") : -1;
    fs::remove_all(data);
    return exitCode;
}

} // namespace

// The battle forms script on a fresh save: the first play's story, the HUD, the pause form and its resume,
// the card pick, tarot and result forms, and the result's way back to the menu. Exit 0: every check passed.
TEST(BattleFormsScript, TheFirstBattleShowsItsFormsAndTheResultLeadsToTheMenu) {
    EXPECT_EQ(PlayOnFreshSave("battle-forms.ui"), 0);
}

// The weapon shop script on a fresh save: the panel shows, an offered weapon dragged onto an equal equipped
// one merges, another is bought into a free slot and the offer is rerolled.
TEST(BattleFormsScript, TheShopMergesAWeaponDraggedOntoAnEqualOne) { EXPECT_EQ(PlayOnFreshSave("shop-merge.ui"), 0); }

// The chest script on a fresh save: the chest opens on a tap, spins its reels, shows its priced cards and,
// closed, shows the weapon shop's panel.
TEST(BattleFormsScript, TheChestSpinsItsReelsShowsItsCardsAndLeadsToTheShop) { EXPECT_EQ(PlayOnFreshSave("chest.ui"), 0); }

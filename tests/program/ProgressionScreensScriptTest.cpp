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

// Plays a committed UI script in the headless game on a fresh data folder: exit 0 means every check passed.
int PlayScript(const std::string& script) {
    const fs::path data = fs::temp_directory_path() / ("kestrune-screens-" + std::to_string(::getpid()) + "-" + script);
    fs::remove_all(data);
    const std::string resources = Kestrune::Testing::BuiltResourceRoot().string(), dataArg = data.string(),
                      scriptArg = (fs::path(KESTRUNE_SOURCE_DIR) / "tests/program/scripts" / script).string();
    std::vector<const char*> argv = {"kestrune", "--headless", "--resources", resources.c_str(),
                                     "--data-dir", dataArg.c_str(), "--ui-script", scriptArg.c_str()};
    auto parsed = Program::ParseCommandLine(static_cast<int>(argv.size()), argv.data());
    EXPECT_TRUE(parsed.options);
    const int code = parsed.options ? Program::RunGame(*parsed.options, "kestrune") : -1;
    fs::remove_all(data);
    return code;
}

} // namespace

TEST(ProgressionScreensScript, MissionScreenClaimsTheLoginQuest) { EXPECT_EQ(PlayScript("missions.ui"), 0); }

TEST(ProgressionScreensScript, WeaponScreenEquipsAWeaponPickedInItsDetail) { EXPECT_EQ(PlayScript("weapons.ui"), 0); }

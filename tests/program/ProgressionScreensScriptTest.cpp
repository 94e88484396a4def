#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "program/CommandLine.h"
#include "program/GameRun.h"
#include "tests/support/ResourceRoot.h"

namespace fs = std::filesystem;

namespace {

int Run(const fs::path& data, std::vector<std::string> extra) {
    std::vector<std::string> args = {"kestrune", "--headless", "--resources", Kestrune::Testing::BuiltResourceRoot().string(),
                                     "--data-dir", data.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    auto parsed = Program::ParseCommandLine(static_cast<int>(argv.size()), argv.data());
    EXPECT_TRUE(parsed.options);
    return parsed.options ? Program::RunGame(*parsed.options, "kestrune") : -1;
}

// Changes one record of the save in the data folder.
void EditSavedRecord(const fs::path& data, const std::string& record, const std::function<void(nlohmann::json&)>& edit) {
    const fs::path file = data / "preferences.json";
    nlohmann::json save = nlohmann::json::parse(std::ifstream(file));
    nlohmann::json value = nlohmann::json::parse(save["Kestrune." + record]["s"].get<std::string>());
    edit(value);
    save["Kestrune." + record]["s"] = value.dump();
    std::ofstream(file) << save.dump();
}

void SetSavedItem(const fs::path& data, int itemId, int count) {
    EditSavedRecord(data, "PlayerItemData", [&](nlohmann::json& items) {
        items["itemPool"][std::to_string(itemId)] = {{"ItemID", itemId}, {"Count", count}, {"State", 1}};
    });
}

void UnlockSavedWeapon(const fs::path& data, int weaponId) {
    EditSavedRecord(data, "WeaponData", [&](nlohmann::json& weapons) {
        for (nlohmann::json& weapon : weapons["weaponTalentList"])
            if (weapon["Id"] == weaponId) weapon["isUnLock"] = true;
    });
}

// Plays a committed UI script in the headless game on a save that has played once (the first play goes
// straight into a pass), so the script starts on the home screen: exit 0 means every check passed. `prepare`
// may change the save before the script runs.
int PlayScript(const std::string& script, const std::function<void(const fs::path&)>& prepare = {}) {
    const fs::path data = fs::temp_directory_path() / ("kestrune-screens-" + std::to_string(::getpid()) + "-" + script);
    fs::remove_all(data);
    int code = Run(data, {"--frames", "120"});
    if (code == 0 && prepare) prepare(data);
    if (code == 0) code = Run(data, {"--ui-script", (fs::path(KESTRUNE_SOURCE_DIR) / "tests/program/scripts" / script).string()});
    fs::remove_all(data);
    return code;
}

} // namespace

TEST(ProgressionScreensScript, MissionScreenClaimsTheLoginQuest) { EXPECT_EQ(PlayScript("missions.ui"), 0); }

TEST(ProgressionScreensScript, WeaponTalentListEquipsUpgradesBreaksThroughAndUnlocks) {
    EXPECT_EQ(PlayScript("weapons.ui",
                         [](const fs::path& data) {
                             SetSavedItem(data, 2000, 1000);
                             SetSavedItem(data, 9000, 1);
                             UnlockSavedWeapon(data, 5);
                         }),
              0);
}

TEST(ProgressionScreensScript, ShopBuysACoinOfferThroughItsDialog) { EXPECT_EQ(PlayScript("shop.ui"), 0); }

TEST(ProgressionScreensScript, IdleRewardOpensItsFastRewards) { EXPECT_EQ(PlayScript("idle.ui"), 0); }

TEST(ProgressionScreensScript, HomeOpensTheMailBox) { EXPECT_EQ(PlayScript("mail.ui"), 0); }

TEST(ProgressionScreensScript, SevenDayLoginClaimsTheFirstDay) { EXPECT_EQ(PlayScript("seven-day-login.ui"), 0); }

TEST(ProgressionScreensScript, AwayRewardsPayTheFullChestOfAClearedPass) {
    EXPECT_EQ(PlayScript("away-rewards.ui",
                         [](const fs::path& data) {
                             EditSavedRecord(data, "PassSaveData", [](nlohmann::json& passes) {
                                 passes["currentPassId"] = 2;
                                 passes["rankDic"] = {{"1", 1}};
                             });
                             // A clock started at the epoch: the chest holds its twelve hours.
                             EditSavedRecord(data, "PassAfkData",
                                             [](nlohmann::json& afk) { afk["lastStartTimeDic"] = {{"1", 0}}; });
                             // The features that clearing pass 1 opens are presented already.
                             EditSavedRecord(data, "ModuleUnLockData", [](nlohmann::json& features) {
                                 for (const char* id : {"4", "8", "9"}) features["UnLockDic"][id] = true;
                             });
                         }),
              0);
}

TEST(ProgressionScreensScript, ChallengeListStartsAChallengeOfAClearedPass) {
    EXPECT_EQ(PlayScript("challenges.ui",
                         [](const fs::path& data) {
                             EditSavedRecord(data, "PassSaveData", [](nlohmann::json& passes) {
                                 passes["currentPassId"] = 2;
                                 passes["rankDic"] = {{"1", 1}};
                                 passes["passPassedTime"] = {{"1", 1}};
                             });
                             // The challenges open at level 5; the features that opened on the way are
                             // presented already.
                             EditSavedRecord(data, "PlayerData", [](nlohmann::json& player) { player["level"] = 5; });
                             EditSavedRecord(data, "ModuleUnLockData", [](nlohmann::json& features) {
                                 for (const char* id : {"4", "5", "6", "8", "9"}) features["UnLockDic"][id] = true;
                             });
                         }),
              0);
}

TEST(ProgressionScreensScript, HomeTourClaimsBuysOpensAChestEquipsAndRuns) {
    // A weapon chest costs 100 gems; the played save is given 150, and a weapon to equip besides the three
    // equipped at the start (as a card from a chest or a pass would unlock it).
    EXPECT_EQ(PlayScript("meta-tour.ui",
                         [](const fs::path& data) {
                             SetSavedItem(data, 3000, 150);
                             UnlockSavedWeapon(data, 5);
                         }),
              0);
}

/*
 * Fires the game's trace functions and checks the names, keys, value types and formats of the
 * events they send. A fake game supplies the state that the events read, and a fixed clock makes
 * durations and day counts exact. Each event holds its own properties first and the common ones
 * after them, and the signature helper depends on that order. The large table fixes the shape of
 * the events, while the later tests look at list formats, login and equipment state, and the
 * clocks. Nearly all checks look at the newest recorded call, so they belong directly after the
 * trace they are about.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/services/AnalyticsSdk.h"
#include "sdk/services/analytics/VyxAnalytics.h"
#include "sdk/services/analytics/VyxTime.h"
#include "sdk/services/analytics/VyxUtils.h"
#include "sdk/services/common/UtcClock.h"
#include "tests/sdk/core/support/SdkTestEnvironment.h"

using namespace Plovy;
using namespace Plovy::Analytics;

namespace {

constexpr int64_t kNowUnixMs = 1'800'000'000'000;
// 24 * 60 * 60 * 1000 milliseconds.
constexpr int64_t kDay = 86'400'000;

// Answers with fixed numbers that mostly differ from one another, so a value taken from the wrong
// getter tends to show. Only the weapons and the login flag are meant to be changed by a test.
struct FakeGame final : IVyxGameState {
    bool HasPassRecord() const override { return true; }
    int32_t PassMaxStageId() const override { return 12; }
    int32_t ChallengeTimes(int32_t) const override { return 4; }
    int32_t PassedTimes(int32_t) const override { return 2; }
    std::vector<WeaponItemData> EquippedWeapons() const override { return weapons; }
    int32_t WeaponTotalLevel() const override { return 9; }
    bool HasBag() const override { return true; }
    // Derives the count from the id, so 2000 gives 2 and 3000 gives 3, and a test can tell which
    // item was looked up.
    int32_t ItemCount(int32_t itemId) const override { return itemId / 1000; }
    bool HasPlayer() const override { return true; }
    int32_t PlayerLevel() const override { return 6; }
    int32_t RewardAdsWatched() const override { return 3; }
    int32_t LoginDays() const override { return 5; }
    // One millisecond more than two days before the current time. It moves along with the clock,
    // so register_days comes out as 3 whatever time a test sets.
    int64_t RegistTime() const override { return VyxTime::NowUtc() - 2 * kDay - 1; }
    bool IsLoggedIn() const override { return loggedIn; }
    std::string UserId() const override { return "1234"; }
    int32_t FightLevel() const override { return 7; }
    int64_t FightAverageFps() const override { return 58; }
    int32_t SevenDayTaskScore() const override { return 40; }

    std::vector<WeaponItemData> weapons{{101, 3}};
    bool loggedIn = false;
};

// The JSON type of a property as the key/type table names it.
std::string TypeOf(const Json& value) {
    // Signed and unsigned integers both count as int. A boolean has no case of its own and would
    // end up as null.
    if (value.is_number_integer()) return "int";
    if (value.is_number_float()) return "float";
    if (value.is_string()) return "text";
    if (value.is_array()) return "list";
    if (value.is_object()) return "map";
    return "null";
}

// "key:type" of every property the event added before the common ones.
std::string Signature(const Json& properties) {
    std::string text;
    // The properties are walked in the order they were added, so a signature fixes the order of
    // the keys as well as their types.
    for (const auto& [key, value] : properties.items()) {
        // max_stage_2 is the first of the common properties, so everything before it belongs to
        // the event itself. If another common property came first, it would show up in all the
        // signatures.
        if (key == "max_stage_2") break;
        text += (text.empty() ? "" : " ") + key + ":" + TypeOf(value);
    }
    return text;
}

class VyxEventsTest : public Plovy::Testing::SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        // The clock stands still unless a test installs another source, so two readings within one
        // event agree.
        Services::UtcClock::SetSource([] { return kNowUnixMs; });
        VyxUtils::Reset();
        VyxAnalytics::Reset();
        sdk.SetDeviceId("dev-9");
        // The wrapper and the trace functions receive plain pointers to the members sdk and game,
        // which therefore have to outlive their use.
        VyxAnalytics::Configure(&sdk, {}, 7);
        VyxAnalytics::Init("app-1");
        // Init tracks start events of its own, so the game state is attached only after those have
        // gone out.
        VyxUtils::SetGameState(&game);
        VyxUtils::isLoadFinish = true;
    }
    void TearDown() override {
        // Both resets run while sdk and game still exist, since the members are destroyed only
        // after TearDown.
        VyxUtils::Reset();
        VyxAnalytics::Reset();
        Services::UtcClock::SetSource(nullptr);
        SdkTest::TearDown();
    }
    // Takes the newest call of whatever kind, so the trace under test must end with a tracked
    // event; a call without properties makes at throw.
    Json Last() const { return sdk.calls().back().data.at("properties"); }
    // Returns a reference into the recorded call, so it should be read before the next event is
    // sent.
    const std::string& LastName() const { return sdk.calls().back().data["event"].get_ref<const std::string&>(); }

    ::Platform::AnalyticsSdk sdk;
    FakeGame game;
};

TEST_F(VyxEventsTest, EveryEventSendsItsKeysWithTheirTypes) {
    const std::vector<ItemData> items{{2000, 5}};
    // One parameter object serves the pass, phase and boss events. Its lists are all filled, so
    // that the list keys of each event appear in its signature.
    VyxPassEndParam param;
    param.chapter = 1;
    param.stage_id = 10;
    param.harm_num = {{1, 2, 3.5f}};
    param.damage_statistics = {{301, 99.5f}};
    param.stage_reward = items;
    param.equipment_stage_end = {{101, 2}};
    param.skill_learnd = {{{1, 2, 3}, 2}};
    const std::vector<VyxCountData> counts{{501, 3}};

    // The trace is stored as a function and run only in the loop below, so building the table
    // sends nothing. Rows that use param, items or counts capture them by reference, so these must
    // stay alive until the loop has ended.
    struct Case {
        std::function<void()> trace;
        std::string name;
        std::string signature;
    };
    // Some rows differ on purpose. A phase's duration is a float and a boss's an int, and a
    // stamina purchase sends its cost as text. The boss row passes no monsters or pickups, and
    // both keys are missing from its signature, whereas the phase row passes counts and has them.
    // In the equip_select row the removed weapons are absent and leave no key, while the added
    // ones are an empty vector and still give a list.
    const std::vector<Case> cases = {
        {[] { VyxUtils::TraceLoginStep(LoginStep::LoadData); }, "log_in", "log_step:int error_code:int"},
        {[] { VyxUtils::TraceAppStart(); }, "app_start",
         "coin_count:int gem_count:int current_stamina:int talent_core:int register_days:int login_days:int during_endtime:int"},
        {[] { VyxUtils::TraceAppEnd(); }, "app_end",
         "coin_count:int gem_count:int current_stamina:int talent_core:int duration:int last_event_time:text last_event_name:text"},
        {[] { VyxUtils::TracePassStart(1, 10, 5, 1, {{101, 3}}, std::nullopt); }, "pass_start",
         "chapter:int start_type:int stage_id:int chapter_challenge:int chapter_state:int stamina_cost:int stamina_count:int "
         "coin_count:int gem_count:int game_session_id:text current_equip_3:list"},
        {[&] { VyxUtils::TracePassEnd(param); }, "pass_end",
         "chapter:int start_type:int stage_id:int new_record:int stage_time:float stage_result:int phase:int boss_hp:int "
         "exp_num:int chapter_challenge:int chapter_state:int recover_num:float hpmax_now:float hp_left:float result_pos:int "
         "revive_times_1:text game_session_id:text harm_num_2:list equipment_stage_end_2:list damage_statistics_3:list "
         "stage_reward_2:list skill_learnd_2:list"},
        {[&] { VyxUtils::TracePhaseEnd(param, counts, counts, 1, 30.0f); }, "phase_end",
         "pass_id:int stage_id:int stage_result:int chapter_level:int recover_num:float hpmax_now:float hp_left:float "
         "game_session_id:text duration:float frame:int harm_num_2:list monster_killed_3:list pickup_items_3:list "
         "damage_statistics_3:list"},
        {[&] { VyxUtils::TraceBossEnd(param, {}, {}, 1, 30); }, "boss_end",
         "pass_id:int stage_id:int stage_result:int chapter_level:int recover_num:float hpmax_now:float hp_left:float "
         "game_session_id:text duration:int frame:int harm_num_2:list damage_statistics_3:list"},
        {[] { VyxUtils::TraceSkillPick(1, 10, 1, 2, {{4, 5}, 5}); }, "rouge_skill_pick",
         "pass:int stage_id:int chapter_challenge:int chapter_state:int skill_source:int skill_pick_time:int "
         "game_session_id:text rouge_skill_learnd_2:list"},
        {[] { VyxUtils::TraceItemPickUp(1, 10, 77); }, "item_pickup",
         "pass_id:int stage_id:int battle_record:int battle_passed:int itemid:int game_session_id:text"},
        {[] { VyxUtils::TraceGuide(3, 1); }, "guide", "guide_id:int guide_state:int game_session_id:text"},
        {[] { VyxUtils::TraceAds(2, WatchAdsStep::Reward, 0, 0, "4000:5"); }, "ad",
         "ad_position:int ad_step:int ad_error_code:int ad_stage:int ad_reward:text"},
        {[&] { VyxUtils::TraceTalent(8, 0, "Item 2000 is not Enough", 2, items); }, "talent",
         "talent_id:int result:int error_code_1:text talent_level:int talent_cost_1:list"},
        {[&] { VyxUtils::TraceEquipUpLevel(8, 1, "", 3, items); }, "equipment_levelup",
         "equipment_id:int result:int error_code_1:text equip_level:int levelup_cost_2:list"},
        {[] { VyxUtils::TraceMissionReward(MissionRewardType::DailyTask, 4, {}); }, "task_reward",
         "task_type:int task_id:int task_points:int"},
        {[&] { VyxUtils::TraceOnLineReword(2, items); }, "online_reward", "online_reward_id:int reward_2:list"},
        {[&] { VyxUtils::TraceIdleReward(1, 50, 0, "player cancled ads", 3600, items); }, "offline_reward",
         "reward_type:int result:int error_code_1:text offline_time:int reward_2:list"},
        {[] { VyxUtils::TraceBuyEnergy(2, "50", 1, "", 5, 2); }, "stamina_purchase",
         "purchase_type:int purchase_cost:text result:int error_code_1:text stamina_get:int times_left:int"},
        {[] { VyxUtils::TraceItemAdd(2000, 5, ItemGetSource::Shop, 1); }, "item_obtain",
         "item_id:int item_num:int source:int pau_value:int after_num:int pay_type:text"},
        {[] { VyxUtils::TraceItemCost(3000, 5, ItemCostPath::Shop); }, "item_cost",
         "item_id:int item_num:int source:int after_num:int"},
        {[] { VyxUtils::TraceEquipSelect({}, std::vector<WeaponItemData>{}); }, "equip_select", "equip_added_1:list"},
        {[&] { VyxUtils::TraceShopPurchse(3, 0, 1, 0, 0, items, std::nullopt); }, "shop_purchase",
         "shopslot:int shopitem:int result:int fail_reason:int AD:int item_obtained:list currency_cost:list"},
        {[&] { VyxUtils::TraceShopGacha(1, 0, items, items); }, "shop_gacha", "gachaId:int AD:int gacha_cost:list gacha_result:list"},
        {[&] { VyxUtils::TraceLoginReward(1, items); }, "login_reward", "index:int register_days:int reward:list"},
        {[&] { VyxUtils::TraceTaskReward(1, std::nullopt); }, "Seven_task_reward", "index:int register_days:int"},
        {[&] { VyxUtils::TracePlayerLevelUp(1, items); }, "player_levelup", "current_level:int expSource:int reward:list"},
        {[&] { VyxUtils::TracePlayerReceiveMail("m-1", items); }, "player_receive_mail", "mail_id:text reward:list"},
    };
    // The rows run in order on one wrapper, so state left by an earlier trace is still there for
    // the later ones. A new event needs its row here, with its keys in the order they are sent.
    for (const Case& c : cases) {
        c.trace();
        EXPECT_EQ(LastName(), c.name);
        // The row's name is printed on failure, since all rows share this line.
        EXPECT_EQ(Signature(Last()), c.signature) << c.name;
        // The guid lies behind the point where the signature is cut off, so it is checked on its
        // own.
        EXPECT_EQ(Last()["guid"].is_string(), true) << c.name;
    }
}

// Compares the written JSON text, because the spelling of the keys and the type of the ids differ
// between events.
TEST_F(VyxEventsTest, ListsWriteTheirIdsAndCountsAsTheContractSays) {
    const std::vector<ItemData> items{{2000, 5}};
    VyxUtils::TraceTalent(8, 1, "", 2, items);
    // Talent costs write the id as text, whereas the equipment costs below write the same id as a
    // number.
    EXPECT_EQ(Last()["talent_cost_1"].dump(), R"([{"Id":"2000","count":5}])");
    VyxUtils::TraceEquipUpLevel(8, 1, "", 2, items);
    EXPECT_EQ(Last()["levelup_cost_2"].dump(), R"([{"Id":2000,"count":5}])");
    // The two absent lists are treated differently. The obtained items lose their key, while the
    // currency cost gets one entry with zeros, whose count key is spelled with a capital.
    VyxUtils::TraceShopPurchse(3, 0, 1, 0, 0, std::nullopt, std::nullopt);
    EXPECT_FALSE(Last().contains("item_obtained"));
    EXPECT_EQ(Last()["currency_cost"].dump(), R"([{"Id":0,"Count":0}])");
    // A list that is present but empty stays empty and gets no such entry, so absent and empty
    // must not be mixed up by a caller.
    VyxUtils::TraceShopPurchse(3, 0, 1, 0, 0, std::vector<ItemData>{}, std::vector<ItemData>{});
    EXPECT_EQ(Last()["currency_cost"].dump(), "[]");
    // Only the removed weapons are given, so the key for the added ones must be missing and not an
    // empty list.
    VyxUtils::TraceEquipSelect({{101, 2}}, std::nullopt);
    EXPECT_EQ(Last()["equip_removed_1"].dump(), R"([{"Id":"101","level":2}])");
    EXPECT_FALSE(Last().contains("equip_added_1"));
    // A last argument of 0 makes the pay type free. The count afterwards comes from the fake bag,
    // where item 2000 gives 2, and not from the 5 items added.
    VyxUtils::TraceItemAdd(2000, 5, ItemGetSource::Shop, 0);
    EXPECT_EQ(Last()["pay_type"], "free");
    EXPECT_EQ(Last()["after_num"], 2);
}

// Each state is checked with a new event, since the common properties are gathered when an event
// is sent.
TEST_F(VyxEventsTest, CommonPropertiesFollowTheLoginAndTheEquipment) {
    VyxUtils::TraceGuide(1, 1);
    // Before the login the user id is the number 0; after it, the id is the text the game returns,
    // so the type of this property changes as well.
    EXPECT_EQ(Last()["user_id"], 0);
    EXPECT_EQ(Last()["equip_3"].dump(), R"([{"Id":"101","level":3}])");
    EXPECT_EQ(Last()["equip_total_level"], 9);
    EXPECT_EQ(Last()["app_hot_version"], "24");
    EXPECT_EQ(Last()["device_id"], "dev-9");
    game.loggedIn = true;
    // Without weapons both equipment properties are left out, even though the fake game still
    // returns 9 for the total level.
    game.weapons.clear();
    VyxUtils::TraceGuide(1, 2);
    EXPECT_EQ(Last()["user_id"], "1234");
    EXPECT_FALSE(Last().contains("equip_3"));
    EXPECT_FALSE(Last().contains("equip_total_level"));
}

TEST_F(VyxEventsTest, PassSessionsAndTheTimeAwayFollowTheirClocks) {
    // No stored end time: the seconds since the builder was first used.
    VyxUtils::TraceLoginStep(LoginStep::AppStart);
    // The new time is 90,500 ms later, which is reported as 91 seconds, so the half second counts
    // as a whole one.
    Services::UtcClock::SetSource([] { return kNowUnixMs + 90'500; });
    VyxUtils::TraceAppStart();
    EXPECT_EQ(Last()["during_endtime"], 91);
    EXPECT_EQ(Last()["register_days"], 3);

    // With no weapons the equipment key is left out, and with no saved fight the pass starts at
    // the current time.
    VyxUtils::TracePassStart(1, 10, 5, 1, {}, std::nullopt);
    EXPECT_FALSE(Last().contains("current_equip_3"));
    EXPECT_EQ(VyxUtils::passStartTime(), VyxTime::NowUtc());
    SavedFight saved;
    // A saved fight from 60 seconds ago keeps its own start time. The session id ends in the ticks
    // of that time, so a resumed pass goes on under the id that belongs to its first start.
    saved.startTime = VyxTime::NowUtc() - 60'000;
    VyxUtils::TracePassStart(1, 10, 0, 2, {}, saved);
    EXPECT_EQ(VyxUtils::passStartTime(), saved.startTime);
    EXPECT_EQ(Last()["game_session_id"], "dev-9_1_" + std::to_string(VyxTime::Ticks(saved.startTime)));

    // Login steps stop for good once the menu has opened.
    VyxUtils::isLoginStepFinish = true;
    // All recorded calls are counted, so the check fails if the login step causes any call at all
    // and not just a log_in event.
    const size_t calls = sdk.calls().size();
    VyxUtils::TraceLoginStep(LoginStep::OpenMainForm);
    EXPECT_EQ(sdk.calls().size(), calls);
}

} // namespace

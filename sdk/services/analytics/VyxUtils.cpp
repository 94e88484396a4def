/*
 * Turns game state and call arguments into named JSON events and hands them to the analytics
 * wrapper. Each Trace method checks its gates, builds a dictionary and ends in SetTrace, which
 * merges the common user properties, remembers the event's name and time, and tracks it. One
 * function-local state object holds the game pointer, the app-end time, the pass start and the
 * last event. SetGameState has to come before events that need real game values, and
 * TracePassStart before those that derive a session id from the remembered pass start.
 */
#include "sdk/services/analytics/VyxUtils.h"

#include <cmath>

#include <fmt/format.h>

#include "sdk/core/log/PlovyLog.h"
#include "sdk/core/platform/SdkPlatform.h"
#include "sdk/services/analytics/VyxAnalytics.h"
#include "sdk/services/analytics/VyxLists.h"
#include "sdk/services/analytics/VyxTime.h"

namespace Plovy::Analytics {

using VyxLists::Float;
using VyxLists::IdForm;

namespace {

// These ids are passed to ItemCount, so they have to match the ids the game state uses for the
// same items.
constexpr int32_t kCoin = 2000;
constexpr int32_t kGem = 3000;
constexpr int32_t kEnergy = 4000;
constexpr int32_t kSilverKey = 5000;
constexpr int32_t kGoldKey = 5001;
constexpr int32_t kTalentCore = 8000;

// The optionals separate "not set yet" from a real time. The game pointer is borrowed and is not
// deleted here.
struct BuilderState {
    const IVyxGameState* game = nullptr;
    std::optional<int64_t> appEndTime;
    std::optional<int64_t> passStartTime;
    std::string lastEventName;
    std::optional<int64_t> lastEventTime;
};

// Built on first use, so it does not depend on the initialization order of other static objects.
BuilderState& B() {
    static BuilderState state;
    return state;
}

const IVyxGameState& Game() { return VyxUtils::GameState(); }

// The first call seeds the value with the current time. The result is a reference, so callers also
// assign through it.
int64_t& AppEndTime() {
    if (!B().appEndTime) B().appEndTime = VyxTime::NowUtc();
    return *B().appEndTime;
}

// Shared by app_start and app_end so that both report the balances under the same keys.
void AddCurrencies(Json& dict) {
    dict["coin_count"] = Game().ItemCount(kCoin);
    dict["gem_count"] = Game().ItemCount(kGem);
    dict["current_stamina"] = Game().ItemCount(kEnergy);
    dict["talent_core"] = Game().ItemCount(kTalentCore);
}

// The hit type goes out as text while the damage time is passed on as it is. No hits give an empty
// array, which PutIfNotEmpty then leaves out.
Json HitList(const std::vector<VyxRoleHitData>& hits) {
    Json list = Json::array();
    for (const VyxRoleHitData& hit : hits)
        list.push_back({{"hitType", std::to_string(hit.hitType)}, {"damageTime", hit.damageTime}, {"damageNum", Float(hit.damageNum)}});
    return list;
}

Json DamageList(const std::vector<VyxWeaponDamage>& damages) {
    Json list = Json::array();
    for (const VyxWeaponDamage& damage : damages)
        list.push_back({{"Id", std::to_string(damage.skillId)}, {"damage", Float(damage.damage)}});
    return list;
}

Json PickList(const std::vector<VyxRougeBuffList>& picks) {
    Json list = Json::array();
    for (const VyxRougeBuffList& pick : picks) list.push_back({{"show_skill", pick.show_skill}, {"select_skill", pick.select_skill}});
    return list;
}

Json CountList(const std::vector<VyxCountData>& counts) {
    Json list = Json::array();
    for (const VyxCountData& count : counts) list.push_back({{"Id", std::to_string(count.id)}, {"count", count.count}});
    return list;
}

// An empty list leaves the key out altogether instead of sending an empty array.
void PutIfNotEmpty(Json& dict, const char* key, Json list) {
    if (!list.empty()) dict[key] = std::move(list);
}

// The phase-end and boss-end properties before "duration" and after it.
Json StageEndHead(const VyxPassEndParam& param, int32_t stageResult) {
    // The result is a separate argument: param.stage_result is not read for these two events.
    // Duration is left to the callers because one sends a float and the other an integer.
    Json dict = Json::object();
    dict["pass_id"] = param.chapter;
    dict["stage_id"] = param.stage_id;
    dict["stage_result"] = stageResult;
    dict["chapter_level"] = Game().FightLevel();
    dict["recover_num"] = Float(param.recover_num);
    dict["hpmax_now"] = Float(param.hpmax_now);
    dict["hp_left"] = Float(param.hp_left);
    dict["game_session_id"] = param.game_session_id;
    return dict;
}

// The kills and items come from the caller, while the hits and the damage come from the same
// parameter object as the head.
void StageEndTail(Json& dict, const VyxPassEndParam& param, const std::vector<VyxCountData>& kills,
                  const std::vector<VyxCountData>& items) {
    dict["frame"] = Game().FightAverageFps();
    PutIfNotEmpty(dict, "harm_num_2", HitList(param.harm_num));
    PutIfNotEmpty(dict, "monster_killed_3", CountList(kills));
    PutIfNotEmpty(dict, "pickup_items_3", CountList(items));
    PutIfNotEmpty(dict, "damage_statistics_3", DamageList(param.damage_statistics));
}

} // namespace

// The pointer is kept without ownership, so the object has to stay alive until it is replaced,
// cleared with null or dropped by Reset.
void VyxUtils::SetGameState(const IVyxGameState* state) { B().game = state; }

// With no state set, a default-constructed one answers instead, so the event code needs no null
// checks.
const IVyxGameState& VyxUtils::GameState() {
    static const IVyxGameState nothing;
    return B().game ? *B().game : nothing;
}

// Counts elapsed 24-hour periods, not calendar dates: 36 hours after registration is 129,600,000 /
// 86,400,000 = 1 in integer division, plus 1 gives day 2.
int64_t VyxUtils::RegisterDays() {
    return (VyxTime::NowUtc() - GameState().RegistTime()) / VyxTime::kMillisecondsPerDay + 1;
}

// This drops the game pointer as well, so SetGameState has to be called again before events carry
// real values. The load flag also returns to false, which holds back app_start and app_end.
void VyxUtils::Reset() {
    B() = BuilderState();
    vyxOpen = true;
    isLoadFinish = false;
    isLoginStepFinish = false;
}

std::optional<int64_t> VyxUtils::passStartTime() { return B().passStartTime; }
const std::string& VyxUtils::lastEventName() { return B().lastEventName; }

// Before the wrapper is initialized the device part is empty: pass 3 with start time 1000 gives
// "_3_10000000". The same pass and start time on one device give the same id, which ties a pass's
// events together.
std::string VyxUtils::GameSessionId(int32_t passId, int64_t startTime) {
    const std::string device = VyxAnalytics::initialized() ? VyxAnalytics::GetDeviceId() : std::string();
    return fmt::format("{}_{}_{}", device, passId, VyxTime::Ticks(startTime));
}

// Built anew for each event, so the values are those at the moment of sending. Properties of a
// missing pass record, weapon list or bag are left out, while the player's values fall back to 0.
Json VyxUtils::GetUserProp() {
    const IVyxGameState& game = Game();
    Json props = Json::object();
    // A pass record alone is not enough: the maximum stage is also withheld until loading has
    // finished.
    if (game.HasPassRecord() && isLoadFinish) props["max_stage_2"] = game.PassMaxStageId();
    if (const std::vector<WeaponItemData> weapons = game.EquippedWeapons(); !weapons.empty()) {
        props["equip_3"] = VyxLists::Weapons(weapons);
        props["equip_total_level"] = game.WeaponTotalLevel();
    }
    if (game.HasBag()) {
        props["current_coin"] = game.ItemCount(kCoin);
        props["current_gem"] = game.ItemCount(kGem);
        props["current_sliverkeys"] = game.ItemCount(kSilverKey);
        props["current_goldkeys"] = game.ItemCount(kGoldKey);
    }
    props["total_ads"] = game.HasPlayer() ? game.RewardAdsWatched() : 0;
    props["total_iap"] = 0;
    props["app_hot_version"] = "24";
    props["break"] = 0;
    props["device_id"] = VyxAnalytics::initialized() ? VyxAnalytics::GetDeviceId() : std::string();
    props["playerlevel"] = game.HasPlayer() ? game.PlayerLevel() : 0;
    // Without a login the id is the number 0, not an empty text.
    props["user_id"] = game.IsLoggedIn() ? Json(game.UserId()) : Json(0);
    return props;
}

// The common properties are copied last, so they replace an event property of the same key. An
// exception derived from std::exception is logged here and does not reach the caller.
void VyxUtils::SetTrace(const std::string& traceId, Json dict) {
    AppEndTime();  // the builder's first use
    try {
        // Keyed writes need an object, so a null or an array is replaced by an empty one.
        if (!dict.is_object()) dict = Json::object();
        const Json common = GetUserProp();
        for (const auto& [key, value] : common.items()) dict[key] = value;
        // Recorded before Track, so an event whose tracking throws still counts as the last event.
        B().lastEventName = traceId;
        B().lastEventTime = VyxTime::NowUtc();
        VyxAnalytics::Track(traceId, std::move(dict));
    } catch (const std::exception& error) {
        // SDK failures never reach the game: an event before the wrapper's start is dropped with a line.
        PlovyLog::LogError("Vyx", std::string(error.what()) + " (" + traceId + ")");
    }
}

// Does not wait for isLoadFinish, since login steps include those before loading is done. Once
// isLoginStepFinish is set, further steps are ignored.
void VyxUtils::TraceLoginStep(LoginStep loginStep) {
    if (!vyxOpen || isLoginStepFinish) return;
    SetTrace("log_in", {{"log_step", static_cast<int32_t>(loginStep)}, {"error_code", 0}});
}

// Restores the app-end time that TraceAppEnd stored and reports the time elapsed since then.
void VyxUtils::TraceAppStart() {
    if (!vyxOpen || !isLoadFinish) return;
    Platform::PreferenceStore& prefs = Platform::SdkPlatform::Preferences();
    // With nothing stored, the default is the in-memory time in the same tick unit, so the
    // reported gap is measured from that seed.
    const std::string stored = prefs.GetString("appEndTime", std::to_string(VyxTime::Ticks(AppEndTime())));
    if (stored.empty()) {
        AppEndTime() = VyxTime::NowUtc();
    } else {
        try {
            // Storage holds 100-nanosecond ticks and memory holds milliseconds, hence the
            // division. Text that is not a number, or is too large, throws and falls back to now,
            // giving a gap near zero.
            AppEndTime() = std::stoll(stored) / 10'000;
        } catch (...) {
            AppEndTime() = VyxTime::NowUtc();
        }
    }
    Json dict = Json::object();
    AddCurrencies(dict);
    dict["register_days"] = RegisterDays();
    dict["login_days"] = Game().LoginDays();
    // Dividing by 1000.0 keeps the fraction, and partial seconds round up: 1500 ms is sent as 2.
    dict["during_endtime"] = static_cast<int64_t>(std::ceil((VyxTime::NowUtc() - AppEndTime()) / 1000.0));
    SetTrace("app_start", std::move(dict));
}

void VyxUtils::TraceAppEnd() {
    if (!vyxOpen || !isLoadFinish) return;
    // The time is stored and saved before the event is built, so the next app_start can read it
    // whatever becomes of the tracking.
    AppEndTime() = VyxTime::NowUtc();
    Platform::PreferenceStore& prefs = Platform::SdkPlatform::Preferences();
    prefs.SetString("appEndTime", std::to_string(VyxTime::Ticks(AppEndTime())));
    prefs.Save();
    Json dict = Json::object();
    AddCurrencies(dict);
    dict["duration"] = Game().CurrentPlayTime();
    // Read before SetTrace, which overwrites both fields with app_end itself. With no earlier
    // event the time is null and the name is empty.
    dict["last_event_time"] = B().lastEventTime ? Json(VyxTime::Format(*B().lastEventTime)) : Json();
    dict["last_event_name"] = B().lastEventName;
    SetTrace("app_end", std::move(dict));
}

void VyxUtils::TracePassStart(int32_t passId, int32_t stageId, int32_t staminaCost, int32_t saveData,
                              const std::vector<WeaponItemData>& equipData, const std::optional<SavedFight>& data) {
    if (!vyxOpen) return;
    // A resumed pass takes its saved start time, so its session id equals the one from before the
    // interruption. Start type 2 without saved data counts from now. The value is kept for the
    // later pickup and guide events.
    B().passStartTime = saveData == 2 && data ? data->startTime : VyxTime::NowUtc();
    const IVyxGameState& game = Game();
    Json dict = Json::object();
    dict["chapter"] = passId;
    dict["start_type"] = saveData;
    dict["stage_id"] = stageId;
    dict["chapter_challenge"] = game.ChallengeTimes(passId);
    dict["chapter_state"] = game.PassedTimes(passId);
    dict["stamina_cost"] = staminaCost;
    dict["stamina_count"] = game.ItemCount(kEnergy);
    dict["coin_count"] = game.ItemCount(kCoin);
    dict["gem_count"] = game.ItemCount(kGem);
    dict["game_session_id"] = GameSessionId(passId, *B().passStartTime);
    PutIfNotEmpty(dict, "current_equip_3", VyxLists::Weapons(equipData));
    SetTrace("pass_start", std::move(dict));
}

// Takes the session id from the parameter object instead of deriving it from the remembered pass
// start, so it also works for a pass that was not started in this run.
void VyxUtils::TracePassEnd(const VyxPassEndParam& param) {
    if (!vyxOpen) return;
    Json dict = Json::object();
    dict["chapter"] = param.chapter;
    dict["start_type"] = param.start_type;
    dict["stage_id"] = param.stage_id;
    dict["new_record"] = param.new_record;
    dict["stage_time"] = Float(param.stage_time);
    dict["stage_result"] = param.stage_result;
    dict["phase"] = param.phase;
    dict["boss_hp"] = param.boss_hp;
    dict["exp_num"] = param.exp_num;
    dict["chapter_challenge"] = Game().ChallengeTimes(param.chapter);
    dict["chapter_state"] = Game().PassedTimes(param.chapter);
    dict["recover_num"] = Float(param.recover_num);
    dict["hpmax_now"] = Float(param.hpmax_now);
    dict["hp_left"] = Float(param.hp_left);
    dict["result_pos"] = param.result_pos;
    dict["revive_times_1"] = param.revive_times;
    dict["game_session_id"] = param.game_session_id;
    PutIfNotEmpty(dict, "harm_num_2", HitList(param.harm_num));
    PutIfNotEmpty(dict, "equipment_stage_end_2", VyxLists::Weapons(param.equipment_stage_end));
    PutIfNotEmpty(dict, "damage_statistics_3", DamageList(param.damage_statistics));
    PutIfNotEmpty(dict, "stage_reward_2", VyxLists::Items(param.stage_reward, IdForm::Text, "count"));
    PutIfNotEmpty(dict, "skill_learnd_2", PickList(param.skill_learnd));
    SetTrace("pass_end", std::move(dict));
}

// Rebuilds a pass_end from the saved fight, and does nothing when there is none or loading is
// unfinished. Fields not set here, such as stage_time, new_record and boss_hp, are sent with their
// defaults.
void VyxUtils::KillApplicationPassEnd(const std::vector<ItemData>& reward) {
    if (!isLoadFinish) return;
    const std::optional<SavedFight> saved = Game().SavedFightSnapshot();
    if (!saved) return;
    VyxPassEndParam param;
    param.chapter = saved->passId;
    param.start_type = 2;
    param.stage_id = saved->stageId;
    param.stage_result = 3;
    param.phase = 1;
    param.equipment_stage_end = saved->weapons;
    param.exp_num = static_cast<int32_t>(saved->exp);
    param.harm_num = saved->roleHitData;
    param.recover_num = saved->recoverHP;
    param.hpmax_now = saved->hpMax;
    param.hp_left = saved->hp;
    param.damage_statistics = saved->weaponDamage;
    param.result_pos = 2;
    param.revive_times = saved->VyxRebornData;
    param.stage_reward = reward;
    // Uses the saved start time, the same input TracePassStart uses on resuming, so both events
    // get the same session id.
    param.game_session_id = GameSessionId(saved->passId, saved->startTime);
    param.skill_learnd = saved->buffVyxList;
    TracePassEnd(param);
}

// Sends the duration as a float through the Float helper, where boss_end sends a plain integer.
void VyxUtils::TracePhaseEnd(const VyxPassEndParam& param, const std::vector<VyxCountData>& monsterKillData,
                             const std::vector<VyxCountData>& itemData, int32_t stageResult, float duration) {
    if (!vyxOpen) return;
    Json dict = StageEndHead(param, stageResult);
    dict["duration"] = Float(duration);
    StageEndTail(dict, param, monsterKillData, itemData);
    SetTrace("phase_end", std::move(dict));
}

void VyxUtils::TraceBossEnd(const VyxPassEndParam& param, const std::vector<VyxCountData>& monsterKillData,
                            const std::vector<VyxCountData>& itemData, int32_t stageResult, int32_t duration) {
    if (!vyxOpen) return;
    Json dict = StageEndHead(param, stageResult);
    dict["duration"] = duration;
    StageEndTail(dict, param, monsterKillData, itemData);
    SetTrace("boss_end", std::move(dict));
}

// The session id comes from the game state here, not from GameSessionId, and the single pick is
// wrapped in a one-element list.
void VyxUtils::TraceSkillPick(int32_t passId, int32_t stageId, int32_t skill_source, int32_t skill_pick_time,
                              const VyxRougeBuffList& data) {
    if (!vyxOpen) return;
    Json dict = Json::object();
    dict["pass"] = passId;
    dict["stage_id"] = stageId;
    dict["chapter_challenge"] = Game().ChallengeTimes(passId);
    dict["chapter_state"] = Game().PassedTimes(passId);
    dict["skill_source"] = skill_source;
    dict["skill_pick_time"] = skill_pick_time;
    dict["game_session_id"] = Game().FightSessionId();
    dict["rouge_skill_learnd_2"] = PickList({data});
    SetTrace("rouge_skill_pick", std::move(dict));
}

void VyxUtils::TraceItemPickUp(int32_t passId, int32_t stageId, int32_t itemid) {
    if (!vyxOpen) return;
    Json dict = Json::object();
    dict["pass_id"] = passId;
    dict["stage_id"] = stageId;
    dict["battle_record"] = Game().ChallengeTimes(passId);
    dict["battle_passed"] = Game().PassedTimes(passId);
    dict["itemid"] = itemid;
    // Without a remembered pass start the id ends in "_0".
    dict["game_session_id"] = GameSessionId(passId, B().passStartTime.value_or(0));
    SetTrace("item_pickup", std::move(dict));
}

void VyxUtils::TraceGuide(int32_t guideId, int32_t guideState) {
    if (!vyxOpen) return;
    Json dict = Json::object();
    dict["guide_id"] = guideId;
    dict["guide_state"] = guideState;
    // Outside a fight the key is still sent, with an empty text. Inside one, the pass id comes
    // from the game state and the start from the last TracePassStart.
    dict["game_session_id"] =
        Game().InFight() ? GameSessionId(Game().FightPassId(), B().passStartTime.value_or(0)) : std::string();
    SetTrace("guide", std::move(dict));
}

} // namespace Plovy::Analytics

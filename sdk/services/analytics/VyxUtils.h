/*
 * Declares the event builder with the codes and parameter records its callers use. The class is
 * all static: three public flags decide which events go out, and the remaining state is reached
 * through accessors. Callers set the game state and the flags first, then call the Trace method
 * for what happened, and that call passes its dictionary to SetTrace.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sdk/core/json/JsonRecord.h"
#include "sdk/services/analytics/IVyxGameState.h"

namespace Plovy::Analytics {

// The numeric value is what log_in sends as log_step, so LoadData goes out as 10. Changing a
// number changes the meaning of the reported data.
enum class LoginStep : int32_t { AppStart = 0, LoginAccount = 1, LoadData = 10, LoadScene = 20, OpenMainForm = 30 };
enum class WatchAdsStep : int32_t { ButtonShow = 0, Click = 1, Play = 2, Reward = 3, Cancel = 4, Failed = 99 };
enum class MissionRewardType : int32_t {
    DailyTask = 1, DailyBox = 2, WeeklyTask = 3, WeeklyBox = 4, Achievement = 5, SevenDayTask = 6
};
// Each value is written out, so a new name can be inserted without shifting the others.
enum class ItemGetSource : int32_t {
    None = 0, PassFinish = 1, DailyTaskBox = 2, WeeklyTaskBox = 3, Achievement = 4, IdleReward = 5, Shop = 6,
    EmailBox = 7, BuyEnergy = 8, OpenSkillForm = 9, OnlineReward = 10, LevelUpReward = 11,
    LoginSevenDayActivity = 12, SevenDayTaskReward = 13, ChestGet = 14, FastIdleReward = 15
};
enum class ItemCostPath : int32_t {
    FightRevive = 1, Shop = 2, TalentUpLevel = 3, EquipUpLevel = 4, QuickCost = 5, BuyEnergy = 6, PlayGame = 7
};

// Kills per monster id or pickups per item id of a stage.
struct VyxCountData {
    // Sent as text, while the count stays a number.
    int32_t id = 0;
    int32_t count = 0;
};

// What the caller of the pass-end, phase-end and boss-end events fills.
struct VyxPassEndParam {
    // The pass id: pass_end sends it as "chapter", phase_end and boss_end as "pass_id". It is also
    // the key for the challenge and passed counts.
    int32_t chapter = 0;
    // Defaults to 1. KillApplicationPassEnd sets 2, the value TracePassStart treats as resumed.
    int32_t start_type = 1;
    int32_t stage_id = 0;
    int32_t new_record = 0;
    // Read by pass_end only. The phase and boss events take their duration as a separate argument.
    float stage_time = 0.0f;
    // Also read by pass_end only, since the other two events receive their result as an argument.
    int32_t stage_result = 0;
    int32_t phase = 1;
    int32_t boss_hp = 0;
    std::vector<WeaponItemData> equipment_stage_end;
    int32_t exp_num = 0;
    // Like the other lists here, it is left out of the event when empty.
    std::vector<VyxRoleHitData> harm_num;
    float recover_num = 0.0f;
    float hpmax_now = 0.0f;
    float hp_left = 0.0f;
    std::vector<VyxWeaponDamage> damage_statistics;
    // Defaults to 1, and KillApplicationPassEnd sets 2.
    int32_t result_pos = 1;
    // A text, not a count, and sent unchanged as "revive_times_1".
    std::string revive_times;
    std::vector<ItemData> stage_reward;
    // The end events send this as it is and do not compute it, so the caller fills it, normally
    // with GameSessionId from the same pass id and start time as pass_start.
    std::string game_session_id;
    std::vector<VyxRougeBuffList> skill_learnd;
};

// The game's analytics events: each operation builds its properties from its arguments and the game's
// state, adds the common user properties and tracks the event through the wrapper. Main thread only.
class VyxUtils {
public:
    // The game's state as the events read it; none reads as "nothing there".
    static void SetGameState(const IVyxGameState* state);
    // The reference points either at the object given to SetGameState or at a built-in empty
    // state, so do not keep it across a change of state.
    static const IVyxGameState& GameState();
    // Whole days from the player's registration to now, plus 1.
    static int64_t RegisterDays();
    // Back to the state of a new run.
    static void Reset();

    // Checked by the Trace methods and not by SetTrace, so a direct SetTrace call goes out even
    // when this is false.
    static inline bool vyxOpen = true;
    // While false, app_start, app_end and KillApplicationPassEnd do nothing, and the common
    // properties lack max_stage_2.
    static inline bool isLoadFinish = false;
    // Stops log_in events only. Nothing in the builder sets it to true, so the login flow has to.
    static inline bool isLoginStepFinish = false;
    // The start of the current pass (milliseconds since 0001-01-01 UTC).
    static std::optional<int64_t> passStartTime();
    // Refers to the live state: the text changes with the next event, so copy it to keep it.
    static const std::string& lastEventName();

    static Json GetUserProp();
    // Takes the dictionary by value, so callers can move theirs in. Keys that GetUserProp also
    // produces are overwritten.
    static void SetTrace(const std::string& traceId, Json dict);
    // "{device id}_{pass id}_{start ticks}".
    static std::string GameSessionId(int32_t passId, int64_t startTime);

    static void TraceLoginStep(LoginStep loginStep);
    // Call it after isLoadFinish is set, as an earlier call is dropped and not queued.
    static void TraceAppStart();
    static void TraceAppEnd();
    // `saveData` is the start type (2: resumed from `data`, whose start time is taken).
    static void TracePassStart(int32_t passId, int32_t stageId, int32_t staminaCost, int32_t saveData,
                               const std::vector<WeaponItemData>& equipData, const std::optional<SavedFight>& data);
    // Needs no earlier TracePassStart, because everything specific to the pass is in `param`.
    static void TracePassEnd(const VyxPassEndParam& param);
    // `reward` becomes the stage reward. The rest comes from the game's saved fight.
    static void KillApplicationPassEnd(const std::vector<ItemData>& reward);
    static void TracePhaseEnd(const VyxPassEndParam& param, const std::vector<VyxCountData>& monsterKillData,
                              const std::vector<VyxCountData>& itemData, int32_t stageResult, float duration);
    static void TraceBossEnd(const VyxPassEndParam& param, const std::vector<VyxCountData>& monsterKillData,
                             const std::vector<VyxCountData>& itemData, int32_t stageResult, int32_t duration);
    static void TraceSkillPick(int32_t passId, int32_t stageId, int32_t skill_source, int32_t skill_pick_time,
                               const VyxRougeBuffList& data);
    // Relies on the start time remembered by TracePassStart for its session id.
    static void TraceItemPickUp(int32_t passId, int32_t stageId, int32_t itemid);
    static void TraceGuide(int32_t guideId, int32_t guideState);

    static void TraceAds(int32_t pos, WatchAdsStep step, int32_t errorcode, int32_t ad_stage, const std::string& ad_reward);
    static void TraceTalent(int32_t talent_id, int32_t result, const std::string& error_code, int32_t talent_level,
                            const std::vector<ItemData>& talent_cost);
    static void TraceEquipUpLevel(int32_t equipment_id, int32_t result, const std::string& error_code,
                                  int32_t equip_level, const std::vector<ItemData>& levelup_cost);
    static void TraceMissionReward(MissionRewardType type, int32_t id, const std::vector<ItemData>& reward);
    static void TraceOnLineReword(int32_t id, const std::vector<ItemData>& reward);
    static void TraceIdleReward(int32_t reward_type, int32_t cost, int32_t result, const std::string& error_code,
                                int32_t offline_time, const std::vector<ItemData>& reward);
    static void TraceBuyEnergy(int32_t purchase_type, const std::string& purchase_cost, int32_t result,
                               const std::string& error_code, int32_t stamina_get, int32_t times_left);
    static void TraceItemAdd(int32_t item_id, int32_t item_num, ItemGetSource source, int32_t pau_value);
    static void TraceItemCost(int32_t item_id, int32_t item_num, ItemCostPath source);
    static void TraceEquipSelect(const std::vector<WeaponItemData>& removed,
                                 const std::optional<std::vector<WeaponItemData>>& added);
    // An absent optional list is distinct from a present but empty one.
    static void TraceShopPurchse(int32_t shopslot, int32_t shopitem, int32_t result, int32_t fail_reason, int32_t isAds,
                                 const std::optional<std::vector<ItemData>>& reward,
                                 const std::optional<std::vector<ItemData>>& cost);
    static void TraceShopGacha(int32_t gachaId, int32_t ads, const std::optional<std::vector<ItemData>>& reward,
                               const std::optional<std::vector<ItemData>>& cost);
    static void TraceLoginReward(int32_t index, const std::optional<std::vector<ItemData>>& reward);
    static void TraceTaskReward(int32_t index, const std::optional<std::vector<ItemData>>& reward);
    static void TracePlayerLevelUp(int32_t expSource, const std::optional<std::vector<ItemData>>& reward);
    static void TracePlayerReceiveMail(const std::string& mailId, const std::optional<std::vector<ItemData>>& reward);
};

} // namespace Plovy::Analytics

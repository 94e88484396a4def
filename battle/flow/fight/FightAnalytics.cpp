/*
 * Measures the frame rate and reports how a fight ended. UpdateTick counts frames, StartPassClock
 * stamps the start of a pass, and VyxEndParam gathers the hero's figures and the damage per skill
 * into one record. The normal and boss reports both send that record with the kill and pickup
 * counts, and differ in the clock they use.
 */
#include <cmath>
#include <cstdint>
#include <exception>
#include <map>
#include <vector>

#include <fmt/format.h>

#include "battle/entities/data/BaseRoleData.h"
#include "battle/entities/roles/RoleEntity.h"
#include "battle/flow/fight/FightGameController.h"
#include "platform/engine/Clock.h"
#include "sdk/services/analytics/VyxAnalytics.h"
#include "sdk/services/analytics/VyxUtils.h"

namespace Kestrune {

namespace {

using Plovy::Analytics::VyxCountData;

// Milliseconds from 0001-01-01 to 1970-01-01, and 100 ns ticks per millisecond.
constexpr int64_t kUnixEpochMs = 62135596800000;
constexpr int64_t kTicksPerMs = 10000;

std::vector<VyxCountData> Counts(const std::map<int, int>& counts) {
    std::vector<VyxCountData> out;
    out.reserve(counts.size());
    for (const auto& [id, count] : counts) out.push_back({id, count});
    return out;
}

} // namespace

void FightGameController::UpdateTick() {
    ++mFrameCount;
    const int64_t now = Engine::WallClock::Current().LocalMilliseconds();
    // The first call only opens the measuring window.
    if (mLastFrameTime == 0) mLastFrameTime = now;
    if (now - mLastFrameTime < 1000) return;
    // Frames divided by the window's real length, which may exceed a second: 90 frames in 1500 ms
    // give 60.
    const auto fps = static_cast<int64_t>(static_cast<float>(mFrameCount) / (static_cast<float>(now - mLastFrameTime) / 1000.0f));
    mLastFps = fps;
    mFrameCount = 0;
    // m_AvFps holds the lowest non-zero rate, not a mean. It starts at 60 with each pass, so
    // higher rates never show.
    if (fps != 0 && fps < m_AvFps) m_AvFps = fps;
    mLastFrameTime = now;
}

void FightGameController::StartPassClock() {
    passStartTicks = (Engine::WallClock::Current().UtcMilliseconds() + kUnixEpochMs) * kTicksPerMs;
}

Plovy::Analytics::VyxPassEndParam FightGameController::VyxEndParam() const {
    Plovy::Analytics::VyxPassEndParam param;
    param.chapter = passId_;
    param.stage_id = stageId_;
    // Without a hero the hit and health fields keep their defaults, and the rest is still filled
    // in.
    if (const RoleEntity* hero = Hero()) {
        for (const VyxRoleHitData& hit : hero->RoleHitData())
            param.harm_num.push_back({hit.hitType, hit.damageTime, hit.damageNum});
        if (const BaseRoleData* data = hero->RoleData()) {
            param.recover_num = data->recoveHp;
            param.hpmax_now = data->MaxHp();
            param.hp_left = data->CurrentHp();
        }
    }
    for (const auto& [skillId, damage] : weaponDamageData) param.damage_statistics.push_back({skillId, damage});
    // The start ticks tell apart two runs of the same pass on one device.
    param.game_session_id = fmt::format("{0}_{1}_{2}", Plovy::Analytics::VyxAnalytics::GetDeviceId(), passId_, passStartTicks);
    return param;
}

void FightGameController::VyxNormalEnd(int stageResult) {
    Plovy::Analytics::VyxUtils::TracePhaseEnd(VyxEndParam(), Counts(monstKillData), Counts(pickableData), stageResult,
                                              std::ceil(normalTime));
}

void FightGameController::VyxBossEnd(int stageResult) {
    Plovy::Analytics::VyxUtils::TraceBossEnd(VyxEndParam(), Counts(monstKillData), Counts(pickableData), stageResult,
                                             static_cast<int32_t>(std::ceil(bossTime)));
}

void FightGameController::TraceVyxWaveFaildEnd(int exitType) {
    // Exit type 1 reports result 2, any other type 0. Outside the normal and boss states nothing
    // is sent.
    const int result = exitType == 1 ? 2 : 0;
    if (state_ == FightState::PlayingNormal) VyxNormalEnd(result);
    if (state_ == FightState::PlayingBoss) VyxBossEnd(result);
}

} // namespace Kestrune

/*
 * Controls which clock a run reads and reports the meta-game's state at its end. Install wraps the
 * device clock, or one started at a given date, in a TrustedWallClock and returns a scope that
 * restores the earlier clock when destroyed. MetaSummary reads the live game objects, so it has to
 * be called before they are torn down.
 */
#include "program/MetaSummary.h"

#include <memory>
#include <stdexcept>

#include "app/Game.h"
#include "data/modules/DataModuleManager.h"
#include "data/modules/InventoryDataModule.h"
#include "data/save/DateTime.h"
#include "data/save/SaveDataComponent.h"
#include "data/save/records/PassAfkData.h"
#include "data/save/records/PlayerItemData.h"
#include "meta/controllers/MetaGame.h"
#include "meta/controllers/clock/ClientTime.h"
#include "meta/controllers/clock/TrustedWallClock.h"
#include "meta/controllers/mail/EmailBoxCtrl.h"
#include "meta/controllers/reddot/RedDotType.h"
#include "meta/controllers/unlocks/ModuleMgr.h"
#include "platform/engine/Clock.h"

namespace Program {

std::unique_ptr<DeviceClockScope> DeviceClockScope::Install(const std::string& startText, std::string* error) {
    std::shared_ptr<Engine::WallClock> previous = Engine::WallClock::CurrentShared();
    std::shared_ptr<Engine::WallClock> device = previous;
    // Without a start text, the clock installed at this moment is itself the device clock that
    // gets wrapped.
    if (!startText.empty()) {
        Kestrune::DateTime start;
        try {
            start = Kestrune::DateTime::Parse(startText);
        } catch (const std::invalid_argument&) {
            // Nothing has been installed yet at this point, so a bad date leaves the current clock
            // as it was.
            if (error) *error = "the clock start '" + startText + "' is not a date like 2026-12-27T10:00:00+01:00";
            return nullptr;
        }
        // A start given as local time keeps its UTC offset beside the UTC instant; for the other
        // kinds the offset is 0. For 10:00 at +01:00 the clock starts at 09:00 UTC with an offset
        // of 3600 seconds.
        const int offset = start.kind == Kestrune::DateTimeKind::Local ? start.offsetSeconds : 0;
        const int64_t utcMs =
            (start.ToUtc().ticks - Kestrune::DateTime::kUnixEpochTicks) / Kestrune::DateTime::kTicksPerMillisecond;
        device = std::make_shared<Kestrune::StartedWallClock>(utcMs, offset);
    }
    Engine::WallClock::Install(std::make_shared<Kestrune::TrustedWallClock>(device));
    // The constructor is private, which rules out make_unique here.
    return std::unique_ptr<DeviceClockScope>(new DeviceClockScope(std::move(previous)));
}

// Scopes that overlap must end in reverse order, or an older clock is put back too early.
DeviceClockScope::~DeviceClockScope() { Engine::WallClock::Install(previous_); }

nlohmann::ordered_json MetaSummary() {
    using namespace Kestrune;
    auto* bag = Game::DataModule ? Game::DataModule->GetDataModule<InventoryDataModule>() : nullptr;
    // Becomes a JSON null, which callers can tell apart from an object with zero counts.
    if (!bag) return nullptr;
    nlohmann::ordered_json meta = {{"energy", bag->GetItemCount(ItemIds::Energy)},
                                   {"coins", bag->GetItemCount(ItemIds::Coins)},
                                   {"gems", bag->GetItemCount(ItemIds::Gems)},
                                   {"unlocked", ModuleMgr::Instance().UnlockedIds()},
                                   {"mailBox", EmailBoxCtrl::Instance().emailList().size()}};
    if (MetaGame* game = MetaGame::Current()) {
        meta["questsClaimable"] = game->quests().ClaimableCount();
        nlohmann::ordered_json redDots = nlohmann::ordered_json::object();
        for (const auto& [type, lit] : game->redDots().RootStates()) redDots[std::string(RedDotTypeName(type))] = lit;
        meta["redDots"] = std::move(redDots);
    }
    const auto* idle = Game::SaveData ? Game::SaveData->GetData<PassIdleRwdData>() : nullptr;
    // The key is left out while the module is locked, so a missing value does not mean zero
    // seconds.
    if (idle && ModuleMgr::Instance().IsUnLock(static_cast<int>(ModuleName::IdleReward)))
        meta["idleRewardSeconds"] = idle->GetLastTimeSpan();
    if (ClientTime::HaveInstance()) {
        ClientTime& clock = *ClientTime::Instance();
        meta["dailyResets"] = clock.dailyResets();
        meta["weeklyResets"] = clock.weeklyResets();
        meta["energyLeftTime"] = clock.GetEnergyLeftTime();
    }
    return meta;
}

} // namespace Program

/*
 * Connects the analytics wrapper to the running game. Start configures the wrapper on the platform
 * SDK and registers a single shared object, through which the wrapper reads game state. Those
 * reads go to the save data, the bag, the account and the registered callbacks at the moment of
 * the call, and a missing source reads as zero, empty or false, so events can be traced before the
 * data exists. Focus and quit calls are passed on from outside, and Reset drops the callbacks and
 * resets the wrapper.
 */
#include "app/sdk/GameAnalytics.h"

#include "app/Game.h"
#include "app/procedures/ProLaunch.h"
#include "app/sdk/SdkHost.h"
#include "data/modules/DataModuleManager.h"
#include "data/modules/InventoryDataModule.h"
#include "data/save/DateTime.h"
#include "data/save/SaveDataComponent.h"
#include "data/save/records/PassSaveData.h"
#include "data/save/records/PlayerData.h"
#include "platform/engine/Time.h"
#include "platform/services/AnalyticsSdk.h"
#include "sdk/core/platform/SdkPlatform.h"
#include "sdk/services/account/PlovyAccount.h"
#include "sdk/services/analytics/VyxAnalytics.h"
#include "sdk/services/analytics/VyxUtils.h"

namespace Kestrune {

namespace {

using Plovy::Analytics::VyxAnalytics;
using Plovy::Analytics::VyxUtils;

GameAnalytics::MetaReads& Reads() {
    static GameAnalytics::MetaReads reads;
    return reads;
}

// Its address is handed to VyxUtils, so the object has to be static and outlive the call to Start.
GameAnalytics& Instance() {
    static GameAnalytics state;
    return state;
}

bool& Running() {
    static bool running = false;
    return running;
}

const PassSaveData* Passes() { return Game::SaveData ? Game::SaveData->GetData<PassSaveData>() : nullptr; }
const PlayerData* Player() { return Game::SaveData ? Game::SaveData->GetData<PlayerData>() : nullptr; }

const InventoryDataModule* Bag() {
    return Game::DataModule ? Game::DataModule->GetDataModule<InventoryDataModule>() : nullptr;
}

} // namespace

void GameAnalytics::SetMetaReads(MetaReads reads) { Reads() = std::move(reads); }

void GameAnalytics::Start(uint64_t seed) {
    Platform::AnalyticsSdk* sdk = Game::platformServices().analytics;
    if (!sdk) return;
    if (SdkHost::installed()) sdk->WriteTo(Plovy::Platform::SdkPlatform::Data().PersistentDataPath() / "analytics.jsonl");
    sdk->SetDeviceId(Plovy::Platform::SdkPlatform::Device().Describe().deviceId);
    sdk->SetClock([] { return Engine::Time::realtimeSinceStartup(); });
    Plovy::Analytics::VyxAnalyticsSettings settings;
    settings.androidAppId = Game::platformServices().analyticsAppId;
    settings.serverUrl = Game::platformServices().analyticsServer;
    // The wrapper's log lines would repeat every event in the game log.
    settings.enableLog = false;
    // Each install draws its own event ids and A/B groups, the same way on every run of that install.
    uint64_t installSeed = 1469598103934665603ull;
    // Each byte is folded in by an xor and a multiplication, so the order of characters counts:
    // "ab" and "ba" generally lead to different seeds. Unsigned overflow wraps, which is well
    // defined.
    for (unsigned char c : Plovy::Platform::SdkPlatform::Device().Describe().deviceId) installSeed = (installSeed ^ c) * 1099511628211ull;
    VyxAnalytics::Configure(sdk, settings, seed ^ installSeed);
    // The game state is registered before Init, so that it is there for whatever is traced from
    // then on, starting with the AppStart step.
    VyxUtils::SetGameState(&Instance());
    VyxAnalytics::Init(settings.androidAppId);
    VyxUtils::TraceLoginStep(Plovy::Analytics::LoginStep::AppStart);
}

void GameAnalytics::OnFocus(bool focused) {
    VyxAnalytics::OnApplicationFocus(focused);
    if (focused && !Running()) {
        Running() = true;
        VyxUtils::TraceAppStart();
        return;
    }
    Running() = false;
    VyxUtils::TraceAppEnd();
}

void GameAnalytics::OnQuit() {
    // Start may have returned early for lack of an SDK; then there is nothing to end.
    if (!VyxAnalytics::initialized()) return;
    OnFocus(false);
    VyxAnalytics::OnApplicationQuit();
}

size_t GameAnalytics::EventsTracked() {
    const Platform::AnalyticsSdk* sdk = Game::platformServices().analytics;
    return sdk ? sdk->trackedEvents() : 0;
}

void GameAnalytics::Reset() {
    Reads() = MetaReads();
    Running() = false;
    VyxUtils::Reset();
    VyxAnalytics::Reset();
}

bool GameAnalytics::HasPassRecord() const { return Passes() != nullptr; }
int32_t GameAnalytics::PassMaxStageId() const { return Passes() ? Passes()->GetPassMaxStageId() : 0; }
int32_t GameAnalytics::ChallengeTimes(int32_t passId) const {
    return Passes() ? Passes()->GetChallegePassTime(passId) : 0;
}
int32_t GameAnalytics::PassedTimes(int32_t passId) const { return Passes() ? Passes()->GetPassedPassTime(passId) : 0; }

// An unset std::function throws when called, so it is tested first and an empty list stands in for
// it.
std::vector<Plovy::Analytics::WeaponItemData> GameAnalytics::EquippedWeapons() const {
    return Reads().equippedWeapons ? Reads().equippedWeapons() : std::vector<Plovy::Analytics::WeaponItemData>{};
}
int32_t GameAnalytics::WeaponTotalLevel() const { return Reads().weaponTotalLevel ? Reads().weaponTotalLevel() : 0; }

bool GameAnalytics::HasBag() const { return Bag() != nullptr; }
// HasBag lets the caller tell an absent bag from one holding none of the item; both read 0 here.
int32_t GameAnalytics::ItemCount(int32_t itemId) const { return Bag() ? Bag()->GetBag1ItemCount(itemId) : 0; }

bool GameAnalytics::HasPlayer() const { return Player() != nullptr; }
int32_t GameAnalytics::PlayerLevel() const { return Player() ? Player()->level : 0; }
int32_t GameAnalytics::RewardAdsWatched() const { return Player() ? Player()->hasRewardAdsTime : 0; }
int32_t GameAnalytics::LoginDays() const { return Player() ? Player()->loginDays : 0; }

int64_t GameAnalytics::RegistTime() const {
    // Converted to UTC first, so the device's time zone does not shift the value; the integer
    // division drops the part below one millisecond.
    return Player() ? Player()->registTime.ToUtc().ticks / DateTime::kTicksPerMillisecond : 0;
}

bool GameAnalytics::IsLoggedIn() const { return ProLaunch::isLogin; }
std::string GameAnalytics::UserId() const { return Plovy::Account::PlovyAccount::UserId().value_or(""); }

int64_t GameAnalytics::CurrentPlayTime() const { return Reads().currentPlayTime ? Reads().currentPlayTime() : 0; }
int32_t GameAnalytics::SevenDayTaskScore() const {
    return Reads().sevenDayTaskScore ? Reads().sevenDayTaskScore() : 0;
}

} // namespace Kestrune

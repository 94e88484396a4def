#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "sdk/services/analytics/IVyxGameState.h"

namespace Kestrune {

// The game as the analytics read it: the save records and the bag from the data layer, the login from the
// launch procedure, and what the meta-game controllers register once they run.
class GameAnalytics final : public Plovy::Analytics::IVyxGameState {
public:
    // Reads of the meta-game controllers; absent ones read as nothing.
    struct MetaReads {
        std::function<std::vector<Plovy::Analytics::WeaponItemData>()> equippedWeapons;
        std::function<int32_t()> weaponTotalLevel;
        std::function<int64_t()> currentPlayTime;
        std::function<int32_t()> sevenDayTaskScore;
    };
    static void SetMetaReads(MetaReads reads);

    // Starts the analytics wrapper on the platform's analytics SDK, recording its calls as JSON lines in the
    // data folder ("analytics.jsonl"), and traces the login step AppStart. The wrapper's draws are seeded by
    // `seed` and this install's device id.
    static void Start(uint64_t seed);
    // The application gained or lost focus.
    static void OnFocus(bool focused);
    // The application quits: focus is lost, then the wrapper's quit event.
    static void OnQuit();
    // Events tracked in this run.
    static size_t EventsTracked();
    static void Reset();

    bool HasPassRecord() const override;
    int32_t PassMaxStageId() const override;
    int32_t ChallengeTimes(int32_t passId) const override;
    int32_t PassedTimes(int32_t passId) const override;
    std::vector<Plovy::Analytics::WeaponItemData> EquippedWeapons() const override;
    int32_t WeaponTotalLevel() const override;
    bool HasBag() const override;
    int32_t ItemCount(int32_t itemId) const override;
    bool HasPlayer() const override;
    int32_t PlayerLevel() const override;
    int32_t RewardAdsWatched() const override;
    int32_t LoginDays() const override;
    int64_t RegistTime() const override;
    bool IsLoggedIn() const override;
    std::string UserId() const override;
    int64_t CurrentPlayTime() const override;
    int32_t SevenDayTaskScore() const override;
};

} // namespace Kestrune

/*
 * Stands in for the rewarded ad service by queueing the callback of each shown ad until a test
 * ends the oldest one with a chosen result.
 */
#pragma once

#include <functional>
#include <vector>

#include "meta/controllers/shop/AdvertisementUtils.h"

namespace Kestrune::Testing {

// Advertisements that wait until the test closes them.
struct FakeAds : RewardedAdService {
    bool Busy() const override { return !pending.empty(); }
    void Show(int adsSysId, std::function<void(bool)> closed) override {
        shown.push_back(adsSysId);
        pending.push_back(std::move(closed));
    }
    // Needs a pending ad. The callback leaves the queue before it runs, so it may call Show again.
    void Close(bool watched) {
        auto closed = std::move(pending.front());
        pending.erase(pending.begin());
        closed(watched);
    }
    std::vector<int> shown;
    std::vector<std::function<void(bool)>> pending;
};

} // namespace Kestrune::Testing

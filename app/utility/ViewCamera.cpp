/*
 * Answers requests for the main camera from a function-local cache that runs the installed lookup
 * once, on first use.
 */
#include "app/utility/ViewCamera.h"

#include <utility>

namespace Kestrune::Tools {

namespace {

struct MainCameraCache {
    MainCameraLookup lookup;
    IViewCamera* camera = nullptr;
    bool looked = false;
};

MainCameraCache& Cache() {
    static MainCameraCache cache;
    return cache;
}

} // namespace

IViewCamera* mainCamera() {
    MainCameraCache& cache = Cache();
    if (!cache.looked && cache.lookup) {
        cache.camera = cache.lookup();
        // Set even when the lookup returned null, so that null is kept until SetMainCameraLookup
        // resets the cache.
        cache.looked = true;
    }
    return cache.camera;
}

void SetMainCameraLookup(MainCameraLookup lookup) {
    Cache() = MainCameraCache{std::move(lookup), nullptr, false};
}

} // namespace Kestrune::Tools

#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace Kestrune::Testing {

// Runs `frame` until `done` holds or `limit` passed (a generous bound, never a timing assumption).
inline bool PumpUntil(const std::function<void()>& frame, const std::function<bool()>& done,
                      std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace Kestrune::Testing

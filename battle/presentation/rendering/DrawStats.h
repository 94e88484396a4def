#pragma once

#include <cstdint>

#include <nlohmann/json.hpp>

#include "platform/engine/render/RenderQueue.h"

namespace Kestrune {

// Draw counts over a run: the built frames' items, batches and instances, per frame on average and at most.
class DrawStats {
public:
    static void Sample(const Engine::Render::DrawCounts& frame);
    static void Reset();
    // {"frames", "items", "batches", "instances" (averages per frame), "max": {"items", "batches", "instances"}}
    static nlohmann::ordered_json Summary();
};

} // namespace Kestrune

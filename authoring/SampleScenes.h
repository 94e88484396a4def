#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Kestrune {

// A sample scene made of the test and art components, built into the running world.
class SampleScene {
public:
    virtual ~SampleScene() = default;
    // Once a frame, before the scene's objects update. A scripted run (no player) presses here what a player
    // would.
    virtual void Drive(int64_t /*frame*/) {}
    // What the scene did, for the run's summary.
    virtual nlohmann::ordered_json Summary() const = 0;
};

struct SampleSceneInfo {
    const char* name;
    const char* about;
    std::unique_ptr<SampleScene> (*build)(bool scripted);
};

// Every sample scene, in the order the help lists them.
std::span<const SampleSceneInfo> SampleScenes();
const SampleSceneInfo* FindSampleScene(std::string_view name);
// "name, name, ..." for messages.
std::string SampleSceneNames();

} // namespace Kestrune

#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "battle/presentation/rendering/MeshTextManager.h"
#include "platform/engine/Random.h"
#include "platform/engine/math/Vector3.h"

namespace Kestrune {

// Authoring tool beside the damage numbers: bakes the frame table from animated number templates, prints
// the glyph-sheet table for the shader and spawns test numbers (keys B and A).
class TestAnim2Config {
public:
    static constexpr int FramesPerTemplate = MeshTextManager::FramesPerAnimation;
    static constexpr float FrameTime = 0.033333335f;

    // One number animation: its clip's name and its pose at a time (root scale, text rise, face alpha).
    struct NumberTemplate {
        std::string clipName;
        std::function<MeshTextManager::Frame(float seconds)> pose;
    };

    MeshTextManager* TextManager = nullptr;
    std::vector<NumberTemplate> templates; // in MeshTextType order
    std::vector<MeshTextManager::Frame> anims;
    std::vector<int32_t> gapPoints{92, 154, 233, 311, 401, 418, 564, 641, 725, 808, 896, 979, 1021, 1117, 1239};
    float len = 1280.0f;
    int32_t testNum = 0;
    Engine::Vector3 testTrans;
    std::string textType = "default";

    explicit TestAnim2Config(uint64_t seed = 1) : random_(seed) {}

    // Poses every template at 30 frames a second and hands the frames to TextManager; false (nothing
    // handed over) when a template fails.
    bool Test();
    // The start and width of each glyph in texture coordinates, as shader source lines; also logged.
    std::string GenU() const;
    // Key B: one test number, then its colour logged packed as RGBA bytes. Returns the packed colour.
    uint32_t SpawnOne();
    // Key A: 100 random numbers around the test position.
    void SpawnHundred();

    static uint32_t PackColor(const Engine::Color& c);

private:
    Engine::Random random_;
};

} // namespace Kestrune

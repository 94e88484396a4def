/*
 * Bakes animated number poses into one flat frame table, prints glyph boundaries as shader text
 * and spawns sample numbers. Test rebuilds anims from templates and then hands it to TextManager,
 * which the two spawn methods also need; GenU works without it.
 */
#include "battle/presentation/rendering/TestAnim2Config.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include <fmt/format.h>

#include "platform/engine/Log.h"

namespace Kestrune {

bool TestAnim2Config::Test() {
    anims.clear();
    try {
        for (const NumberTemplate& t : templates) {
            Engine::Log::Info(t.clipName);
            // Frames of one template stay contiguous: frame i of template k lands at k *
            // FramesPerTemplate + i. Frame 3 is posed at about 0.1 s.
            for (int i = 0; i < FramesPerTemplate; ++i) anims.push_back(t.pose(static_cast<float>(i) * FrameTime));
        }
    } catch (const std::exception& e) {
        Engine::Log::ErrorF("number bake stopped: {}", e.what());
        return false;
    }
    return TextManager && TextManager->SetAnimFrames(anims);
}

std::string TestAnim2Config::GenU() const {
    std::string text;
    // N boundaries give N - 1 glyphs. The default 92 and 154 over 1280 give start 0.071875 and
    // width 0.0484375.
    for (size_t k = 0; k + 1 < gapPoints.size(); ++k)
        text += fmt::format("float2({},{}),\n", static_cast<float>(gapPoints[k]) / len,
                            static_cast<float>(gapPoints[k + 1] - gapPoints[k]) / len);
    Engine::Log::Info(text);
    return text;
}

uint32_t TestAnim2Config::PackColor(const Engine::Color& c) {
    // Without the clamp, a channel above 1 would spill into its neighbour's byte. Opaque red packs
    // to 0xFF0000FF.
    auto byte = [](float v) { return static_cast<uint32_t>(std::nearbyint(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return (byte(c.r) << 24) | (byte(c.g) << 16) | (byte(c.b) << 8) | byte(c.a);
}

uint32_t TestAnim2Config::SpawnOne() {
    if (!TextManager) return 0;
    TextManager->Add(testNum, testTrans, textType);
    const auto& colors = TextManager->textColors();
    // testNum doubles as the colour index, so a number without a colour is still spawned but
    // returns 0.
    if (testNum < 0 || static_cast<size_t>(testNum) >= colors.size()) return 0;
    const uint32_t packed = PackColor(colors[static_cast<size_t>(testNum)]);
    Engine::Log::Info(std::to_string(packed));
    return packed;
}

void TestAnim2Config::SpawnHundred() {
    if (!TextManager) return;
    for (int i = 0; i < 100; ++i) {
        const Engine::Vector3 at{testTrans.x + random_.Range(-10.0f, 10.0f), testTrans.y,
                                 testTrans.z + random_.Range(-10.0f, 10.0f)};
        TextManager->Add(random_.Range(1, 99999), at, textType);
    }
}

} // namespace Kestrune

/*
 * Checks that a shipped image decodes with its top row first, and that marks painted into wall
 * textures at run time reach the window. The display test steps a sample scene, reads the drawn
 * pixels back and counts them by the ratios between their colours, so the grey tint of the walls
 * does not matter much. Both tests change the process-wide resource root and image decoder; at the
 * end they put the old root back and install an empty decoder.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "app/ui/UIForms.h"
#include "authoring/SampleScenes.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/backend/sdl/SdlCanvasRenderer.h"
#include "platform/backend/sdl/SdlImageDecoder.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/resources/ImagePixels.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/runtime/Runtime.h"
#include "platform/engine/scene/World.h"

namespace Kestrune::Testing {
namespace {

// Pixels of the decal colour (1, 0.4, 0.2) on the walls' grey: red well above green, green well above blue.
// Nothing else in the sample has that hue (the shooter and the ground mark are red with green = blue).
int DecalColouredPixels(Backend::SdlCanvasRenderer& canvas) {
    int width = 0, height = 0;
    int count = 0;
    for (uint32_t argb : canvas.ReadPixels(width, height)) {
        const int r = static_cast<int>((argb >> 16) & 0xFF), g = static_cast<int>((argb >> 8) & 0xFF),
                  b = static_cast<int>(argb & 0xFF);
        // Integer ratios stand for r > 1.7g and g > 1.4b. The untinted decal colour (255, 102, 51)
        // passes with 2550 > 1734 and 1020 > 714. Stripe yellow (240, 200, 40) fails the first
        // ratio with 2400 against 3400, so the two counters do not mix.
        if (r > 60 && r * 10 > g * 17 && g * 10 > b * 14) ++count;
    }
    return count;
}

// Pixels of the north wall's yellow starting stripes under the wall's grey tint: red and green close, little blue.
int StripePixels(Backend::SdlCanvasRenderer& canvas) {
    int width = 0, height = 0;
    int count = 0;
    for (uint32_t argb : canvas.ReadPixels(width, height)) {
        const int r = static_cast<int>((argb >> 16) & 0xFF), g = static_cast<int>((argb >> 8) & 0xFF),
                  b = static_cast<int>(argb & 0xFF);
        // Requires g > 0.7r and b < 0.4g. Yellow (240, 200, 40) passes with 2000 > 1680 and 400 <
        // 800. The decal colour fails with 1020 against 1785, and the dark stripes are too dim in
        // red.
        if (r > 60 && g * 10 > r * 7 && b * 10 < g * 4) ++count;
    }
    return count;
}

// The shipped stripes run down and to the left from a yellow top-left corner: a decoder that kept the rows
// bottom up would start dark.
TEST(SdlImageDecoderTest, DecodesAnImageTopRowFirstAndRefusesOtherBytes) {
    const std::filesystem::path previous = Engine::Resources::Root();
    Engine::Resources::SetRoot(KESTRUNE_BUILT_RESOURCES);
    Backend::InstallSdlImageDecoder();
    const std::optional<Engine::ImagePixels> image = Engine::ImageDecoder::Load("Assets/Res/Image/Decal/HazardStripes.png");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 32);
    EXPECT_EQ(image->height, 32);
    auto pixel = [&](int x, int y) {
        // Rows follow each other with four bytes per pixel, so pixel (0, 31) starts at byte 31 *
        // 32 * 4 = 3968.
        const uint8_t* p = &image->rgba[(static_cast<size_t>(y) * 32 + static_cast<size_t>(x)) * 4];
        return std::vector<int>{p[0], p[1], p[2], p[3]};
    };
    EXPECT_EQ(pixel(0, 0), (std::vector<int>{240, 200, 40, 255}));
    EXPECT_EQ(pixel(4, 0), (std::vector<int>{40, 40, 48, 255}));
    EXPECT_EQ(pixel(0, 31), (std::vector<int>{40, 40, 48, 255}));
    // Bytes that are no image give an empty result.
    EXPECT_FALSE(Backend::DecodeImage("not an image"));
    Engine::ImageDecoder::Install({});
    Engine::Resources::SetRoot(previous);
}

TEST(DecalsDisplayTest, TheWindowShowsTheMarksPaintedIntoTheWallsTextures) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display: run under xvfb-run";
    const std::filesystem::path previousRoot = Engine::Resources::Root();
    Engine::Resources::SetRoot(KESTRUNE_BUILT_RESOURCES);
    Backend::InstallSdlImageDecoder();
    std::string error;
    auto window = Backend::SdlBackend::Open(540, 960, &error);
    ASSERT_TRUE(window) << error;
    Engine::Screen::SetSize(window->screenWidth(), window->screenHeight());
    Engine::Input::Reset();
    RegisterUIForms();
    {
        auto canvas = Backend::SdlCanvasRenderer::Install(*window);
        Engine::Runtime runtime(*window, {1.0f / 60.0f, 0});
        std::unique_ptr<SampleScene> scene = FindSampleScene("decals")->build(true);
        // The hook holds a reference to the scene pointer and uses it in every step, so no step
        // may run after the reset below.
        runtime.AddFrameHook([&scene](float, float) { scene->Drive(Engine::Time::frameCount()); });

        ASSERT_TRUE(runtime.Step());
        canvas->DrawFrame();
        // The baseline is taken after one step, so the comparison below measures just what the
        // next 30 steps, half a second of game time, add.
        const int before = DecalColouredPixels(*canvas);
        EXPECT_GT(StripePixels(*canvas), 50) << "the north wall shows its starting image";
        for (int i = 0; i < 30; ++i) ASSERT_TRUE(runtime.Step());
        canvas->DrawFrame();
        const int after = DecalColouredPixels(*canvas);

        EXPECT_GT(scene->Summary()["shooterDecals"].get<int>(), 10);
        EXPECT_GT(after, before + 50) << "the shooter's marks on the north wall are drawn from its decal texture";
        EXPECT_GT(StripePixels(*canvas), 50) << "and the stripes stay under the marks";
        // The scene and the world are emptied while the runtime and canvas still exist. Those two
        // go at the end of the scope, and the window goes last.
        scene.reset();
        Engine::World::Reset();
    }
    window.reset();
    Engine::ImageDecoder::Install({});
    Engine::Resources::SetRoot(previousRoot);
}

} // namespace
} // namespace Kestrune::Testing

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/ui/UIForms.h"
#include "authoring/SampleScenes.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/backend/sdl/SdlCanvasRenderer.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/input/Input.h"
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
        if (r > 60 && r * 10 > g * 17 && g * 10 > b * 14) ++count;
    }
    return count;
}

TEST(DecalsDisplayTest, TheWindowShowsTheMarksPaintedIntoTheWallsTextures) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display: run under xvfb-run";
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
        runtime.AddFrameHook([&scene](float, float) { scene->Drive(Engine::Time::frameCount()); });

        ASSERT_TRUE(runtime.Step());
        canvas->DrawFrame();
        const int before = DecalColouredPixels(*canvas);
        for (int i = 0; i < 30; ++i) ASSERT_TRUE(runtime.Step());
        canvas->DrawFrame();
        const int after = DecalColouredPixels(*canvas);

        EXPECT_GT(scene->Summary()["shooterDecals"].get<int>(), 10);
        EXPECT_GT(after, before + 50) << "the shooter's marks on the north wall are drawn from its decal texture";
        scene.reset();
        Engine::World::Reset();
    }
    window.reset();
}

} // namespace
} // namespace Kestrune::Testing

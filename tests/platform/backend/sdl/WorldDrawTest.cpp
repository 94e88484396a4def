/*
 * Draws one frame of a small scene into a real SDL window, reads the pixels back and checks the
 * colour at a few points. Two cameras look at separate parts of the same world: one fills the
 * window, the other draws into a named texture that a UI image then shows. The scene is built
 * first, then a frame is prepared, drawn and read, in that order. Without a display or a window
 * the test is skipped, not failed.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "platform/backend/sdl/SdlBackend.h"
#include "platform/backend/sdl/SdlCanvasRenderer.h"
#include "platform/backend/sdl/SdlWorldRenderer.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Mesh.h"
#include "platform/engine/render/RenderSystem.h"
#include "platform/engine/render/RenderTexture.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/ObjectTemplate.h"
#include "platform/engine/ui/Canvas.h"
#include "tests/app/ui/FormTestScene.h"

using namespace Engine;
using namespace Engine::Render;

namespace {

struct Rgb {
    int r, g, b;
};

// Reads one pixel from rows stored one after another and splits it into red, green and blue,
// dropping the top byte. With a width of 540, the point (270, 480) is index 480 * 540 + 270 =
// 259470. Nothing checks the bounds, so x and y must lie inside the picture.
Rgb At(const std::vector<uint32_t>& pixels, int width, int x, int y) {
    uint32_t p = pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF)};
}

} // namespace

// The world draws through its cameras under the UI, and a preview camera's texture shows in a RawImage.
TEST(WorldDraw, CamerasDrawTheWorldUnderTheCanvasAndIntoPreviews) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display: run under xvfb-run to draw the world";
    Kestrune::Testing::FormTestScene scene({});
    std::string error;
    auto window = Backend::SdlBackend::Open(540, 960, &error);
    if (!window) GTEST_SKIP() << "no window: " << error;
    Screen::SetSize(540, 960);
    {
        // The inner block ends the renderer's life before the window it was installed on is reset
        // below.
        auto canvas = Backend::SdlCanvasRenderer::Install(*window);
        GameObject* cam = GameObject::Create("Main Camera");
        cam->transform().setPosition({0, 0, -10});
        auto* main = cam->AddComponent<Camera>();
        main->backgroundColor = {0, 0, 0, 1};
        // A blue sprite in the middle of the screen.
        auto* sprite = GameObject::Create("sprite")->AddComponent<SpriteRenderer>();
        sprite->alignment = SpriteAlignment::Transform;
        sprite->pivot = {0.5f, 0.5f};
        sprite->size = {1, 1};
        sprite->color = {0, 0, 1, 1};

        // Far away, a preview: a red cube seen by a camera that draws into a texture.
        GameObject* stage = GameObject::Create("stage");
        stage->transform().setPosition({0, 0, 1000});
        stage->AddComponent<MeshFilter>()->mesh = Mesh::Primitive("Quad");
        auto* quad = stage->AddComponent<MeshRenderer>();
        quad->setSharedMaterial(Material::Create("Standard"));
        quad->sharedMaterial()->setColor({1, 0, 0, 1});
        GameObject* previewCam = GameObject::Create("Preview Camera");
        previewCam->transform().setPosition({0, 0, 998});
        auto* preview = previewCam->AddComponent<Camera>();
        // From z = 998 the quad at z = 1000 is 2 units ahead, inside this far plane of 5.
        preview->farClipPlane = 5;
        preview->backgroundColor = {0, 1, 0, 1};
        // The name links the two halves: the RawImage below asks for its render target by this
        // same text.
        preview->setTargetTexture(RenderTexture::Create(64, 64, 24, "PreviewTexture"));
        // The main camera stands at z = -10, so this range ends well before the stage at z = 1000.
        // Red in the main view would mean the clipping failed.
        main->farClipPlane = 100;

        GameObject* ui = GameObject::Create("Canvas");
        ui->AddComponent<UI::Canvas>();
        std::string why;
        ASSERT_TRUE(ObjectTemplate::Instantiate(
            nlohmann::json{{"name", "Preview"},
                           {"components",
                            {{{"type", "RectTransform"}, {"anchorMin", {0, 0}}, {"anchorMax", {0, 0}}, {"pivot", {0, 0}},
                              {"sizeDelta", {200, 200}}},
                             {{"type", "RawImage"}, {"renderTarget", "PreviewTexture"}}}}},
            &ui->transform(), &why))
            << why;

        scene.Frame();
        RenderSystem::BuildFrame(0.1f, 0.1f);
        window->PumpEvents();
        canvas->DrawFrame();
        int width = 0, height = 0;
        std::vector<uint32_t> pixels = canvas->ReadPixels(width, height);
        ASSERT_EQ(width, 540);
        Rgb middle = At(pixels, width, 270, 480);
        EXPECT_GT(middle.b, 200) << "the sprite shows through the main camera";
        EXPECT_LT(middle.r, 60);
        Rgb corner = At(pixels, width, 5, 5);
        EXPECT_LT(corner.r + corner.g + corner.b, 60) << "the main camera's background";
        // The RawImage at the bottom left shows the preview: its green background and the red quad in its middle.
        Rgb previewEdge = At(pixels, width, 5, 955);
        EXPECT_GT(previewEdge.g, 200);
        // The image is 200 by 200 from the bottom left corner, so its middle is x = 100 and y =
        // 960 - 100 = 860, with rows counted from the top.
        Rgb previewMiddle = At(pixels, width, 100, 860);
        EXPECT_GT(previewMiddle.r, 200);
        EXPECT_LT(previewMiddle.g, 60);
        EXPECT_GT(canvas->world().geometryCalls(), 1);
    }
    window.reset();
}

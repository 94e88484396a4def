#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "common/events/ToastEventArgs.h"
#include "app/ui/CommonForms.h"
#include "app/ui/UIExtension.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/backend/sdl/SdlCanvasRenderer.h"
#include "platform/engine/ui/UISystem.h"
#include "tests/app/ui/FormTestScene.h"

namespace fs = std::filesystem;
using namespace Kestrune;

// The window system's libraries keep allocations for the life of the process; this binary does not check
// for leaks (every other test binary does).
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

fs::path ResourceRoot() {
    const char* resources = std::getenv("KESTRUNE_RESOURCES");
    return resources ? fs::path(resources) : fs::path();
}

// Share of pixels in a rectangle (top-left origin) that are nearly white: drawn text.
double WhiteShare(const std::vector<uint32_t>& pixels, int width, int x0, int y0, int x1, int y1) {
    int white = 0, total = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x, ++total) {
            uint32_t p = pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
            if (((p >> 16) & 0xFF) > 200 && ((p >> 8) & 0xFF) > 200 && (p & 0xFF) > 200) ++white;
        }
    return total ? static_cast<double>(white) / total : 0.0;
}

} // namespace

TEST(FormScreenshot, ToastTipsAndConfirmAreDrawnWithRealText) {
    const char* display = std::getenv("DISPLAY");
    fs::path shipped = ResourceRoot() / "Assets/Res/UIForms";
    if (!display || !*display) GTEST_SKIP() << "no display: run under xvfb-run to take the form screenshot";
    if (!fs::exists(shipped / "MessegeTipForm.prefab")) GTEST_SKIP() << "the content has not been built";
    Testing::FormTestScene scene({{2, "CommonToast", "Toast"}, {4, "CommonTips", "Tips"}, {1041, "MessegeTipForm", "Dialog"}});
    for (const auto& entry : fs::directory_iterator(shipped))
        fs::copy_file(entry.path(), scene.root / "Assets/Res/UIForms" / entry.path().filename(), fs::copy_options::overwrite_existing);
    std::string error;
    auto window = Backend::SdlBackend::Open(540, 960, &error);
    ASSERT_TRUE(window) << "a display but no window: " << error;
    {
        auto canvas = Backend::SdlCanvasRenderer::Install(*window);
        UIExtension::OpenUIForm(*scene.ui, UIFormId::CommonToast);
        UIExtension::OpenUIForm(*scene.ui, UIFormId::CommonTips);
        MessegeTipData question;
        question.MessegeDesc = "Return to the main menu?";
        UIExtension::OpenUIForm(*scene.ui, UIFormId::MessegeTipForm, question);
        scene.Frames(3);
        scene.events->FireNow(this, ToastEventArgs::CreateMessage("Energy +5"));
        scene.Frames(3);
        window->PumpEvents();
        canvas->DrawFrame();
        int width = 0, height = 0;
        std::vector<uint32_t> pixels = canvas->ReadPixels(width, height);
        ASSERT_EQ(width, 540);
        ASSERT_FALSE(pixels.empty());
        fs::path shot = ResourceRoot().parent_path() / "form-screenshot.png";
        EXPECT_TRUE(canvas->SaveScreenshot(shot.string()));
        // The question in the middle of the dialog and the toast near the top show white glyphs.
        EXPECT_GT(WhiteShare(pixels, width, 120, 420, 420, 520), 0.02);
        EXPECT_GT(WhiteShare(pixels, width, 170, 40, 370, 110), 0.02);
        EXPECT_GT(canvas->geometryCalls(), 0);
        // Batches group by texture: far fewer calls than graphics.
        Engine::UI::DrawList list;
        Engine::UI::UISystem::BuildDrawList(list);
        EXPECT_LT(static_cast<int>(list.batches.size()), list.graphics + 1);
    }
    window.reset();
}

/*
 * Checks how sprite sheets are loaded from an image and an optional JSON file beside it. The
 * fixture points Resources at a temporary directory, and the tests write small files there before
 * calling Sprites::LoadSheet. Loaded sheets stay in a cache shared by the whole process, so the
 * fixture clears it before and after each test.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/resources/Resources.h"
#include "platform/engine/ui/Sprite.h"

using namespace Engine;
using namespace Engine::UI;

namespace {

struct SpriteSheetTest : ::testing::Test {
    // The process id keeps test processes that run at the same time out of each other's files.
    std::filesystem::path root = std::filesystem::temp_directory_path() / ("kestrune-sheets-" + std::to_string(::getpid()));
    void SetUp() override {
        std::filesystem::create_directories(root / "Assets/Res/Sprite");
        Resources::SetRoot(root);
        Sprites::ClearCache();
    }
    void TearDown() override {
        Sprites::ClearCache();
        std::filesystem::remove_all(root);
    }
    // A PNG header of the given size is all the loader reads.
    void Png(const std::string& path, uint32_t w, uint32_t h) {
        // The explicit length is needed because the literal holds zero bytes, at which a plain C
        // string would end: 8 signature bytes, 4 of chunk length and 4 of chunk type make 16.
        std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
        // PNG stores its sizes with the high byte first, so 256 is written as 00 00 01 00.
        for (uint32_t v : {w, h})
            for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<char>((v >> shift) & 0xFF));
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the loader opens it.
        std::ofstream(root / path, std::ios::binary) << bytes;
    }
    void Text(const std::string& path, const std::string& text) { std::ofstream(root / path) << text; }
};

} // namespace

TEST_F(SpriteSheetTest, FramesCarryTheirRectanglePivotPaddingAndScale) {
    Png("Assets/Res/Sprite/Slime.png", 256, 128);
    Text("Assets/Res/Sprite/Slime.png.json", R"({"pixelsPerUnit": 64, "sprites": [
        {"name": "Idle_S_0", "rect": [0, 0, 64, 64], "pivot": [0.5, 0.0], "padding": [2, 4, 0, 0]},
        {"name": "bad", "rect": [0, 0, 0, 64]},
        {"name": "Idle_S_1", "rect": [64, 0, 64, 64]}]})");
    const auto& frames = Sprites::LoadSheet("Assets/Res/Sprite/Slime.png");
    ASSERT_EQ(frames.size(), 2u); // the frame without a size is skipped
    const Sprite& first = *frames[0];
    EXPECT_EQ(first.name, "Idle_S_0");
    EXPECT_EQ(first.rect, (Rect{0, 0, 64, 64}));
    EXPECT_EQ(first.textureSize.x, 256.0f);
    // The JSON pivot is a fraction of the frame and the loaded one is in pixels: 0.5 * 64 = 32.
    EXPECT_EQ(first.pivot.x, 32.0f);
    EXPECT_EQ(first.pivot.y, 0.0f);
    EXPECT_EQ(first.padding.bottom, 4.0f);
    EXPECT_EQ(first.pixelsPerUnit, 64.0f);
    EXPECT_EQ(frames[1]->pivot.y, 32.0f); // centred by default
    EXPECT_EQ(first.texture, frames[1]->texture); // one texture, distinct sprites
    EXPECT_NE(first.instanceId, frames[1]->instanceId);
    EXPECT_EQ(&Sprites::LoadSheet("Assets/Res/Sprite/Slime.png"), &frames); // cached
}

TEST_F(SpriteSheetTest, AnImageWithoutASheetIsOneWholeFrame) {
    Png("Assets/Res/Sprite/Rock.png", 40, 30);
    const auto& frames = Sprites::LoadSheet("Assets/Res/Sprite/Rock.png");
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0]->name, "Rock");
    EXPECT_EQ(frames[0]->rect, (Rect{0, 0, 40, 30}));
    EXPECT_EQ(frames[0]->pivot.x, 20.0f);
    // Missing art is a placeholder frame of the placeholder's size.
    const auto& missing = Sprites::LoadSheet("Assets/Res/Sprite/Missing.png");
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_TRUE(missing[0]->placeholder);
    EXPECT_EQ(missing[0]->rect.width, 64.0f);
}

/*
 * Loads sprites from a temporary asset folder into an image and checks what arrives, when, and
 * what a failure leaves behind. Load only starts the work; the image and the action change when
 * NextFrame updates the resource component. The fixture swaps the resource root, the log sink and
 * the framework components, all of them global, and puts them back or clears them in TearDown.
 */
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "app/utility/SpriteLoading.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/World.h"
#include "platform/engine/ui/Image.h"
#include "platform/framework/core/FrameworkEntry.h"
#include "platform/framework/resource/ResourceComponent.h"

using namespace Kestrune;
namespace fs = std::filesystem;

namespace {

struct SpriteLoadingTest : ::testing::Test {
    // The process id keeps test processes running side by side out of each other's folder.
    fs::path root = fs::path(testing::TempDir()) / ("sprite_loading-" + std::to_string(::getpid()));
    // Read while the fixture is built, before SetUp changes the root, so TearDown can restore it.
    fs::path previousRoot = Engine::Resources::Root();
    Framework::ResourceComponent* resources = nullptr;
    std::vector<std::string> errors;
    Engine::UI::Image* image = nullptr;
    int actions = 0;

    void SetUp() override {
        fs::remove_all(root);
        fs::create_directories(root / "Assets/Res/Image");
        // A PNG header of a 32x16 image is all the sprite loader reads.
        std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x20\0\0\0\x10\x08\x06\0\0\0", 29);
        // The explicit length of 29 keeps the zero bytes, which would otherwise end the string. It
        // covers the 8-byte signature, length, chunk name and 13 bytes of header data; sizes are
        // big-endian, so 00 00 00 20 is 32.
        std::ofstream(root / "Assets/Res/Image/Coin.png", std::ios::binary) << png;
        std::ofstream(root / "Assets/Res/Image/Note.txt") << "not an image";
        Engine::Resources::SetRoot(root);
        // Sprites cached by an earlier test must not answer for the files written here.
        Engine::UI::Sprites::ClearCache();
        Engine::Time::Reset();
        Engine::Log::SetSink([this](Engine::LogLevel level, std::string_view line) {
            if (level == Engine::LogLevel::Error) errors.emplace_back(line);
        });
        // The framework owns the component; this pointer is only borrowed and ends with Shutdown.
        resources = Framework::FrameworkEntry::Add(std::make_unique<Framework::ResourceComponent>());
        image = Engine::GameObject::Create("Icon")->AddComponent<Engine::UI::Image>();
    }
    void TearDown() override {
        Framework::FrameworkEntry::Shutdown();
        Engine::Log::SetSink({});
        Engine::World::Reset();
        Engine::UI::Sprites::ClearCache();
        Engine::Resources::SetRoot(previousRoot);
        fs::remove_all(root);
    }
    void Load(const std::string& path, bool nativeSize = true) {
        // The action counts the loads that ran to their end.
        Tools::LoadImageSprite(image, path, nativeSize, [this] { ++actions; });
    }
    void NextFrame() {
        // The clock moves first, so the update already sees the new frame.
        Engine::Time::BeginFrame(0.02f);
        resources->Update(0.02f, 0.02f);
    }
};

TEST_F(SpriteLoadingTest, TheImageShowsTheSpriteLaterAndTheActionRuns) {
    Load("Assets/Res/Image/Coin.png");
    EXPECT_EQ(image->sprite(), nullptr) << "the load returns at once";
    NextFrame();
    ASSERT_NE(image->sprite(), nullptr);
    EXPECT_FLOAT_EQ(image->sprite()->width, 32.0f);
    EXPECT_EQ(actions, 1);

    Load("Assets/Res/Image/Note.txt");
    NextFrame();
    // The coin from the first load is replaced by no sprite, and the action still runs.
    EXPECT_EQ(image->sprite(), nullptr) << "an asset of another kind shows no sprite";
    EXPECT_EQ(actions, 2);
}

TEST_F(SpriteLoadingTest, FailuresAndDestroyedImagesChangeNothing) {
    Load("Assets/Res/Image/Gone.png");
    NextFrame();
    ASSERT_EQ(errors.size(), 1u);
    // Only the start of the line is compared; the reason after it is left open.
    EXPECT_EQ(errors[0].rfind("Load sprite error, path = Assets/Res/Image/Gone.png\nerror = ", 0), 0u) << errors[0];
    EXPECT_EQ(actions, 0);

    Load("Assets/Res/Image/Coin.png");
    // The object goes while its load is pending, so the completion must neither touch the image
    // nor run the action.
    Engine::GameObject::Destroy(image->gameObject());
    NextFrame();
    EXPECT_EQ(actions, 0);

    errors.clear();
    Framework::FrameworkEntry::Shutdown();
    image = Engine::GameObject::Create("Other")->AddComponent<Engine::UI::Image>();
    Load("Assets/Res/Image/Coin.png");
    // With the framework shut down no load can be pending, so the error is logged within the call
    // and no frame is run.
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "Load sprite error, path = Assets/Res/Image/Coin.png\nerror = no resource manager"}));
}

} // namespace

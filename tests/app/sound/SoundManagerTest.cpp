/*
 * Runs SoundManager on the built Sound and Music tables with a device that records voices instead
 * of playing them. PlaySound and PlayMusic only request a sound; voices start and volumes move
 * when Frame advances the clock and updates the components. SoundManager keeps its throttle times
 * and current music in static state, so it is reset around each test. Sound ids such as 1002 refer
 * to rows of the real tables, so a change to those rows can break these tests.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/sound/SoundManager.h"
#include "data/tables/DefaultDataTables.h"
#include "platform/engine/Time.h"
#include "platform/framework/core/FrameworkEntry.h"
#include "platform/framework/datatable/DataTableComponent.h"
#include "platform/framework/event/EventComponent.h"
#include "platform/backend/null/NullAudioDevice.h"
#include "platform/framework/sound/SoundComponent.h"
#include "platform/framework/sound/SoundGroup.h"
#include "tests/support/ResourceRoot.h"

using namespace Kestrune;
using Framework::FrameworkEntry;

namespace {

// The default Sound and Music tables, a sound component on the recording device, one frame at a time.
struct SoundManagerTest : ::testing::Test {
    Backend::NullAudioDevice device;
    Framework::EventComponent* events = nullptr;
    Framework::SoundComponent* sound = nullptr;

    // The components are built in order of need: events first, then the tables that report to it,
    // then the sound component. The tables must be loaded before any play call looks up an id.
    void SetUp() override {
        const std::filesystem::path root = Kestrune::Testing::BuiltResourceRoot();
        Engine::Time::Reset();
        SoundManager::Reset();
        events = FrameworkEntry::Add(std::make_unique<Framework::EventComponent>());
        auto* tables = FrameworkEntry::Add(std::make_unique<Framework::DataTableComponent>(*events));
        tables->SetAssetReader(ResourceDirectoryReader(root));
        const std::string_view names[] = {"Sound", "Music"};
        ASSERT_TRUE(LoadDataTables(*tables, *events, names).ok());
        sound = FrameworkEntry::Add(std::make_unique<Framework::SoundComponent>(device, events));
        sound->AddSoundGroup("Music", false, false, 1.0f, 1);
        sound->AddSoundGroup("Sound", false, false, 1.0f, 8);
    }
    void TearDown() override {
        SoundManager::Reset();
        FrameworkEntry::Shutdown();
    }
    // The new frame time must be set before it is read. SoundManager gets unscaled time, so its
    // throttle and fades go on while the game is paused.
    void Frame(float realSeconds) {
        Engine::Time::BeginFrame(realSeconds);
        SoundManager::LogicUpdata(Engine::Time::unscaledDeltaTime());
        FrameworkEntry::Update(Engine::Time::deltaTime(), Engine::Time::unscaledDeltaTime());
    }
};

} // namespace

TEST_F(SoundManagerTest, AGroupPlaysAgainOnlyAfterItsIntervalOfRealTime) {
    // 1002 and 1003 share group 1 with an interval of 0.1 s.
    EXPECT_TRUE(SoundManager::PlaySound(*sound, 1002));
    EXPECT_FALSE(SoundManager::PlaySound(*sound, 1003));
    Engine::Time::setTimeScale(0.0f); // a paused game does not stop the throttle
    // After 0.06 s the group is still blocked, and after 0.12 s the interval of 0.1 s has passed.
    // The refused calls do not restart the interval, or the last call would be refused as well.
    Frame(0.06f);
    EXPECT_FALSE(SoundManager::PlaySound(*sound, 1002));
    Frame(0.06f);
    EXPECT_TRUE(SoundManager::PlaySound(*sound, 1003));
    Engine::Time::setTimeScale(1.0f);
}

TEST_F(SoundManagerTest, ZeroIntervalNeverBlocksAndSilentIdsPlayNothing) {
    EXPECT_TRUE(SoundManager::PlaySound(*sound, 2001));
    EXPECT_TRUE(SoundManager::PlaySound(*sound, 2002));
    Frame(0.1f);
    // The count is taken after a frame, so both sounds from above have started and cannot be
    // mistaken for voices of the silent ids.
    const size_t started = device.voices().size();
    for (int id : {9999, 0, -5}) EXPECT_FALSE(SoundManager::PlaySound(*sound, id)) << id;
    EXPECT_FALSE(SoundManager::PlaySound(*sound, 123456)); // no row
    for (int id : {9999, 0, -5}) EXPECT_FALSE(SoundManager::PlayMusic(*sound, id)) << id;
    Frame(0.1f);
    EXPECT_EQ(device.voices().size(), started) << "a silent id starts no voice";
}

// The asset is picked anew for each play, so many plays are needed before more than one name can
// be expected. The final size check also fails if nothing was played, in which case the name check
// would pass on an empty set.
TEST_F(SoundManagerTest, ARowWithSeveralAssetsPlaysOneOfThem) {
    std::set<std::string> played;
    for (int i = 0; i < 40; ++i) {
        SoundManager::PlaySound(*sound, 1004);
        Frame(0.1f);
    }
    for (const auto& voice : device.voices()) played.insert(voice.assetName);
    for (const std::string& name : played) EXPECT_NE(name.find("Assets/Res/Sound/Pickup_Exp_"), std::string::npos);
    EXPECT_GT(played.size(), 1u);
}

TEST_F(SoundManagerTest, MusicIsOneTrackAtATime) {
    auto first = SoundManager::PlayMusic(*sound, 1001);
    ASSERT_TRUE(first);
    Frame(0.1f);
    auto second = SoundManager::PlayMusic(*sound, 1009);
    ASSERT_TRUE(second);
    EXPECT_EQ(SoundManager::currentMusic(), second);
    // A silent id returns nothing but still ends the current music, so it serves as a way to stop
    // it.
    EXPECT_FALSE(SoundManager::PlayMusic(*sound, 9999));
    EXPECT_FALSE(SoundManager::currentMusic());
}

TEST_F(SoundManagerTest, MusicFadesInAndOutOverTheFadeDuration) {
    ASSERT_FLOAT_EQ(SoundManager::FadeVolumeDuration, 1.2f);
    ASSERT_TRUE(SoundManager::PlayMusic(*sound, 1001));
    Frame(0.01f); // loaded and started
    ASSERT_EQ(device.voices().size(), 1u);
    const int firstVoice = device.voices()[0].id;
    auto volumeAfter = [&](int voice, float seconds) {
        // The small tolerance stops rounding errors in the sum from adding a frame: 0.6 s gives
        // twelve frames of 0.05 s.
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.05f) Frame(0.05f);
        return device.voice(voice)->volume;
    };
    const float half = volumeAfter(firstVoice, 0.6f);
    // Volumes are compared with this measured value, so the test does not depend on how loud the
    // track is set. Half of the fade is 0.6 / 1.2 = 0.5, and the margin covers the short starting
    // frame.
    const float full = volumeAfter(firstVoice, 0.6f);
    EXPECT_GT(full, 0.0f);
    EXPECT_NEAR(half / full, 0.5f, 0.1f) << "half-way through the 1.2 s fade-in";
    EXPECT_FLOAT_EQ(volumeAfter(firstVoice, 0.5f), full);

    EXPECT_FALSE(SoundManager::PlayMusic(*sound, 9999)); // no track: the current one fades out
    EXPECT_NEAR(volumeAfter(firstVoice, 0.6f) / full, 0.5f, 0.1f) << "half-way through the fade-out";
    EXPECT_FALSE(device.voice(firstVoice)->stopped);
    // The fade-out has now run for 0.6 + 0.65 = 1.25 s, just over its 1.2 s, and the voice is
    // stopped instead of left playing at zero volume.
    volumeAfter(firstVoice, 0.65f);
    EXPECT_TRUE(device.voice(firstVoice)->stopped);
}

// Reading an unknown group is harmless and gives muted and 0, so callers need no check for its
// existence.
TEST_F(SoundManagerTest, UnknownGroupsReadAsMutedAndSilent) {
    EXPECT_TRUE(SoundManager::IsMuted(*sound, "Nope"));
    EXPECT_EQ(SoundManager::GetVolume(*sound, ""), 0.0f);
    SoundManager::SetVolume(*sound, "Sound", 0.5f);
    EXPECT_FLOAT_EQ(SoundManager::GetVolume(*sound, "Sound"), 0.5f);
}

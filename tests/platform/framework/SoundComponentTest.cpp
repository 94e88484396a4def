/*
 * Drives a SoundComponent over a null audio device with a clock stepped by hand, so loads, fades
 * and ends fall on chosen frames. A play request returns its serial id at once, the voice shows up
 * in the device on a later frame, and the outcome reaches the Listener through the event
 * component. Tests read the effect from the device's voices, where a volume is the group volume
 * times the sound's own volume. voice(n) counts from 1 in starting order, while voices() is
 * indexed from 0.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/scene/World.h"
#include "platform/framework/entity/EntityComponent.h"
#include "platform/framework/entity/EntityLogic.h"
#include "platform/framework/event/EventComponent.h"
#include "platform/backend/null/NullAudioDevice.h"
#include "platform/framework/sound/SoundComponent.h"

using namespace Framework;

namespace {

struct Listener {
    std::vector<int> started;
    std::vector<PlaySoundErrorCode> failed;
    void OnSuccess(const void*, GameEventArgs& e) { started.push_back(e.As<PlaySoundSuccessEventArgs>()->serialId); }
    void OnFailure(const void*, GameEventArgs& e) { failed.push_back(e.As<PlaySoundFailureEventArgs>()->errorCode); }
};

struct SoundComponentTest : ::testing::Test {
    Backend::NullAudioDevice device;
    EventComponent events;
    // Entities and sound are handed pointers to events, and sound one to entities as well, so the
    // declaration order matters: what is pointed to is built first and destroyed last.
    EntityComponent entities{&events};
    SoundComponent sound{device, &events, &entities};
    Listener listener;

    void SetUp() override {
        Engine::Time::Reset();
        // The log level is static state shared with other tests, so TearDown sets it back to Info.
        Engine::Log::SetMinimumLevel(Engine::LogLevel::Error);
        events.Subscribe(PlaySoundSuccessEventArgs::EventId(), EventHandler::Bind<&Listener::OnSuccess>(&listener));
        events.Subscribe(PlaySoundFailureEventArgs::EventId(), EventHandler::Bind<&Listener::OnFailure>(&listener));
        sound.AddSoundGroup("Music", false, false, 0.8f, 2);
        sound.AddSoundGroup("Sound", false, false, 0.6f, 4);
    }
    void TearDown() override {
        // Shut down in reverse order of construction, so the event component is still running
        // while the other two close.
        sound.Shutdown();
        entities.Shutdown();
        events.Shutdown();
        Engine::World::Reset();
        Engine::Log::SetMinimumLevel(Engine::LogLevel::Info);
    }
    // The clock moves first, since loads and fades depend on it. Events are dispatched before
    // sound.Update, so a result queued while sounds are updated reaches the listener one Frame
    // later; tests that check the listener run an extra Frame for this.
    void Frame(float dt = 0.1f) {
        Engine::Time::BeginFrame(dt);
        events.Update(dt, dt);
        entities.Update(dt, dt);
        sound.Update(dt, dt);
    }
    // Needs at least one started voice, as back() on an empty list is undefined. Ended voices stay
    // in the list, so this is the latest started, not the latest still playing.
    const Backend::NullAudioDevice::Voice& Last() const { return device.voices().back(); }
};

struct Owner : EntityLogic {};

} // namespace

TEST_F(SoundComponentTest, PlayReturnsASerialAtOnceAndStartsOnALaterFrame) {
    int id = sound.PlaySound("Assets/Res/Sound/Hit.wav", "Sound", 30, {.loop = true, .volumeInSoundGroup = 0.5f});
    EXPECT_GT(id, 0);
    EXPECT_TRUE(sound.IsLoadingSound(id));
    sound.Update(0.1f, 0.1f); // same frame: still loading
    EXPECT_TRUE(device.voices().empty());
    // BeginFrame advances the clock, which the bare Update above did not do; now the load can
    // finish and the voice starts.
    Frame();
    ASSERT_EQ(device.voices().size(), 1u);
    EXPECT_EQ(Last().assetName, "Assets/Res/Sound/Hit.wav");
    EXPECT_TRUE(Last().loop);
    // Group volume 0.6 times the sound's 0.5 gives 0.3.
    EXPECT_FLOAT_EQ(Last().volume, 0.6f * 0.5f);
    Frame();
    EXPECT_EQ(listener.started, std::vector<int>{id});

    sound.PlaySound("Assets/Res/Sound/Hit.wav", "Sound");
    Frame();
    EXPECT_EQ(device.loadedClipCount(), 1); // one load per asset
}

// The first pause stores the volumes 0.8 and 0.6 and sets both groups to 0. A second pause must
// not store again, or resuming would bring back whatever was set in between.
TEST_F(SoundComponentTest, PauseAllSilencesBothGroupsAndResumeRestoresTheVolumesOfTheFirstPause) {
    int music = sound.PlaySound("m.mp3", "Music", 20, {.loop = true});
    Frame();
    sound.PauseAllSounds();
    sound.GetSoundGroup("Music")->SetVolume(0.3f); // changed while paused
    sound.PauseAllSounds();
    EXPECT_TRUE(sound.PauseVolume());
    EXPECT_FLOAT_EQ(sound.MusicVolume(), 0.8f);
    EXPECT_FLOAT_EQ(sound.SoundVolume(), 0.6f);
    EXPECT_EQ(sound.GetSoundGroup("Sound")->Volume(), 0.0f);
    // The repeated pause leaves the groups alone: the 0.3 set while paused still reaches the
    // playing voice.
    EXPECT_EQ(device.voice(1)->volume, 0.3f);

    sound.ResumeAllSounds();
    EXPECT_FALSE(sound.PauseVolume());
    // The stored 0.8 overwrites the 0.3 set during the pause.
    EXPECT_FLOAT_EQ(sound.GetSoundGroup("Music")->Volume(), 0.8f);
    EXPECT_FLOAT_EQ(sound.GetSoundGroup("Sound")->Volume(), 0.6f);
    EXPECT_FLOAT_EQ(device.voice(1)->volume, 0.8f);

    sound.GetSoundGroup("Music")->SetVolume(0.5f);
    sound.ResumeAllSounds(); // without a pause: nothing
    EXPECT_FLOAT_EQ(sound.GetSoundGroup("Music")->Volume(), 0.5f);
    // Pausing all sounds only lowered the volumes, so the looping track still plays and can be
    // stopped.
    EXPECT_TRUE(sound.StopSound(music));
}

TEST_F(SoundComponentTest, PlayOneOfSeveralAssets) {
    // A fixed seed makes the picks repeatable, so the check that thirty draws hit all three names
    // cannot fail now and then.
    Engine::Random::Shared().InitState(7);
    const std::vector<std::string> one{"a.wav"};
    const std::vector<std::string> three{"a.wav", "b.wav", "c.wav"};
    // With one name to choose from the pick is certain. No Frame runs in between, so these
    // requests start together with the first one of the next loop.
    for (int i = 0; i < 5; ++i) sound.PlaySound(one, "Sound", 30, {}, Engine::Vector3::zero());
    std::set<std::string> picked;
    for (int i = 0; i < 30; ++i) {
        sound.PlaySound(three, "Sound", 30, {}, Engine::Vector3{1, 0, 1});
        Frame(2.0f); // every one-shot has ended: agents free
        picked.insert(Last().assetName);
    }
    EXPECT_EQ(picked, (std::set<std::string>{"a.wav", "b.wav", "c.wav"}));
    // The earliest voices come from the one-name list, which is why they can be checked by index.
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(device.voices()[i].assetName, "a.wav");

    size_t before = device.voices().size();
    // An empty list gives -1 instead of a serial id, and the Frame below shows that nothing starts
    // later either.
    EXPECT_EQ(sound.PlaySound(std::vector<std::string>{}, "Sound", 30, {}, Engine::Vector3::zero()), -1);
    Frame();
    EXPECT_EQ(device.voices().size(), before);
}

// Both groups hold a single agent, so the second sound must take it or be refused. The groups
// differ in the first flag: with false, an equal priority also takes the agent (10 against 10 in
// Voice), with true it does not (Strict). A lower priority is refused, as 10 against 20 shows.
TEST_F(SoundComponentTest, AFullGroupGivesItsAgentToAHigherPriorityOnly) {
    sound.AddSoundGroup("Voice", false, false, 1.0f, 1);
    sound.AddSoundGroup("Strict", true, false, 1.0f, 1);
    struct Case {
        const char* group;
        int held;
        int incoming;
        bool replaced;
    };
    const Case cases[] = {
        {"Voice", 10, 20, true}, {"Voice", 20, 10, false}, {"Voice", 10, 10, true}, {"Strict", 10, 10, false},
    };
    for (const Case& c : cases) {
        // Both sounds loop, so the agent cannot become free by a sound simply ending.
        int first = sound.PlaySound("held.wav", c.group, 0, {.loop = true, .priority = c.held});
        Frame();
        int second = sound.PlaySound("new.wav", c.group, 0, {.loop = true, .priority = c.incoming});
        Frame();
        const SoundAgent& agent = sound.GetSoundGroup(c.group)->GetSoundAgent(0);
        EXPECT_EQ(agent.SerialId(), c.replaced ? second : first) << c.group << " " << c.held << "/" << c.incoming;
        // Frees the agent, so the next case of the same group does not meet the previous holder.
        sound.StopAllLoadedSounds();
    }
    // Delivers the failure of the last case, which was raised after that Frame's event dispatch.
    Frame();
    // Two refusals are expected: Voice 20/10 and Strict 10/10. A sound that loses its agent adds
    // no failure.
    EXPECT_EQ(listener.failed, (std::vector<PlaySoundErrorCode>{PlaySoundErrorCode::IgnoredDueToLowPriority,
                                                                PlaySoundErrorCode::IgnoredDueToLowPriority}));
}

TEST_F(SoundComponentTest, FadesRunOnRealTimeAndAStoppedSoundFreesItsAgent) {
    // With a scale of 0 scaled time stands still, so a fade that still moves must run on unscaled
    // time.
    Engine::Time::setTimeScale(0.0f);
    int old = sound.PlaySound("old.mp3", "Music", 20, {.loop = true});
    Frame();
    int fresh = sound.PlaySound("new.mp3", "Music", 20, {.loop = true, .fadeInSeconds = 1.2f});
    // The stop only begins a fade-out of 1.2 seconds; the old track keeps its agent until that
    // ends, so the group's two agents are both in use.
    sound.StopSound(old, 1.2f);
    Frame(0.3f); // the new track starts at 0; the old one is a quarter down
    // 0.3 of 1.2 seconds have passed, so three quarters of 0.8 remain, that is 0.6.
    EXPECT_FLOAT_EQ(device.voice(1)->volume, 0.8f * 0.75f);
    EXPECT_FLOAT_EQ(device.voice(2)->volume, 0.0f);
    Frame(0.6f);
    // The old fade is at 0.9 of 1.2 seconds, leaving a quarter. The new one started a frame later
    // and is at 0.6 of 1.2, hence half.
    EXPECT_FLOAT_EQ(device.voice(1)->volume, 0.8f * 0.25f);
    EXPECT_FLOAT_EQ(device.voice(2)->volume, 0.8f * 0.5f);
    Frame(0.6f);
    // At 1.5 seconds the fade-out is over and the voice stops, while the new fade has just reached
    // its full 1.2.
    EXPECT_TRUE(device.voice(1)->stopped);
    EXPECT_FLOAT_EQ(device.voice(2)->volume, 0.8f);
    EXPECT_EQ(sound.GetSoundGroup("Music")->PlayingSoundCount(), 1);
    // The serial id no longer belongs to a playing sound, so stopping it again reports false.
    EXPECT_FALSE(sound.StopSound(old));
    EXPECT_TRUE(sound.PauseSound(fresh));
    EXPECT_TRUE(device.voice(2)->paused);
    EXPECT_TRUE(sound.ResumeSound(fresh));
    EXPECT_FALSE(device.voice(2)->paused);
    // The time scale is static state, so the test puts it back itself.
    Engine::Time::setTimeScale(1.0f);
}

TEST_F(SoundComponentTest, GroupMuteAndVolumeReachPlayingSounds) {
    sound.PlaySound("a.wav", "Sound", 0, {.loop = true, .volumeInSoundGroup = 0.5f});
    // Muted on its own account, so unmuting the group below must leave this voice at 0.
    sound.PlaySound("b.wav", "Sound", 0, {.muteInSoundGroup = true, .loop = true});
    Frame();
    SoundGroup& group = *sound.GetSoundGroup("Sound");
    group.SetMute(true);
    EXPECT_EQ(device.voice(1)->volume, 0.0f);
    group.SetMute(false);
    group.SetVolume(2.0f); // clamped
    // The 2.0 is cut to 1.0, and 1.0 times the sound's 0.5 gives 0.5; without the clamp it would
    // be 1.0.
    EXPECT_FLOAT_EQ(device.voice(1)->volume, 0.5f);
    EXPECT_EQ(device.voice(2)->volume, 0.0f);
}

TEST_F(SoundComponentTest, SoundBoundToAnEntityStopsWhenTheEntityIsHidden) {
    entities.AddEntityGroup("Enemy", 60, 8, 60, 0);
    entities.ShowEntity<Owner>(1, "Slime", "Enemy", 0);
    Frame();
    // The cast holds because entity 1 was shown with Owner as its logic. The Frame before it lets
    // the entity appear.
    auto* owner = static_cast<Owner*>(entities.GetEntity(1)->Logic());
    owner->transform()->setPosition({3, 0, 4});
    int id = sound.PlaySound("growl.wav", "Sound", 0, {.loop = true}, owner);
    Frame();
    const SoundAgent& agent = sound.GetSoundGroup("Sound")->GetSoundAgent(0);
    EXPECT_EQ(agent.SerialId(), id);
    // Moved after the sound has started, to show that the agent follows its owner each frame
    // instead of keeping the starting position.
    owner->transform()->setPosition({5, 0, 4});
    Frame();
    EXPECT_FLOAT_EQ(agent.Position().x, 5.0f);
    entities.HideEntity(1);
    // The sound loops, so only the hidden owner can have ended it.
    Frame();
    EXPECT_FALSE(agent.IsPlaying());
    EXPECT_TRUE(device.voice(1)->stopped);
}

TEST_F(SoundComponentTest, FailuresAreReported) {
    device.SetMissing("gone.wav");
    // A group may exist with zero agents; that is reported as its own error, apart from an unknown
    // group.
    sound.AddSoundGroup("Empty", false, false, 1.0f, 0);
    sound.PlaySound("a.wav", "Nowhere");
    sound.PlaySound("a.wav", "Empty");
    int id = sound.PlaySound("gone.wav", "Sound");
    // The first Frame lets the load of gone.wav fail, the second delivers that event. The two
    // group errors need no load and so come first in the list.
    Frame();
    Frame();
    EXPECT_EQ(listener.failed, (std::vector<PlaySoundErrorCode>{PlaySoundErrorCode::SoundGroupNotExist,
                                                                PlaySoundErrorCode::SoundGroupHasNoAgent,
                                                                PlaySoundErrorCode::LoadAssetFailure}));
    // A failed load must also drop its serial id from the loading set.
    EXPECT_FALSE(sound.IsLoadingSound(id));
    EXPECT_TRUE(device.voices().empty());
}

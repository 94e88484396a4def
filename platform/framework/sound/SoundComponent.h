#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math/Vector3.h"
#include "platform/framework/core/FrameworkModule.h"
#include "platform/framework/sound/PlaySoundEventArgs.h"
#include "platform/framework/sound/PlaySoundParams.h"
#include "platform/framework/sound/SoundGroup.h"

namespace Engine {
class Transform;
}

namespace Framework {

class EntityComponent;
class EntityLogic;
class EventComponent;

// Sound groups of agents playing through an audio device. PlaySound returns a serial id at once; the clip is
// loaded (once per asset) and the sound starts on a later frame, reported by PlaySoundSuccessEventArgs or
// PlaySoundFailureEventArgs on the event component. A sound bound to an entity follows it and stops when the
// entity is no longer available. Main thread only.
class SoundComponent final : public FrameworkModule {
public:
    static constexpr int kPriority = 20;
    int Priority() const override { return kPriority; }

    // `events` and `entities` may be null (no reports; no entity binding).
    explicit SoundComponent(AudioDevice& device, EventComponent* events = nullptr,
                            EntityComponent* entities = nullptr);
    ~SoundComponent() override;
    SoundComponent(const SoundComponent&) = delete;
    SoundComponent& operator=(const SoundComponent&) = delete;

    // False when the name is empty or taken.
    bool AddSoundGroup(std::string name, bool avoidBeingReplacedBySamePriority, bool mute, float volume,
                       int agentCount);
    bool HasSoundGroup(std::string_view name) const { return GetSoundGroup(name) != nullptr; }
    SoundGroup* GetSoundGroup(std::string_view name) const;
    std::vector<SoundGroup*> GetAllSoundGroups() const;
    int SoundGroupCount() const { return static_cast<int>(groups_.size()); }

    // `priority` orders the loads of one frame (higher first); params.priority competes for agents.
    int PlaySound(const std::string& soundAssetName, const std::string& soundGroupName, int priority = 0,
                  const PlaySoundParams& params = {});
    int PlaySound(const std::string& soundAssetName, const std::string& soundGroupName, int priority,
                  const PlaySoundParams& params, EntityLogic* bindingEntity, const void* userData = nullptr);
    int PlaySound(const std::string& soundAssetName, const std::string& soundGroupName, int priority,
                  const PlaySoundParams& params, Engine::Vector3 worldPosition, const void* userData = nullptr);
    // One of the assets, picked uniformly with the engine's shared random generator, played as above;
    // -1 and nothing played when there are no names.
    int PlaySound(std::span<const std::string> soundAssetName, const std::string& soundGroupName, int priority,
                  const PlaySoundParams& params, EntityLogic* bindingEntity, const void* userData = nullptr);
    int PlaySound(std::span<const std::string> soundAssetName, const std::string& soundGroupName, int priority,
                  const PlaySoundParams& params, Engine::Vector3 worldPosition, const void* userData = nullptr);

    bool IsLoadingSound(int serialId) const;
    // Stops a playing sound (fading out) or cancels a loading one; false when the id is unknown.
    bool StopSound(int serialId, float fadeOutSeconds = 0.0f);
    void StopAllLoadedSounds(float fadeOutSeconds = 0.0f);
    void StopAllLoadingSounds();
    bool PauseSound(int serialId, float fadeOutSeconds = 0.0f);
    bool ResumeSound(int serialId, float fadeInSeconds = 0.0f);

    // Silences the groups "Music" and "Sound", keeping their volumes; repeated calls change nothing.
    void PauseAllSounds();
    // Gives the two groups back the volumes kept by the pause; nothing when not paused.
    void ResumeAllSounds();
    bool PauseVolume() const { return pauseVolume_; }
    float MusicVolume() const { return musicVolume_; }
    float SoundVolume() const { return soundVolume_; }

    // Advances fades and bindings on real time, then starts the sounds requested before this frame.
    void Update(float elapseSeconds, float realElapseSeconds) override;
    void Shutdown() override;

private:
    struct PendingSound {
        int serialId;
        std::string assetName;
        std::string groupName;
        int priority;
        PlaySoundParams params;
        int bindingEntityId;
        Engine::Vector3 position;
        const void* userData;
        int64_t frame;
        double startTime;
    };

    int Enqueue(const std::string& assetName, const std::string& groupName, int priority,
                const PlaySoundParams& params, int bindingEntityId, Engine::Vector3 position, const void* userData);
    void Start(const PendingSound& request);
    void Fail(int serialId, const std::string& assetName, const std::string& groupName, PlaySoundErrorCode code,
              const std::string& message, const void* userData);
    SoundAgent* FindPlaying(int serialId) const;
    // The bound entity's transform, or nullptr when it is gone or not available.
    const Engine::Transform* BoundTransform(int entityId) const;

    AudioDevice& device_;
    EventComponent* events_;
    EntityComponent* entities_;
    std::vector<std::unique_ptr<SoundGroup>> groups_;
    std::vector<PendingSound> loading_; // in order of request
    std::map<std::string, int, std::less<>> clips_;
    int serial_ = 0;
    uint64_t starts_ = 0;
    bool pauseVolume_ = false;
    float musicVolume_ = 0.0f;
    float soundVolume_ = 0.0f;
};

} // namespace Framework

/*
 * Turns play requests into running sounds. Every PlaySound overload ends in Enqueue, which hands
 * out a serial id and queues the request; Update first serves the running agents, then passes
 * requests from earlier frames to Start, which loads the clip, picks an agent of the group and
 * reports the result. The serial id ties together the request, the agent and the events. Clips are
 * loaded once and kept until Shutdown.
 */
#include "platform/framework/sound/SoundComponent.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/scene/Transform.h"
#include "platform/framework/entity/Entity.h"
#include "platform/framework/entity/EntityComponent.h"
#include "platform/framework/entity/EntityLogic.h"
#include "platform/framework/event/EventComponent.h"
#include "platform/engine/audio/AudioDevice.h"

namespace Framework {

namespace {

constexpr const char* kMusicGroup = "Music";
constexpr const char* kSoundGroup = "Sound";

} // namespace

SoundComponent::SoundComponent(AudioDevice& device, EventComponent* events, EntityComponent* entities)
    : device_(device), events_(events), entities_(entities) {}

// Shutdown uses the device, so the device has to outlive this component. After an explicit
// Shutdown the call finds nothing left to release.
SoundComponent::~SoundComponent() { Shutdown(); }

bool SoundComponent::AddSoundGroup(std::string name, bool avoidBeingReplacedBySamePriority, bool mute, float volume,
                                   int agentCount) {
    // Names must be unique because GetSoundGroup returns the first match.
    if (name.empty() || HasSoundGroup(name)) return false;
    groups_.push_back(std::make_unique<SoundGroup>(std::move(name), avoidBeingReplacedBySamePriority, mute, volume,
                                                   agentCount, device_));
    return true;
}

SoundGroup* SoundComponent::GetSoundGroup(std::string_view name) const {
    for (const auto& g : groups_)
        if (g->Name() == name) return g.get();
    return nullptr;
}

std::vector<SoundGroup*> SoundComponent::GetAllSoundGroups() const {
    std::vector<SoundGroup*> out;
    for (const auto& g : groups_) out.push_back(g.get());
    return out;
}

int SoundComponent::PlaySound(const std::string& soundAssetName, const std::string& soundGroupName, int priority,
                              const PlaySoundParams& params) {
    return Enqueue(soundAssetName, soundGroupName, priority, params, 0, Engine::Vector3::zero(), nullptr);
}

int SoundComponent::PlaySound(const std::string& soundAssetName, const std::string& soundGroupName, int priority,
                              const PlaySoundParams& params, EntityLogic* bindingEntity, const void* userData) {
    // Without an entity the id is 0, which means the sound follows nothing, and it is placed at
    // the origin.
    int entityId = bindingEntity ? bindingEntity->Id() : 0;
    Engine::Vector3 position = bindingEntity ? bindingEntity->transform()->position() : Engine::Vector3::zero();
    return Enqueue(soundAssetName, soundGroupName, priority, params, entityId, position, userData);
}

int SoundComponent::PlaySound(const std::string& soundAssetName, const std::string& soundGroupName, int priority,
                              const PlaySoundParams& params, Engine::Vector3 worldPosition, const void* userData) {
    return Enqueue(soundAssetName, soundGroupName, priority, params, 0, worldPosition, userData);
}

int SoundComponent::PlaySound(std::span<const std::string> soundAssetName, const std::string& soundGroupName,
                              int priority, const PlaySoundParams& params, EntityLogic* bindingEntity,
                              const void* userData) {
    // With nothing to choose from, no serial id is used up and no failure event is sent; -1 is the
    // only sign.
    if (soundAssetName.empty()) return -1;
    // The result is used directly as an index, so the upper bound must be exclusive: three names
    // need 0, 1 or 2.
    int index = Engine::Random::Shared().Range(0, static_cast<int>(soundAssetName.size()));
    return PlaySound(soundAssetName[static_cast<size_t>(index)], soundGroupName, priority, params, bindingEntity,
                     userData);
}

int SoundComponent::PlaySound(std::span<const std::string> soundAssetName, const std::string& soundGroupName,
                              int priority, const PlaySoundParams& params, Engine::Vector3 worldPosition,
                              const void* userData) {
    if (soundAssetName.empty()) return -1;
    int index = Engine::Random::Shared().Range(0, static_cast<int>(soundAssetName.size()));
    return PlaySound(soundAssetName[static_cast<size_t>(index)], soundGroupName, priority, params, worldPosition,
                     userData);
}

int SoundComponent::Enqueue(const std::string& assetName, const std::string& groupName, int priority,
                            const PlaySoundParams& params, int bindingEntityId, Engine::Vector3 position,
                            const void* userData) {
    // The id is drawn before the checks, so a refused request has one as well. The caller gets it
    // back in either case and learns of the refusal from the failure event, not from the return
    // value.
    int serialId = ++serial_;
    SoundGroup* group = GetSoundGroup(groupName);
    if (!group) {
        Fail(serialId, assetName, groupName, PlaySoundErrorCode::SoundGroupNotExist,
             "Sound group '" + groupName + "' is not exist.", userData);
        return serialId;
    }
    if (group->SoundAgentCount() == 0) {
        Fail(serialId, assetName, groupName, PlaySoundErrorCode::SoundGroupHasNoAgent,
             "Sound group '" + groupName + "' has no sound agent.", userData);
        return serialId;
    }
    loading_.push_back({serialId, assetName, groupName, priority, params, bindingEntityId, position, userData,
                        Engine::Time::frameCount(), Engine::Time::realtimeSinceStartup()});
    return serialId;
}

void SoundComponent::Fail(int serialId, const std::string& assetName, const std::string& groupName,
                          PlaySoundErrorCode code, const std::string& message, const void* userData) {
    Engine::Log::WarningF("Play sound '{}' failure: {}", assetName, message);
    // The event is created only when there is a component to take it, so none has to be released
    // here.
    if (events_)
        events_->Fire(this, PlaySoundFailureEventArgs::Create(serialId, assetName, groupName, code, message, userData));
}

void SoundComponent::Start(const PendingSound& request) {
    // The group is sure to exist: Enqueue has checked it, and groups are removed only in Shutdown,
    // which drops the waiting requests too.
    SoundGroup& group = *GetSoundGroup(request.groupName);
    auto cached = clips_.find(request.assetName);
    int clip = cached == clips_.end() ? 0 : cached->second;
    // Clip 0 means no clip. A failed load is not remembered, so the next request for the asset
    // tries again.
    if (clip == 0) {
        std::string error;
        clip = device_.LoadClip(request.assetName, error);
        if (clip == 0) {
            Fail(request.serialId, request.assetName, request.groupName, PlaySoundErrorCode::LoadAssetFailure,
                 error.empty() ? "Can not load sound asset '" + request.assetName + "'." : error, request.userData);
            return;
        }
        clips_.emplace(request.assetName, clip);
    }
    // The agent is picked after the clip is there, so a failed load cannot cost another sound its
    // agent. The priority in the params decides here; the priority of the request only sets the
    // order of starting.
    SoundAgent* agent = group.PickAgent(request.params.priority);
    // The start counter rises only when an agent was found. It tells the agents of a group apart
    // by age when the oldest is to be replaced.
    if (!agent || !agent->Play(request.serialId, clip, request.assetName, request.params, request.bindingEntityId,
                               request.position, ++starts_)) {
        Fail(request.serialId, request.assetName, request.groupName, PlaySoundErrorCode::IgnoredDueToLowPriority,
             "Sound group '" + request.groupName + "' has no agent free for this sound.", request.userData);
        return;
    }
    if (events_) {
        auto duration = static_cast<float>(Engine::Time::realtimeSinceStartup() - request.startTime);
        events_->Fire(this, PlaySoundSuccessEventArgs::Create(request.serialId, request.assetName, duration,
                                                              request.userData));
    }
}

SoundAgent* SoundComponent::FindPlaying(int serialId) const {
    for (const auto& g : groups_)
        if (SoundAgent* a = g->Find(serialId)) return a;
    return nullptr;
}

bool SoundComponent::IsLoadingSound(int serialId) const {
    return std::any_of(loading_.begin(), loading_.end(), [&](const PendingSound& r) { return r.serialId == serialId; });
}

bool SoundComponent::StopSound(int serialId, float fadeOutSeconds) {
    // Serial id 0 marks a free agent and must not be searched for.
    if (serialId <= 0) return false;
    // A request still waiting is simply dropped, with no event, and counts as stopped.
    if (std::erase_if(loading_, [&](const PendingSound& r) { return r.serialId == serialId; }) > 0) return true;
    SoundAgent* agent = FindPlaying(serialId);
    if (!agent) return false;
    agent->Stop(fadeOutSeconds);
    return true;
}

void SoundComponent::StopAllLoadedSounds(float fadeOutSeconds) {
    for (auto& g : groups_)
        for (auto& a : g->agents_) a->Stop(fadeOutSeconds);
}

void SoundComponent::StopAllLoadingSounds() { loading_.clear(); }

// Works on sounds that have started; for a request still waiting it returns false and the sound
// will start as usual.
bool SoundComponent::PauseSound(int serialId, float fadeOutSeconds) {
    SoundAgent* agent = serialId > 0 ? FindPlaying(serialId) : nullptr;
    if (!agent) return false;
    agent->Pause(fadeOutSeconds);
    return true;
}

bool SoundComponent::ResumeSound(int serialId, float fadeInSeconds) {
    SoundAgent* agent = serialId > 0 ? FindPlaying(serialId) : nullptr;
    if (!agent) return false;
    agent->Resume(fadeInSeconds);
    return true;
}

// Silences the music and sound groups through their volume. The sounds themselves keep running,
// and other groups are not touched.
void SoundComponent::PauseAllSounds() {
    // A second call would save the volume 0 set by the first. With music at 0.6, ResumeAllSounds
    // would then restore 0 instead of 0.6.
    if (pauseVolume_) return;
    pauseVolume_ = true;
    if (SoundGroup* music = GetSoundGroup(kMusicGroup)) {
        musicVolume_ = music->Volume();
        music->SetVolume(0.0f);
    }
    if (SoundGroup* sound = GetSoundGroup(kSoundGroup)) {
        soundVolume_ = sound->Volume();
        sound->SetVolume(0.0f);
    }
}

void SoundComponent::ResumeAllSounds() {
    if (!pauseVolume_) return;
    pauseVolume_ = false;
    if (SoundGroup* music = GetSoundGroup(kMusicGroup)) music->SetVolume(musicVolume_);
    if (SoundGroup* sound = GetSoundGroup(kSoundGroup)) sound->SetVolume(soundVolume_);
}

// Looks the entity up by id on each call, so no pointer to a vanished entity is kept. Null means
// that there is no entity component, the entity is gone or its logic is not available; Update then
// ends the sound.
const Engine::Transform* SoundComponent::BoundTransform(int entityId) const {
    if (!entities_) return nullptr;
    Entity* entity = entities_->GetEntity(entityId);
    if (!entity || !entity->Logic()->Available()) return nullptr;
    return entity->transform();
}

void SoundComponent::Update(float, float realElapseSeconds) {
    // Comes before the agents, since they ask the device whether their voices are still playing.
    device_.Update(realElapseSeconds);
    for (auto& g : groups_)
        for (auto& a : g->agents_) {
            if (a->IsPlaying() && a->BindingEntityId() != 0) {
                const Engine::Transform* bound = BoundTransform(a->BindingEntityId());
                if (!bound) {
                    // The sound is cut off without a fade, and the agent is free for the requests
                    // started further down in this same update.
                    a->Reset();
                    continue;
                }
                a->position_ = bound->position();
            }
            a->Update(realElapseSeconds);
        }

    // Sounds started now begin their fades in the next update.
    int64_t frame = Engine::Time::frameCount();
    // Requests are queued in frame order, so those of earlier frames form the front. One made in
    // frame 20 is started in frame 21 at the earliest, which leaves its caller time to note the
    // serial id or stop it.
    auto due = std::find_if(loading_.begin(), loading_.end(), [&](const PendingSound& r) { return r.frame >= frame; });
    if (due == loading_.begin()) return;
    // The batch leaves the queue before anything starts, so a request added meanwhile cannot
    // invalidate the loop; it waits for a later frame.
    std::vector<PendingSound> batch(std::make_move_iterator(loading_.begin()), std::make_move_iterator(due));
    loading_.erase(loading_.begin(), due);
    // Higher priorities start first and so get the first choice of agents; equal ones keep the
    // order of their requests.
    std::stable_sort(batch.begin(), batch.end(),
                     [](const PendingSound& a, const PendingSound& b) { return a.priority > b.priority; });
    // A sound bound to an entity starts at the position taken when it was requested and follows
    // the entity from the next update on.
    for (const PendingSound& request : batch) Start(request);
}

void SoundComponent::Shutdown() {
    loading_.clear();
    // Agents are stopped while their groups still exist, and the clips are unloaded last, when no
    // agent is left to use them. Requests dropped above send no event.
    StopAllLoadedSounds();
    groups_.clear();
    for (const auto& [asset, clip] : clips_) device_.UnloadClip(clip);
    clips_.clear();
}

} // namespace Framework

#pragma once

#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "battle/presentation/rendering/looks/SpriteLookClips.h"
#include "platform/engine/animation/TimelinePlayer.h"
#include "platform/engine/scene/ObjectRef.h"

namespace Engine {
class GameObject;
}

namespace Kestrune {

// The timeline clips of the die track ("DieTrack") and the hit track ("HittedTrack"): each clip instance is a
// copy of its template behaviour bound to the track's sprite renderer, with the tuning record named by the
// clip's "config" id. A track bound to anything but a sprite renderer, or a clip without a record, does nothing.
class DieClip final : public Engine::PlayableBehaviour {
public:
    DieBehaviour behaviour;
    static std::unique_ptr<Engine::PlayableBehaviour> CreatePlayable(Engine::GameObject* bound, const nlohmann::json& clip);
    void ProcessFrame(float progress) override { behaviour.ProcessFrame(progress); }
    void OnStop() override { behaviour.OnStop(); }
};

class HittedClip final : public Engine::PlayableBehaviour {
public:
    HittedBehaviour behaviour;
    static std::unique_ptr<Engine::PlayableBehaviour> CreatePlayable(Engine::GameObject* bound, const nlohmann::json& clip);
    void ProcessFrame(float progress) override { behaviour.ProcessFrame(progress); }
    void OnStop() override { behaviour.OnStop(); }
};

// The after-image track ("GhostTrailTrack"): while a clip plays, the bound object's AboutVFXGhostTrail leaves
// after-images; when it stops they stop coming and the ones made fade out.
class GhostTrailClip final : public Engine::PlayableBehaviour {
public:
    static std::unique_ptr<Engine::PlayableBehaviour> CreatePlayable(Engine::GameObject* bound, const nlohmann::json& clip);
    void ProcessFrame(float progress) override;
    void OnStop() override;

private:
    void Switch(bool on);
    Engine::ObjectRef bound_;
};

// Makes the three track kinds known to the timeline player.
void RegisterLookTracks();

} // namespace Kestrune

#pragma once

#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "battle/presentation/rendering/looks/SpriteLookClips.h"
#include "platform/engine/animation/TimelinePlayer.h"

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

// Makes both track kinds known to the timeline player.
void RegisterLookTracks();

} // namespace Kestrune

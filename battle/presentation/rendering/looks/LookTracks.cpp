/*
 * Turns timeline clip data into playables for the death, hit and after-image looks.
 * RegisterLookTracks hands the player one factory per track kind; the factories for the two sprite
 * looks copy the state, renderer and tuning record into a fresh behaviour, which then does the
 * frame work. The after-image clip has no behaviour and just flips a switch on the bound object.
 */
#include "battle/presentation/rendering/looks/LookTracks.h"

#include <nlohmann/json.hpp>

#include "app/Game.h"
#include "battle/presentation/rendering/looks/EffectComponents.h"
#include "data/config/SAConfigRecords.h"
#include "data/config/ScriptableAssetManager.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/scene/GameObject.h"

namespace Kestrune {

namespace {

Engine::Render::SpriteRenderer* SpriteOf(Engine::GameObject* bound) {
    return bound ? bound->GetComponent<Engine::Render::SpriteRenderer>() : nullptr;
}

template <typename Config>
const Config* ConfigOf(const nlohmann::json& clip) {
    // A missing, zero or negative id gives null, as does a call while Game::Configs is not set.
    // The behaviours skip their frames when they have no record.
    const int id = clip.value("config", 0);
    return id > 0 && Game::Configs ? Game::Configs->GetScriptableConfig<Config>(id) : nullptr;
}

} // namespace

std::unique_ptr<Engine::PlayableBehaviour> DieClip::CreatePlayable(Engine::GameObject* bound, const nlohmann::json& clip) {
    auto playable = std::make_unique<DieClip>();
    // The behaviour's own default serves as the fallback, so a clip without "state" keeps 2 here,
    // and 1 in HittedClip.
    playable->behaviour.m_State = clip.value("state", playable->behaviour.m_State);
    playable->behaviour.Bind(SpriteOf(bound));
    playable->behaviour.SetConfig(ConfigOf<SAConfig_Die>(clip));
    return playable;
}

std::unique_ptr<Engine::PlayableBehaviour> HittedClip::CreatePlayable(Engine::GameObject* bound, const nlohmann::json& clip) {
    auto playable = std::make_unique<HittedClip>();
    playable->behaviour.m_State = clip.value("state", playable->behaviour.m_State);
    playable->behaviour.Bind(SpriteOf(bound));
    playable->behaviour.SetConfig(ConfigOf<SAConfig_Hitted>(clip));
    return playable;
}

std::unique_ptr<Engine::PlayableBehaviour> GhostTrailClip::CreatePlayable(Engine::GameObject* bound, const nlohmann::json&) {
    auto playable = std::make_unique<GhostTrailClip>();
    playable->bound_ = bound;
    return playable;
}

// Progress is ignored: the switch is set again on each processed frame, so a trail component added
// during the clip is picked up too.
void GhostTrailClip::ProcessFrame(float) { Switch(true); }
void GhostTrailClip::OnStop() { Switch(false); }

void GhostTrailClip::Switch(bool on) {
    // The object is resolved through the reference at each switch, and nothing happens if it or
    // its trail component is absent.
    if (Engine::GameObject* object = bound_.get())
        if (auto* trail = object->GetComponent<AboutVFXGhostTrail>()) trail->openGhostTrail = on;
}

void RegisterLookTracks() {
    Engine::TimelinePlayer::RegisterTrackKind("DieTrack", &DieClip::CreatePlayable);
    Engine::TimelinePlayer::RegisterTrackKind("HittedTrack", &HittedClip::CreatePlayable);
    Engine::TimelinePlayer::RegisterTrackKind("GhostTrailTrack", &GhostTrailClip::CreatePlayable);
}

} // namespace Kestrune

/*
 * Runs a clock over tracks of clips and tells each clip's behaviour when the time is inside it and
 * when it has left. Restart only resets the state; the next Evaluate builds the behaviours. Update
 * feeds Advance, which either evaluates the new time or stops at the end. Stop is the common exit
 * for ending, disabling and destruction.
 */
#include "platform/engine/animation/TimelinePlayer.h"

#include <algorithm>
#include <map>

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Transform.h"

namespace Engine {

namespace {

// The map is created on first use, so kinds can be registered during static initialization
// whatever the order of the source files.
std::map<std::string, TrackKind>& Kinds() {
    static std::map<std::string, TrackKind> kinds;
    return kinds;
}

} // namespace

// Registering a name again replaces its factory; behaviours already built are unaffected.
void TimelinePlayer::RegisterTrackKind(const std::string& name, TrackKind kind) { Kinds()[name] = std::move(kind); }

void TimelinePlayer::ApplyProperties(const nlohmann::json& properties) {
    playOnAwake = properties.value("playOnAwake", playOnAwake);
    const auto tracks = properties.find("tracks");
    if (tracks == properties.end() || !tracks->is_array()) return;
    for (const nlohmann::json& t : *tracks) {
        Track track;
        track.kind = t.value("kind", std::string());
        track.binding = t.value("binding", std::string());
        if (const auto clips = t.find("clips"); clips != t.end() && clips->is_array())
            for (const nlohmann::json& c : *clips) {
                // The properties and the clip are added together: Build pairs the two lists by
                // index.
                track.clipProperties.push_back(c);
                Clip& clip = track.clips.emplace_back();
                clip.start = std::max(c.value("start", 0.0f), 0.0f);
                // The lower bound keeps the division by the duration in Evaluate away from zero.
                clip.duration = std::max(c.value("duration", 1.0f), 1e-4f);
            }
        tracks_.push_back(std::move(track));
    }
}

// A binding that finds no object still calls the factory, with null. Clips of an unknown kind get
// no behaviour here but still count in duration().
void TimelinePlayer::Build() {
    for (Track& track : tracks_) {
        const auto kind = Kinds().find(track.kind);
        if (kind == Kinds().end()) {
            Log::WarningF("timeline of '{}': no track kind '{}'", gameObject()->name(), track.kind);
            continue;
        }
        Transform* bound = track.binding.empty() ? &gameObject()->transform() : gameObject()->transform().Find(track.binding);
        for (size_t i = 0; i < track.clips.size(); ++i)
            track.clips[i].behaviour = kind->second(bound ? bound->gameObject() : nullptr, track.clipProperties[i]);
    }
}

// The latest clip end, not a sum: clips at 0 for 0.5 and at 0.3 for 0.4 give 0.7. Without clips it
// is 0.
float TimelinePlayer::duration() const {
    float end = 0.0f;
    for (const Track& track : tracks_)
        for (const Clip& clip : track.clips) end = std::max(end, clip.start + clip.duration);
    return end;
}

// Evaluates at time 0 at once, so clips that start there get their first frame inside this call.
void TimelinePlayer::Play() {
    Restart();
    Evaluate();
}

void TimelinePlayer::Restart() {
    // Comes first so that running behaviours get OnStop before Build replaces them.
    Stop();
    built_ = false;
    playing_ = true;
    time_ = 0.0f;
}

void TimelinePlayer::Stop() {
    for (Track& track : tracks_)
        for (Clip& clip : track.clips)
            if (clip.inside) {
                // Cleared before the call, so a Stop made from within OnStop does not notify this
                // clip again.
                clip.inside = false;
                if (clip.behaviour) clip.behaviour->OnStop();
            }
    playing_ = false;
}

void TimelinePlayer::Advance(float deltaTime) {
    if (!playing_) return;
    time_ += deltaTime;
    // Reaching the end gives no further ProcessFrame; the clips still running only get OnStop.
    if (time_ >= duration()) return Stop();
    Evaluate();
}

// Clips the time is inside get a frame; clips it has left stop.
void TimelinePlayer::Evaluate() {
    if (!built_) {
        Build();
        built_ = true;
    }
    for (Track& track : tracks_)
        for (Clip& clip : track.clips) {
            // The end is exclusive: of clips covering 0 to 0.5 and 0.5 to 1, only the second is
            // inside at 0.5. A clip from 0.5 lasting 2 has progress 0.25 at time 1.
            const bool inside = time_ >= clip.start && time_ < clip.start + clip.duration;
            if (inside) {
                clip.inside = true;
                if (clip.behaviour) clip.behaviour->ProcessFrame((time_ - clip.start) / clip.duration);
            } else if (clip.inside) {
                clip.inside = false;
                if (clip.behaviour) clip.behaviour->OnStop();
            }
        }
}

// The object's children may not be there yet: the first frame binds the tracks.
void TimelinePlayer::OnEnable() {
    if (playOnAwake) Restart();
}

void TimelinePlayer::Update() { Advance(Time::deltaTime()); }

// Disabling ends playback rather than pausing it, so enabling again begins at zero or, without
// playOnAwake, waits for Play.
void TimelinePlayer::OnDisable() { Stop(); }

void TimelinePlayer::OnDestroy() { Stop(); }

} // namespace Engine

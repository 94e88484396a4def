#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/scene/Component.h"

namespace Engine {

class GameObject;

// What a timeline clip does while the player is inside it: one call per frame with the clip's progress (0 at
// its start, 1 at its end), and a stop when the player leaves the clip, stops or is destroyed.
class PlayableBehaviour {
public:
    virtual ~PlayableBehaviour() = default;
    virtual void ProcessFrame(float progress) = 0;
    virtual void OnStop() = 0;
};

// Makes the behaviour of one clip of a track kind, bound to the track's object (null when the binding path
// names no object) and set from the clip's properties.
using TrackKind = std::function<std::unique_ptr<PlayableBehaviour>(GameObject* bound, const nlohmann::json& clip)>;

// Plays an authored timeline: tracks of clips on the game's clock, each track bound to an object below the
// player by a path ("" is the player's own object). Template properties:
//   {"playOnAwake": true, "tracks": [{"kind": "DieTrack", "binding": "Body",
//                                     "clips": [{"start": 0, "duration": 0.5, ...clip properties}]}]}
// The timeline lasts until its last clip ends and does not loop. Played again, every clip starts afresh;
// played on enable, its first frame is the first update.
class TimelinePlayer final : public Component {
public:
    static void RegisterTrackKind(const std::string& name, TrackKind kind);

    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    float time() const { return time_; }
    float duration() const;
    bool playOnAwake = true;

    void ApplyProperties(const nlohmann::json& properties) override;
    // Advances by `deltaTime` seconds (the update uses the frame's game time).
    void Advance(float deltaTime);

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Clip {
        float start = 0.0f;
        float duration = 1.0f;
        std::unique_ptr<PlayableBehaviour> behaviour;
        bool inside = false;
    };
    struct Track {
        std::string kind;
        std::string binding;
        std::vector<nlohmann::json> clipProperties;
        std::vector<Clip> clips;
    };
    // From the start, with fresh behaviours for every clip made at the next evaluation.
    void Restart();
    // Fresh behaviours for every clip, bound to the tracks' objects as they are now.
    void Build();
    void Evaluate();

    std::vector<Track> tracks_;
    bool built_ = false;
    bool playing_ = false;
    float time_ = 0.0f;
};

} // namespace Engine

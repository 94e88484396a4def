#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/animation/AnimationCurve.h"
#include "platform/engine/animation/CurveBinding.h"

namespace Engine {

// The animator's string hash of state and parameter names (32-bit FNV-1a, as a signed int).
int AnimatorStringToHash(std::string_view name);

// A value a clip drives over its time, linearly between keys ("currentFrame" of a sprite sheet, "localScale.x"),
// on the animator's object or on the object at `path` below it ("Label", "Slots/Slot1").
struct ClipCurve {
    std::string path;
    std::string property;
    CurveBinding binding;
    std::vector<Keyframe> keys; // sorted by time
    float Evaluate(float time) const;
};

struct AnimationClip {
    std::string name;
    float length = 1.0f; // seconds
    bool loop = false;
    std::vector<ClipCurve> curves;
};

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    int nameHash = 0;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    int parameter = 0; // index into the controller's parameters
    ConditionMode mode = ConditionMode::If;
    float threshold = 0.0f;
};

struct AnimatorState {
    std::string name;
    int nameHash = 0;     // of the short name
    int fullPathHash = 0; // of "Layer.Name"
    int clip = -1;        // index into the controller's clips
    float speed = 1.0f;
    std::string tag;
};

struct AnimatorTransition {
    int from = -1; // state index; -1 from any state
    int to = 0;
    float duration = 0.0f; // seconds of cross-fade
    bool hasExitTime = false;
    float exitTime = 1.0f; // normalized time of `from` after which the transition may start
    std::vector<AnimatorCondition> conditions;
};

struct AnimatorLayer {
    std::string name;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions; // tried in order
    int defaultState = 0;
};

// An animator controller asset (JSON):
// {"clips": [{"name", "length", "loop", "curves": [{"path", "property", "keys": [[t, v], ...]}]}],
//  "parameters": [{"name", "type": "Float|Int|Bool|Trigger", "default"}],
//  "layers": [{"name", "defaultState", "states": [{"name", "clip" | "length"+"loop", "speed", "tag"}],
//              "transitions": [{"from": "State|Any", "to", "duration", "exitTime",
//                               "conditions": [{"parameter", "mode": "If|IfNot|Greater|Less|Equals|NotEqual",
//                                               "threshold"}]}]}]}
// A state without "clip" gets a clip of its own name with its "length" and "loop".
class AnimatorController {
public:
    std::string name;
    std::vector<AnimationClip> clips; // in stored order
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;

    // Null with `error` on a malformed description.
    static std::shared_ptr<const AnimatorController> FromJson(const nlohmann::json& description, std::string* error);
    // Loads (once per path) the asset at a virtual path.
    static std::shared_ptr<const AnimatorController> Load(std::string_view assetPath, std::string* error);

    int FindParameter(int nameHash) const;
    // The state index by short-name or full-path hash; -1 when absent.
    int FindState(int layer, int hash) const;
    const AnimationClip* ClipOf(const AnimatorState& state) const;
};

} // namespace Engine

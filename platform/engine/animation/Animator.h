#pragma once

#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/animation/AnimatorController.h"
#include "platform/engine/scene/Component.h"

namespace Engine {

// Components that take values driven by animation clips (a sprite sheet's "currentFrame").
class AnimatedProperties {
public:
    virtual ~AnimatedProperties() = default;
    virtual void SetAnimatedFloat(std::string_view property, float value) = 0;
};

struct AnimatorStateInfo {
    int shortNameHash = 0;
    int fullPathHash = 0;
    float normalizedTime = 0.0f; // grows past 1 as a looping state repeats
    float length = 0.0f;         // seconds of the state's clip
    float speed = 1.0f;
    bool loop = false;
    std::string tag;

    bool IsName(std::string_view name) const {
        int h = AnimatorStringToHash(name);
        return h == shortNameHash || h == fullPathHash;
    }
    bool IsTag(std::string_view t) const { return tag == t; }
};

// A clip that a layer's state plays, with its blend weight.
struct AnimatorClipInfo {
    const AnimationClip* clip = nullptr;
    float weight = 1.0f;
};

enum class AnimatorUpdateMode { Normal, UnscaledTime };

// Plays the states of an animator controller: per layer one current state (and, while cross-fading, the
// next one), transitions by parameters, clip curves written to the transform, UI node, graphics or
// AnimatedProperties of the object or of the child their path names. All enabled
// animators advance together once per frame, after the frame's updates (Animators::UpdateAll).
class Animator final : public Component {
public:
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

    float speed = 1.0f;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    static int StringToHash(std::string_view name) { return AnimatorStringToHash(name); }

    const std::shared_ptr<const AnimatorController>& runtimeAnimatorController() const { return controller_; }
    // Swaps the controller: every layer starts again in its default state, parameters at their defaults.
    void setRuntimeAnimatorController(std::shared_ptr<const AnimatorController> controller);
    // The controller's clips in stored order (empty without a controller).
    const std::vector<AnimationClip>& animationClips() const;
    // The controller's parameters (empty without a controller).
    const std::vector<AnimatorParameter>& parameters() const;
    int layerCount() const;
    int GetLayerIndex(std::string_view layerName) const;
    bool HasState(int layer, int stateHash) const;

    // Jumps to a state. Layer -1: the first layer that has it. Without a time the state starts over unless it
    // is already the current one.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = kKeepTime);
    void Play(int stateHash, int layer = -1, float normalizedTime = kKeepTime);
    // Fades into a state over `normalizedDuration` of the current state's length.
    void CrossFade(std::string_view stateName, float normalizedDuration, int layer = -1, float normalizedTime = kKeepTime);
    void CrossFade(int stateHash, float normalizedDuration, int layer = -1, float normalizedTime = kKeepTime);
    void CrossFadeInFixedTime(int stateHash, float seconds, int layer = -1, float normalizedTime = kKeepTime);
    void CrossFadeInFixedTime(std::string_view stateName, float seconds, int layer = -1, float normalizedTime = kKeepTime);

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    // The clip of the layer's current state (none for a state without a clip or a layer out of range).
    std::vector<AnimatorClipInfo> GetCurrentAnimatorClipInfo(int layer) const;
    bool IsInTransition(int layer) const;

    void SetFloat(std::string_view name, float v) { SetFloat(StringToHash(name), v); }
    void SetFloat(int id, float v);
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    float GetFloat(int id) const;
    void SetInteger(std::string_view name, int v) { SetInteger(StringToHash(name), v); }
    void SetInteger(int id, int v);
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    int GetInteger(int id) const;
    void SetBool(std::string_view name, bool v) { SetBool(StringToHash(name), v); }
    void SetBool(int id, bool v);
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    bool GetBool(int id) const;
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    void ResetTrigger(int id);

    // The last value a clip gave `property` of the object at `path` below the animator's (0 before any).
    float GetAnimatedFloat(std::string_view property, std::string_view path = {}) const;

    // Advances by a frame of `deltaTime` seconds (already chosen by update mode), then writes the curves.
    void Advance(float deltaTime);

    void ApplyProperties(const nlohmann::json& properties) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Playing {
        int state = -1;
        float time = 0.0f; // seconds into the state
    };
    struct LayerState {
        Playing current;
        Playing next;           // state -1 when not fading
        float fadeDuration = 0.0f;
        float fadeElapsed = 0.0f;
    };
    struct ParameterValue {
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };

    int ResolveLayer(int stateHash, int layer) const;
    float StateLength(int layer, int state) const;
    float NormalizedTime(int layer, const Playing& p) const;
    AnimatorStateInfo Info(int layer, const Playing& p) const;
    void StartFade(int layer, int state, float seconds, float normalizedTime);
    bool ConditionsHold(const AnimatorTransition& t);
    void TryTransitions(int layer);
    void WriteCurves();
    ParameterValue* Parameter(int id, AnimatorParameterType type);
    const ParameterValue* Parameter(int id, AnimatorParameterType type) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<LayerState> layers_;
    std::vector<ParameterValue> parameters_;
    struct AnimatedValue {
        std::string path;
        std::string property;
        float value = 0.0f;
    };
    std::vector<AnimatedValue> animated_;
};

// The enabled animators, advanced in one pass per frame.
class Animators {
public:
    static void UpdateAll(float deltaTime, float unscaledDeltaTime);
    static int count();
};

} // namespace Engine

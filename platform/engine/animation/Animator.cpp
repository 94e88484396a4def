/*
 * Runs animator controllers for the enabled animators, which add themselves to one shared list.
 * UpdateAll hands each its scaled or unscaled delta; Advance then moves every layer's states, ends
 * fades that have run out, looks for a transition and finally writes the clip curves to their
 * targets. The controller is shared, read-only data, while the playing states and parameter values
 * belong to the animator. Play and the cross-fades change the same layer states from outside,
 * between advances.
 */
#include "platform/engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/UIProperties.h"

namespace Engine {

namespace {

// Holds plain pointers and owns nothing: OnEnable adds an animator and OnDisable has to take it
// out again. Being a local static, the list is built on first use, whatever the order in which
// other statics are initialised.
std::vector<Animator*>& Enabled() {
    static std::vector<Animator*> list;
    return list;
}

// A static, because animationClips returns a reference that has to outlive the call.
const std::vector<AnimationClip>& NoClips() {
    static const std::vector<AnimationClip> none;
    return none;
}

const std::vector<AnimatorParameter>& NoParameters() {
    static const std::vector<AnimatorParameter> none;
    return none;
}

} // namespace

void Animators::UpdateAll(float deltaTime, float unscaledDeltaTime) {
    // Animators enabled or disabled by curve targets take effect next frame.
    std::vector<Animator*> list = Enabled();
    for (Animator* a : list) a->Advance(a->updateMode == AnimatorUpdateMode::UnscaledTime ? unscaledDeltaTime : deltaTime);
}

int Animators::count() { return static_cast<int>(Enabled().size()); }

void Animator::OnEnable() { Enabled().push_back(this); }
void Animator::OnDisable() { std::erase(Enabled(), this); }

// Rebuilds layers_ and parameters_ to match the controller index for index; the other methods use
// one index for both sides, so the controller must not be replaced without them. A null controller
// leaves both empty, which makes layerCount 0. Clearing animated_ makes GetAnimatedFloat return 0
// until curves are written again.
void Animator::setRuntimeAnimatorController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    layers_.clear();
    parameters_.clear();
    animated_.clear();
    if (!controller_) return;
    for (const AnimatorLayer& layer : controller_->layers) {
        LayerState s;
        s.current.state = layer.defaultState;
        s.next.state = -1;
        layers_.push_back(s);
    }
    for (const AnimatorParameter& p : controller_->parameters) parameters_.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
}

const std::vector<AnimationClip>& Animator::animationClips() const { return controller_ ? controller_->clips : NoClips(); }
const std::vector<AnimatorParameter>& Animator::parameters() const {
    return controller_ ? controller_->parameters : NoParameters();
}

int Animator::layerCount() const { return static_cast<int>(layers_.size()); }

int Animator::GetLayerIndex(std::string_view layerName) const {
    if (!controller_) return -1;
    for (size_t i = 0; i < controller_->layers.size(); ++i)
        if (controller_->layers[i].name == layerName) return static_cast<int>(i);
    return -1;
}

bool Animator::HasState(int layer, int stateHash) const { return controller_ && controller_->FindState(layer, stateHash) >= 0; }

// A layer given by the caller is never swapped for another: it is returned if it has the state,
// and otherwise the result is -1. Any negative layer searches from layer 0 upwards.
int Animator::ResolveLayer(int stateHash, int layer) const {
    if (!controller_) return -1;
    if (layer >= 0) return controller_->FindState(layer, stateHash) >= 0 ? layer : -1;
    for (int l = 0; l < layerCount(); ++l)
        if (controller_->FindState(l, stateHash) >= 0) return l;
    return -1;
}

// Needs a controller and valid indexes, as it checks neither. A state without a clip has length 0,
// which turns normalized times into 0 and makes a cross-fade out of it immediate.
float Animator::StateLength(int layer, int state) const {
    const AnimatorState& s = controller_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(state)];
    const AnimationClip* clip = controller_->ClipOf(s);
    return clip ? clip->length : 0.0f;
}

// Not wrapped for looping states: 3 seconds into a 2 second clip gives 1.5. Without a length it
// stays 0, so an exit time above 0 is not reached from such a state.
float Animator::NormalizedTime(int layer, const Playing& p) const {
    if (p.state < 0) return 0.0f;
    float length = StateLength(layer, p.state);
    return length > 0.0f ? p.time / length : 0.0f;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) { Play(StringToHash(stateName), layer, normalizedTime); }

void Animator::Play(int stateHash, int layer, float normalizedTime) {
    int l = ResolveLayer(stateHash, layer);
    if (l < 0) {
        Log::WarningF("Animator on '{}': no state with hash {} to play", gameObject()->name(), stateHash);
        return;
    }
    int state = controller_->FindState(l, stateHash);
    LayerState& s = layers_[static_cast<size_t>(l)];
    // Compared before the current state is overwritten below.
    bool same = s.current.state == state;
    // A jump also cancels a running fade, which would otherwise replace the state once it ran out.
    s.next.state = -1;
    s.current.state = state;
    // kKeepTime is minus infinity, so it compares equal only to itself and must not reach the
    // multiplication. A time of 0.5 in a 2 second state starts at 1 second.
    if (normalizedTime != kKeepTime)
        s.current.time = normalizedTime * StateLength(l, state);
    else if (!same)
        s.current.time = 0.0f;
}

// The common end of cross-fades and transitions. It takes valid indexes, a fade length in seconds
// and a start time as a fraction of the target's length; a length of 0 or less switches at once
// and drops any running fade.
void Animator::StartFade(int layer, int state, float seconds, float normalizedTime) {
    LayerState& s = layers_[static_cast<size_t>(layer)];
    float start = normalizedTime == kKeepTime ? 0.0f : normalizedTime * StateLength(layer, state);
    if (seconds <= 0.0f) {
        s.next.state = -1;
        s.current = {state, start};
        return;
    }
    // Fading into the state already playing only restarts it when a time is given.
    if (s.current.state == state && s.next.state < 0 && normalizedTime == kKeepTime) return;
    // A fade already running is replaced: its target is dropped, and the new fade starts from the
    // state that is still current.
    s.next = {state, start};
    s.fadeDuration = seconds;
    s.fadeElapsed = 0.0f;
}

void Animator::CrossFade(std::string_view stateName, float normalizedDuration, int layer, float normalizedTime) {
    CrossFade(StringToHash(stateName), normalizedDuration, layer, normalizedTime);
}

void Animator::CrossFade(int stateHash, float normalizedDuration, int layer, float normalizedTime) {
    int l = ResolveLayer(stateHash, layer);
    if (l < 0) {
        Log::WarningF("Animator on '{}': no state with hash {} to cross-fade to", gameObject()->name(), stateHash);
        return;
    }
    const LayerState& s = layers_[static_cast<size_t>(l)];
    // The duration is a share of the state being left, not of the target: 0.25 of a 2 second state
    // fades for 0.5 seconds.
    float seconds = normalizedDuration * (s.current.state >= 0 ? StateLength(l, s.current.state) : 0.0f);
    StartFade(l, controller_->FindState(l, stateHash), seconds, normalizedTime);
}

void Animator::CrossFadeInFixedTime(std::string_view stateName, float seconds, int layer, float normalizedTime) {
    CrossFadeInFixedTime(StringToHash(stateName), seconds, layer, normalizedTime);
}

void Animator::CrossFadeInFixedTime(int stateHash, float seconds, int layer, float normalizedTime) {
    int l = ResolveLayer(stateHash, layer);
    if (l < 0) {
        Log::WarningF("Animator on '{}': no state with hash {} to cross-fade to", gameObject()->name(), stateHash);
        return;
    }
    // The seconds are passed on as they are, so the length of the current state plays no part.
    StartFade(l, controller_->FindState(l, stateHash), seconds, normalizedTime);
}

AnimatorStateInfo Animator::Info(int layer, const Playing& p) const {
    AnimatorStateInfo info;
    // Outside a fade the next state is -1, so GetNextAnimatorStateInfo then returns these
    // defaults, with both hashes 0.
    if (!controller_ || p.state < 0) return info;
    const AnimatorState& s = controller_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(p.state)];
    const AnimationClip* clip = controller_->ClipOf(s);
    info.shortNameHash = s.nameHash;
    info.fullPathHash = s.fullPathHash;
    info.length = clip ? clip->length : 0.0f;
    info.loop = clip && clip->loop;
    info.speed = s.speed;
    info.tag = s.tag;
    info.normalizedTime = NormalizedTime(layer, p);
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    return Info(layer, layers_[static_cast<size_t>(layer)].current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    return Info(layer, layers_[static_cast<size_t>(layer)].next);
}

std::vector<AnimatorClipInfo> Animator::GetCurrentAnimatorClipInfo(int layer) const {
    if (!controller_ || layer < 0 || layer >= layerCount()) return {};
    const Playing& p = layers_[static_cast<size_t>(layer)].current;
    const AnimationClip* clip = controller_->ClipOf(controller_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(p.state)]);
    if (!clip) return {};
    // The weight is 1 even while a fade runs, as clips are not blended.
    return {{clip, 1.0f}};
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < layerCount() && layers_[static_cast<size_t>(layer)].next.state >= 0;
}

Animator::ParameterValue* Animator::Parameter(int id, AnimatorParameterType type) {
    // The cast is valid because this overload is called on a non-const animator, whose values are
    // not const either.
    return const_cast<ParameterValue*>(static_cast<const Animator*>(this)->Parameter(id, type));
}

// Looks up by hash and also demands the type. A mismatch logs a warning and returns null, upon
// which setters do nothing and getters return 0 or false.
const Animator::ParameterValue* Animator::Parameter(int id, AnimatorParameterType type) const {
    int index = controller_ ? controller_->FindParameter(id) : -1;
    if (index < 0 || controller_->parameters[static_cast<size_t>(index)].type != type) {
        Log::WarningF("Animator on '{}': no parameter of that kind with hash {}", gameObject() ? gameObject()->name() : "", id);
        return nullptr;
    }
    return &parameters_[static_cast<size_t>(index)];
}

void Animator::SetFloat(int id, float v) {
    if (auto* p = Parameter(id, AnimatorParameterType::Float)) p->f = v;
}
float Animator::GetFloat(int id) const {
    const auto* p = Parameter(id, AnimatorParameterType::Float);
    return p ? p->f : 0.0f;
}
void Animator::SetInteger(int id, int v) {
    if (auto* p = Parameter(id, AnimatorParameterType::Int)) p->i = v;
}
int Animator::GetInteger(int id) const {
    const auto* p = Parameter(id, AnimatorParameterType::Int);
    return p ? p->i : 0;
}
void Animator::SetBool(int id, bool v) {
    if (auto* p = Parameter(id, AnimatorParameterType::Bool)) p->b = v;
}
bool Animator::GetBool(int id) const {
    const auto* p = Parameter(id, AnimatorParameterType::Bool);
    return p && p->b;
}
void Animator::SetTrigger(int id) {
    // Triggers share the bool slot. The flag stays set over frames until a transition uses it or
    // ResetTrigger clears it.
    if (auto* p = Parameter(id, AnimatorParameterType::Trigger)) p->b = true;
}
void Animator::ResetTrigger(int id) {
    if (auto* p = Parameter(id, AnimatorParameterType::Trigger)) p->b = false;
}

// All conditions must hold, and an empty list does, which lets a transition depend on its exit
// time alone. Conditions name parameters by index, not by hash.
bool Animator::ConditionsHold(const AnimatorTransition& t) {
    for (const AnimatorCondition& c : t.conditions) {
        const AnimatorParameter& def = controller_->parameters[static_cast<size_t>(c.parameter)];
        const ParameterValue& v = parameters_[static_cast<size_t>(c.parameter)];
        // Ints are compared as floats, exact up to 16777216; beyond that neighbouring values can
        // compare equal.
        float number = def.type == AnimatorParameterType::Int ? static_cast<float>(v.i) : v.f;
        bool flag = v.b;
        bool holds = false;
        switch (c.mode) {
        case ConditionMode::If: holds = flag; break;
        case ConditionMode::IfNot: holds = !flag; break;
        case ConditionMode::Greater: holds = number > c.threshold; break;
        case ConditionMode::Less: holds = number < c.threshold; break;
        case ConditionMode::Equals: holds = number == c.threshold; break;
        case ConditionMode::NotEqual: holds = number != c.threshold; break;
        }
        if (!holds) return false;
    }
    return true;
}

// Starts at most one transition: the first in stored order that passes every check, so the order
// of the controller's list sets the priority. A layer that is fading is left alone, so its
// triggers stay set until the fade is over.
void Animator::TryTransitions(int layer) {
    LayerState& s = layers_[static_cast<size_t>(layer)];
    if (s.next.state >= 0) return;
    for (const AnimatorTransition& t : controller_->layers[static_cast<size_t>(layer)].transitions) {
        // A negative `from` means the transition may leave any state.
        if (t.from >= 0 && t.from != s.current.state) continue;
        if (t.from < 0 && t.to == s.current.state) continue; // an any-state transition does not re-enter itself
        if (t.hasExitTime && NormalizedTime(layer, s.current) < t.exitTime) continue;
        if (!ConditionsHold(t)) continue;
        // A trigger is used up by the transition it fires.
        for (const AnimatorCondition& c : t.conditions)
            if (controller_->parameters[static_cast<size_t>(c.parameter)].type == AnimatorParameterType::Trigger)
                parameters_[static_cast<size_t>(c.parameter)].b = false;
        // Time 0 rather than kKeepTime, so that a transition from a state to itself restarts it
        // instead of being ignored by StartFade.
        StartFade(layer, t.to, t.duration, 0.0f);
        return;
    }
}

void Animator::Advance(float deltaTime) {
    if (!controller_) return;
    float dt = deltaTime * speed;
    for (int l = 0; l < layerCount(); ++l) {
        LayerState& s = layers_[static_cast<size_t>(l)];
        auto step = [&](Playing& p) {
            const AnimatorState& st = controller_->layers[static_cast<size_t>(l)].states[static_cast<size_t>(p.state)];
            p.time += dt * st.speed;
            const AnimationClip* clip = controller_->ClipOf(st);
            // A state that does not loop holds its last frame.
            if (clip && !clip->loop) p.time = std::min(p.time, clip->length);
        };
        // The current state keeps moving during a fade, since its curves are still the ones
        // written.
        step(s.current);
        if (s.next.state >= 0) {
            step(s.next);
            // Fade time follows the animator's speed but not the state's: at speed 2, a 0.5 second
            // fade ends after 0.25 seconds.
            s.fadeElapsed += dt;
            if (s.fadeElapsed >= s.fadeDuration) {
                // The target keeps the time it gathered during the fade, so it carries on from
                // there instead of starting over.
                s.current = s.next;
                s.next.state = -1;
            }
        }
        // Checked after the step, so that exit times reached in this frame count; a fade starts next frame.
        TryTransitions(l);
    }
    WriteCurves();
}

// Samples only each layer's current state, so a fade shows the old state's values until it ends.
// Layers are written in order: where two drive the same property of the same path, the one with
// the higher index wins.
void Animator::WriteCurves() {
    for (int l = 0; l < layerCount(); ++l) {
        const Playing& p = layers_[static_cast<size_t>(l)].current;
        const AnimationClip* clip = controller_->ClipOf(controller_->layers[static_cast<size_t>(l)].states[static_cast<size_t>(p.state)]);
        if (!clip || clip->curves.empty()) continue;
        // Only the sampling time wraps, 5 seconds in a 2 second loop reading the curve at 1;
        // p.time itself keeps growing for NormalizedTime. Times of clips that do not loop were
        // already capped in Advance.
        float t = clip->loop && clip->length > 0.0f ? std::fmod(p.time, clip->length) : p.time;
        for (const ClipCurve& curve : clip->curves) {
            float value = curve.Evaluate(t);
            // One entry per pair of path and property. It is recorded before the target is looked
            // up, so GetAnimatedFloat answers even if no object is found at the path.
            auto it = std::find_if(animated_.begin(), animated_.end(),
                                   [&](const AnimatedValue& v) { return v.property == curve.property && v.path == curve.path; });
            if (it == animated_.end())
                animated_.push_back({curve.path, curve.property, value});
            else
                it->value = value;
            Transform* target = curve.path.empty() ? &gameObject()->transform() : gameObject()->transform().Find(curve.path);
            if (target) ApplyCurve(*target->gameObject(), curve.binding, curve.property, value);
        }
    }
}

float Animator::GetAnimatedFloat(std::string_view property, std::string_view path) const {
    for (const AnimatedValue& v : animated_)
        if (v.property == property && v.path == path) return v.value;
    return 0.0f;
}

void Animator::ApplyProperties(const nlohmann::json& p) {
    UI::Read(p, "speed", speed);
    bool unscaled = false;
    UI::Read(p, "unscaledTime", unscaled);
    // Only true changes the mode; false does not switch an animator back to Normal.
    if (unscaled) updateMode = AnimatorUpdateMode::UnscaledTime;
    if (auto it = p.find("controller"); it != p.end() && it->is_string()) {
        std::string error;
        auto controller = AnimatorController::Load(it->get<std::string>(), &error);
        // Thrown before the swap, so a failed load leaves the previous controller and its playing
        // states in place.
        if (!controller) throw std::runtime_error(error);
        setRuntimeAnimatorController(std::move(controller));
    }
}

} // namespace Engine

/*
 * Builds an animator controller from its JSON description, turning the names that link states,
 * clips and parameters into indices, and answers lookups on the result. Parse reads clips, then
 * parameters, then layers, because each step resolves names against what was read before it. Bad
 * input throws through Fail, and FromJson turns the exception into a null result with a message.
 * Load adds file reading and a cache by path, shared by all callers under a mutex.
 */
#include "platform/engine/animation/AnimatorController.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/engine/resources/Resources.h"

namespace Engine {

namespace {

using nlohmann::json;

// Never returns, which lets functions with a result end in a call to it without a return
// statement. The message reaches the caller through the catch in FromJson.
[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error(what); }

// A missing key and an explicit null both give the fallback, while a value of the wrong type fails
// with the key's name. A node that is not an object also gives the fallback, since find reports no
// match there; required names are therefore checked for emptiness by the callers.
template <typename T>
T Value(const json& node, const char* key, T fallback) {
    auto it = node.find(key);
    if (it == node.end() || it->is_null()) return fallback;
    try {
        return it->get<T>();
    } catch (const json::exception&) {
        Fail(std::string("'") + key + "' has the wrong type");
    }
}

AnimatorParameterType ParameterType(const std::string& name) {
    static const std::pair<const char*, AnimatorParameterType> names[] = {{"Float", AnimatorParameterType::Float},
                                                                        {"Int", AnimatorParameterType::Int},
                                                                        {"Bool", AnimatorParameterType::Bool},
                                                                        {"Trigger", AnimatorParameterType::Trigger}};
    // The match is exact and case-sensitive, so "float" is refused.
    for (const auto& [n, t] : names)
        if (name == n) return t;
    Fail("unknown parameter type '" + name + "'");
}

ConditionMode Mode(const std::string& name) {
    static const std::pair<const char*, ConditionMode> names[] = {{"If", ConditionMode::If},         {"IfNot", ConditionMode::IfNot},
                                                                {"Greater", ConditionMode::Greater}, {"Less", ConditionMode::Less},
                                                                {"Equals", ConditionMode::Equals},   {"NotEqual", ConditionMode::NotEqual}};
    for (const auto& [n, m] : names)
        if (name == n) return m;
    Fail("unknown condition mode '" + name + "'");
}

AnimationClip ReadClip(const json& node) {
    AnimationClip clip;
    clip.name = Value<std::string>(node, "name", "");
    if (clip.name.empty()) Fail("a clip has no name");
    // A negative length becomes 0; a missing one is 1 second.
    clip.length = std::max(0.0f, Value<float>(node, "length", 1.0f));
    clip.loop = Value<bool>(node, "loop", false);
    if (auto curves = node.find("curves"); curves != node.end())
        for (const json& c : *curves) {
            ClipCurve curve;
            curve.path = Value<std::string>(c, "path", "");
            curve.property = Value<std::string>(c, "property", "");
            // Resolved once here so that ApplyCurve can switch on the target instead of comparing
            // names. The property string is kept as well, because Custom targets are addressed by
            // it.
            curve.binding = CurveBinding::Of(curve.property);
            AnimationCurve keys;
            // The property is tested first: an entry that is not an object has an empty property
            // and fails here, before c.value, which throws on a non-object, is reached.
            if (curve.property.empty() || !AnimationCurve::FromJson(c.value("keys", json::array()), keys))
                Fail("clip '" + clip.name + "' has a malformed curve");
            curve.keys = keys.keys();
            clip.curves.push_back(std::move(curve));
        }
    return clip;
}

// Throws on the first error, so a partly filled controller never leaves this function. Indices are
// stored rather than pointers because the vectors still grow while the layers are read.
std::shared_ptr<const AnimatorController> Parse(const json& d) {
    auto c = std::make_shared<AnimatorController>();
    c->name = Value<std::string>(d, "name", "");
    for (const json& node : d.value("clips", json::array())) c->clips.push_back(ReadClip(node));
    // Searches the clips as they stand at the time of the call, including those added for earlier
    // states that have only a "length". With duplicate names the first one wins.
    auto clipIndex = [&](const std::string& name) {
        for (size_t i = 0; i < c->clips.size(); ++i)
            if (c->clips[i].name == name) return static_cast<int>(i);
        return -1;
    };
    for (const json& node : d.value("parameters", json::array())) {
        AnimatorParameter p;
        p.name = Value<std::string>(node, "name", "");
        if (p.name.empty()) Fail("a parameter has no name");
        p.nameHash = AnimatorStringToHash(p.name);
        p.type = ParameterType(Value<std::string>(node, "type", "Float"));
        // The JSON type of the default decides which fields are set, not the declared parameter
        // type. A number fills both numeric fields, the integer one cut toward zero: 2.7 gives 2.7
        // and 2. Other JSON types leave the defaults at zero and false.
        if (auto def = node.find("default"); def != node.end()) {
            if (def->is_boolean()) p.defaultBool = def->get<bool>();
            else if (def->is_number()) {
                p.defaultFloat = def->get<float>();
                p.defaultInt = static_cast<int>(p.defaultFloat);
            }
        }
        c->parameters.push_back(std::move(p));
    }
    const json layers = d.value("layers", json::array());
    // A controller that parses has at least one layer.
    if (layers.empty()) Fail("the controller has no layer");
    for (const json& node : layers) {
        AnimatorLayer layer;
        layer.name = Value<std::string>(node, "name", "Base Layer");
        // States must be complete before the transitions are read, since stateIndex searches them.
        for (const json& s : node.value("states", json::array())) {
            AnimatorState state;
            state.name = Value<std::string>(s, "name", "");
            if (state.name.empty()) Fail("a state of layer '" + layer.name + "' has no name");
            state.nameHash = AnimatorStringToHash(state.name);
            // State "Run" of layer "Base" is hashed as "Base.Run", which lets FindState tell equal
            // short names of different layers apart by their full path.
            state.fullPathHash = AnimatorStringToHash(layer.name + "." + state.name);
            state.speed = Value<float>(s, "speed", 1.0f);
            state.tag = Value<std::string>(s, "tag", "");
            // "clip" takes precedence over "length". A state with neither keeps clip at -1, for
            // which ClipOf returns null.
            if (s.contains("clip")) {
                state.clip = clipIndex(Value<std::string>(s, "clip", ""));
                if (state.clip < 0) Fail("state '" + state.name + "' names an unknown clip");
            } else if (s.contains("length")) {
                AnimationClip clip;
                clip.name = state.name;
                clip.length = std::max(0.0f, Value<float>(s, "length", 1.0f));
                clip.loop = Value<bool>(s, "loop", false);
                c->clips.push_back(std::move(clip));
                // Taken after the push: with three clips already stored, the new one is at index
                // 3.
                state.clip = static_cast<int>(c->clips.size()) - 1;
            }
            layer.states.push_back(std::move(state));
        }
        // Needed for the default state too: without "defaultState" the index stays 0, which must
        // name an existing state.
        if (layer.states.empty()) Fail("layer '" + layer.name + "' has no state");
        // Returns a valid index or throws, so its callers need no check for -1. The first of
        // several states with the same name is chosen.
        auto stateIndex = [&](const std::string& name) {
            for (size_t i = 0; i < layer.states.size(); ++i)
                if (layer.states[i].name == name) return static_cast<int>(i);
            Fail("layer '" + layer.name + "' has no state '" + name + "'");
        };
        if (node.contains("defaultState")) layer.defaultState = stateIndex(Value<std::string>(node, "defaultState", ""));
        for (const json& t : node.value("transitions", json::array())) {
            AnimatorTransition tr;
            // A missing "from" means any state. The word "Any" is reserved here, so it is not
            // looked up among the states.
            std::string from = Value<std::string>(t, "from", "Any");
            tr.from = from == "Any" ? -1 : stateIndex(from);
            // A missing "to" becomes an empty name, which no state can have, and so fails.
            tr.to = stateIndex(Value<std::string>(t, "to", ""));
            tr.duration = std::max(0.0f, Value<float>(t, "duration", 0.0f));
            // The presence of the key is what matters: an exit time of 0 still sets hasExitTime,
            // while null counts as absent.
            if (auto exit = t.find("exitTime"); exit != t.end() && !exit->is_null()) {
                tr.hasExitTime = true;
                tr.exitTime = Value<float>(t, "exitTime", 1.0f);
            }
            for (const json& cond : t.value("conditions", json::array())) {
                AnimatorCondition k;
                int hash = AnimatorStringToHash(Value<std::string>(cond, "parameter", ""));
                // Works only because the parameters were all read before the layers. The index
                // stays valid as the list no longer changes in this function.
                k.parameter = c->FindParameter(hash);
                if (k.parameter < 0) Fail("a transition of layer '" + layer.name + "' names an unknown parameter");
                k.mode = Mode(Value<std::string>(cond, "mode", "If"));
                k.threshold = Value<float>(cond, "threshold", 0.0f);
                tr.conditions.push_back(k);
            }
            layer.transitions.push_back(std::move(tr));
        }
        c->layers.push_back(std::move(layer));
    }
    return c;
}

} // namespace

// The unsigned arithmetic wraps at 32 bits by design, and the final cast makes hashes in the upper
// half negative: "a" gives 0xE40C292C, which is -468965076.
int AnimatorStringToHash(std::string_view name) {
    uint32_t h = 2166136261u;
    // Reading bytes as unsigned keeps those from 0x80 up, as in UTF-8 names, from being
    // sign-extended before the xor.
    for (unsigned char ch : name) {
        h ^= ch;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

// Times outside the keys hold the first or last value, and a curve without keys is 0.
float ClipCurve::Evaluate(float time) const {
    if (keys.empty()) return 0.0f;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Finds the first key later than the time. The two checks above rule out both ends of the
    // list, so the key and its predecessor exist. With keys (0, 0) and (2, 10), time 0.5 gives 0 +
    // 10 * 0.5 / 2 = 2.5.
    auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *it;
    const Keyframe& a = *(it - 1);
    float span = b.time - a.time;
    return span > 0.0f ? a.value + (b.value - a.value) * (time - a.time) / span : b.value;
}

std::shared_ptr<const AnimatorController> AnimatorController::FromJson(const json& description, std::string* error) {
    try {
        if (!description.is_object()) Fail("the description is not an object");
        // The json library's own exceptions derive from std::exception too, so they end as a null
        // result like those of Fail.
        return Parse(description);
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return nullptr;
    }
}

// Failures are not cached, so a later call for the same path reads the file again.
std::shared_ptr<const AnimatorController> AnimatorController::Load(std::string_view assetPath, std::string* error) {
    static std::mutex mutex;
    // The transparent comparator lets find take the string_view without building a string.
    static std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> cache;
    {
        // The lock ends with this block, so reading and parsing one asset does not hold up callers
        // that want another.
        std::lock_guard lock(mutex);
        if (auto it = cache.find(assetPath); it != cache.end()) return it->second;
    }
    LoadResult file = Resources::LoadNow(assetPath);
    if (!file.ok()) {
        if (error) *error = "animator controller '" + std::string(assetPath) + "' could not be read";
        return nullptr;
    }
    // With exceptions turned off, bad syntax gives a discarded value. FromJson is then skipped and
    // the reason stays empty, which selects the "not JSON" message below.
    json d = json::parse(file.bytes, nullptr, false);
    std::string why;
    auto controller = d.is_discarded() ? nullptr : FromJson(d, &why);
    if (!controller) {
        if (error) *error = "animator controller '" + std::string(assetPath) + "': " + (why.empty() ? "not JSON" : why);
        return nullptr;
    }
    std::lock_guard lock(mutex);
    // Two threads may have loaded the same path at once. emplace keeps the entry that came first,
    // and the later thread still returns its own equivalent controller.
    cache.emplace(std::string(assetPath), controller);
    return controller;
}

// Gives the first match, or -1, which Parse relies on to detect unknown parameters.
int AnimatorController::FindParameter(int nameHash) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].nameHash == nameHash) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindState(int layer, int hash) const {
    // An invalid layer is answered like an unknown state.
    if (layer < 0 || layer >= static_cast<int>(layers.size())) return -1;
    const auto& states = layers[static_cast<size_t>(layer)].states;
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].nameHash == hash || states[i].fullPathHash == hash) return static_cast<int>(i);
    return -1;
}

// The pointer refers into the controller's own clips, so it must not outlive the controller.
const AnimationClip* AnimatorController::ClipOf(const AnimatorState& state) const {
    return state.clip >= 0 && state.clip < static_cast<int>(clips.size()) ? &clips[static_cast<size_t>(state.clip)] : nullptr;
}

} // namespace Engine

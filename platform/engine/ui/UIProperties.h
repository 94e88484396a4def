#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"

namespace Engine {
class GameObject;
class AnimationCurve;
}

namespace Engine::UI {

// Readers for component properties of object templates; each leaves `out` unchanged when the key is absent
// and throws std::runtime_error naming the key when the value has the wrong shape.
void ReadVector2(const nlohmann::json& node, const char* key, Vector2& out);
void ReadVector3(const nlohmann::json& node, const char* key, Vector3& out);
// "#RRGGBB[AA]" or [r, g, b(, a)] in 0..1.
void ReadColor(const nlohmann::json& node, const char* key, Color& out);
void ReadCurve(const nlohmann::json& node, const char* key, AnimationCurve& out);

template <typename T>
void Read(const nlohmann::json& node, const char* key, T& out) {
    auto it = node.find(key);
    if (it == node.end()) return;
    try {
        out = it->get<T>();
    } catch (const nlohmann::json::exception&) {
        throw std::runtime_error(std::string("property '") + key + "' has the wrong type");
    }
}

// Reads an enumeration given by name; throws on an unknown name.
template <typename E, size_t N>
void ReadEnum(const nlohmann::json& node, const char* key, E& out, const std::pair<const char*, E> (&names)[N]) {
    auto it = node.find(key);
    if (it == node.end()) return;
    if (it->is_number_integer()) {
        out = static_cast<E>(it->get<int>());
        return;
    }
    std::string name = it->is_string() ? it->get<std::string>() : std::string();
    for (const auto& [n, v] : names)
        if (name == n) {
            out = v;
            return;
        }
    throw std::runtime_error(std::string("property '") + key + "' has an unknown value '" + name + "'");
}

// An object below (or above, with "..") `from`: "" is `from` itself, "a/b" a path of child names,
// "../x" climbs one level first. nullptr when a segment is missing.
GameObject* ResolvePath(GameObject* from, std::string_view path);

} // namespace Engine::UI

/*
 * Converts JSON property values into engine types and walks object paths. The readers share one
 * pattern: look up the key, return if it is absent, check the shape, then assign, with WrongShape
 * building the error text.
 */
#include "platform/engine/ui/UIProperties.h"

#include "platform/engine/animation/AnimationCurve.h"
#include "platform/engine/scene/GameObject.h"

namespace Engine::UI {

namespace {

// Returns the exception instead of throwing it, so the throw stays visible at the call site.
std::runtime_error WrongShape(const char* key, const char* expected) {
    return std::runtime_error(std::string("property '") + key + "' needs " + expected);
}

} // namespace

void ReadVector2(const nlohmann::json& node, const char* key, Vector2& out) {
    auto it = node.find(key);
    if (it == node.end()) return;
    // The size is tested before the elements are indexed; the || order matters.
    if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
        throw WrongShape(key, "2 numbers");
    out = {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

void ReadVector3(const nlohmann::json& node, const char* key, Vector3& out) {
    auto it = node.find(key);
    if (it == node.end()) return;
    if (!it->is_array() || it->size() != 3) throw WrongShape(key, "3 numbers");
    for (const auto& v : *it)
        if (!v.is_number()) throw WrongShape(key, "3 numbers");
    // Assigned after all three elements pass, so a failed read leaves out as it was.
    out = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

void ReadColor(const nlohmann::json& node, const char* key, Color& out) {
    auto it = node.find(key);
    if (it == node.end()) return;
    if (it->is_string()) {
        auto parsed = Color::ParseHtml(it->get<std::string>());
        if (!parsed) throw WrongShape(key, "an HTML colour");
        out = *parsed;
        return;
    }
    if (!it->is_array() || it->size() < 3 || it->size() > 4) throw WrongShape(key, "an HTML colour or 3-4 numbers");
    for (const auto& v : *it)
        if (!v.is_number()) throw WrongShape(key, "an HTML colour or 3-4 numbers");
    // Three numbers mean an opaque colour: [1, 0.5, 0] gets alpha 1.
    out = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(),
           it->size() == 4 ? (*it)[3].get<float>() : 1.0f};
}

void ReadCurve(const nlohmann::json& node, const char* key, AnimationCurve& out) {
    auto it = node.find(key);
    if (it == node.end()) return;
    if (!AnimationCurve::FromJson(*it, out)) throw WrongShape(key, "a list of [time, value] keys");
}

// Consumes one segment per turn: "../a" goes to the parent, then to its child a. Empty segments
// and "." stay in place, so "a//b" equals "a/b". A null from gives nullptr, as does climbing above
// a root.
GameObject* ResolvePath(GameObject* from, std::string_view path) {
    GameObject* current = from;
    while (current && !path.empty()) {
        size_t slash = path.find('/');
        std::string_view segment = path.substr(0, slash);
        if (segment == "..") {
            Transform* parent = current->transform().parent();
            current = parent ? parent->gameObject() : nullptr;
        } else if (!segment.empty() && segment != ".") {
            Transform* child = current->transform().Find(segment);
            current = child ? child->gameObject() : nullptr;
        }
        // Has to come before remove_prefix: npos + 1 wraps to 0, which would remove nothing and
        // repeat the last segment.
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return current;
}

} // namespace Engine::UI

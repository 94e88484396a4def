/*
 * Keeps one process-wide table from action names to functions and parses the bindings that refer
 * to it. Bind goes through ForEachBinding, which checks names up front, while the listeners it
 * adds look the name up again on each Invoke, so actions must be registered before templates that
 * use them are read.
 */
#include "platform/engine/ui/UIActions.h"

#include <map>

#include "platform/engine/Log.h"

namespace Engine::UI {

namespace {

std::map<std::string, UIActions::Action, std::less<>>& Actions() {
    static std::map<std::string, UIActions::Action, std::less<>> actions;
    return actions;
}

} // namespace

// Registering a name again replaces its action, also for listeners already bound, since they hold
// the name and not the function.
void UIActions::Register(std::string name, Action action) { Actions().insert_or_assign(std::move(name), std::move(action)); }

bool UIActions::Has(std::string_view name) { return Actions().find(name) != Actions().end(); }

void UIActions::Invoke(std::string_view name, GameObject& source, const nlohmann::json& argument) {
    auto it = Actions().find(name);
    if (it == Actions().end()) {
        Log::ErrorF("UI action '{}' is not registered", name);
        return;
    }
    it->second(source, argument);
}

void UIActions::ForEachBinding(const nlohmann::json& p, const char* key,
                               const std::function<void(std::string, nlohmann::json)>& each) {
    auto it = p.find(key);
    if (it == p.end()) return;
    // A single binding is wrapped in a list so both forms share the loop.
    nlohmann::json list = it->is_array() ? *it : nlohmann::json::array({*it});
    for (const auto& b : list) {
        std::string name;
        nlohmann::json arg;
        if (b.is_string()) {
            name = b.get<std::string>();
        } else if (b.is_object() && b.contains("action") && b["action"].is_string()) {
            name = b["action"].get<std::string>();
            // Without "arg" the action receives a JSON null, which RegisterIntMethod turns into 0.
            arg = b.value("arg", nlohmann::json());
        } else {
            throw std::runtime_error(std::string("property '") + key + "' needs action names");
        }
        if (!Has(name)) throw std::runtime_error(std::string("property '") + key + "' names the unknown action '" + name + "'");
        each(std::move(name), std::move(arg));
    }
}

} // namespace Engine::UI

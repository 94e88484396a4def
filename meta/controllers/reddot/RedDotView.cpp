/*
 * Ties a screen object to the badge node of its type: Start attaches the object, OnDestroy
 * detaches it. Both look the node up by type, so ApplyProperties has to set it before Start and it
 * must not change afterwards.
 */
#include "meta/controllers/reddot/RedDotView.h"

#include <nlohmann/json.hpp>

#include "meta/controllers/reddot/RedDotManger.h"
#include "platform/engine/Log.h"

namespace Kestrune {

void RedDotView::Refresh() {
    for (const auto& listener : m_OnRefresh)
        if (listener) listener();
}

// A missing key, a value of another JSON type or an unknown name keeps the present setting.
void RedDotView::ApplyProperties(const nlohmann::json& properties) {
    if (auto it = properties.find("type"); it != properties.end() && it->is_string()) {
        if (auto parsed = ParseRedDotType(it->get<std::string>())) {
            type = *parsed;
        } else {
            Engine::Log::WarningF("Red dot view: unknown node type '{}'", it->get<std::string>());
        }
    }
    if (auto it = properties.find("hasLogic"); it != properties.end() && it->is_boolean()) hasLogic = it->get<bool>();
}

void RedDotView::Start() {
    RedDotManger* manager = RedDotManger::Current();
    if (!manager) return;
    RedDotItem& node = manager->GetOrNew(type);
    node.AddItemView(gameObject(), hasLogic ? this : nullptr);
    node.Refresh();
}

void RedDotView::OnDestroy() {
    if (RedDotManger* manager = RedDotManger::Current()) manager->GetOrNew(type).RemoveItemView(gameObject());
}

} // namespace Kestrune

/*
 * Setters that tolerate null: a missing label or node is skipped, so callers need no check.
 */
#include "meta/screens/ScreenNodes.h"

#include "platform/engine/ui/Text.h"

namespace Kestrune::Screens {

void SetText(Engine::UI::Text* text, std::string value) {
    if (text) text->setText(std::move(value));
}

void SetActive(Engine::GameObject* node, bool active) {
    if (node) node->SetActive(active);
}

} // namespace Kestrune::Screens

/*
 * Sets text and visibility on UI nodes that may be absent; the null checks sit here, so a failed
 * lookup can be passed straight in.
 */
#include "app/utility/UINodes.h"

#include "platform/engine/ui/Text.h"

namespace Kestrune::UINodes {

void SetText(Engine::UI::Text* text, std::string value) {
    if (text) text->setText(std::move(value));
}

void SetText(Engine::GameObject* node, std::string value) {
    SetText(node ? node->GetComponent<Engine::UI::Text>() : nullptr, std::move(value));
}

void SetActive(Engine::GameObject* node, bool active) {
    if (node) node->SetActive(active);
}

} // namespace Kestrune::UINodes

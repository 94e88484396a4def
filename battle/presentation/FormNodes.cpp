/*
 * Null-tolerant helpers for finding and changing form nodes, so that a form whose template lacks a
 * node can skip it without checks at each call.
 */
#include "battle/presentation/FormNodes.h"

#include "app/utility/TransformSearch.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

namespace Kestrune::FormNodes {

Engine::GameObject* Node(Engine::GameObject* root, std::string_view name) {
    if (!root) return nullptr;
    Engine::Transform* t = GetTransformInChild(&root->transform(), name);
    return t ? t->gameObject() : nullptr;
}

void SetText(Engine::UI::Text* text, std::string value) {
    if (text) text->setText(std::move(value));
}

void SetFill(Engine::UI::Image* image, float fill) {
    if (image) image->setFillAmount(fill);
}

// Compares with the node's own flag, which ignores hidden parents, and skips the call when nothing
// would change, so it can be used every frame.
void SetActive(Engine::GameObject* node, bool active) {
    if (node && node->activeSelf() != active) node->SetActive(active);
}

std::string TextOf(Engine::GameObject* root, std::string_view name) {
    auto* text = NodeComponent<Engine::UI::Text>(root, name);
    return text ? text->text() : std::string();
}

} // namespace Kestrune::FormNodes

/*
 * Turns a widget path into a screen point and queues pointer events there. A press looks the
 * object up, lays the canvases out to get its centre, stores that point as the shared pointer
 * position and pushes a move before the down. PressDown, MoveBy and Release make up a drag through
 * that stored position, so they belong in that order.
 */
#include "platform/engine/ui/UiDriver.h"

#include "platform/engine/input/Input.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UISystem.h"

namespace Engine::UI {

GameObject* UiDriver::Find(std::string_view path) {
    // Without a slash, substr(0, npos) takes the whole path, so "Menu" is returned as the root
    // itself.
    size_t slash = path.find('/');
    GameObject* root = GameObject::Find(path.substr(0, slash));
    if (!root || slash == std::string_view::npos) return root;
    Transform* t = root->transform().Find(path.substr(slash + 1));
    return t && t->gameObject()->activeInHierarchy() ? t->gameObject() : nullptr;
}

std::optional<Vector2> UiDriver::CenterOf(GameObject* object) {
    RectTransform* rt = RectTransform::Of(object);
    if (!rt) return std::nullopt;
    UISystem::UpdateLayout();
    return rt->WorldRect().center();
}

bool UiDriver::Click(std::string_view path) {
    auto at = CenterOf(Find(path));
    if (!at) return false;
    pointer_ = *at;
    Input::PushPointerMove(*at);
    Input::PushPointerDown(0, *at);
    Input::PushPointerUp(0, *at);
    return true;
}

bool UiDriver::PressDown(std::string_view path) {
    auto at = CenterOf(Find(path));
    if (!at) return false;
    pointer_ = *at;
    Input::PushPointerMove(*at);
    Input::PushPointerDown(0, *at);
    return true;
}

bool UiDriver::Release(std::string_view path) {
    // An empty path lets go wherever the last press or MoveBy left the pointer.
    if (!path.empty()) {
        auto at = CenterOf(Find(path));
        if (!at) return false;
        pointer_ = *at;
    }
    Input::PushPointerUp(0, pointer_);
    return true;
}

void UiDriver::MoveBy(Vector2 delta) {
    pointer_ += delta;
    Input::PushPointerMove(pointer_);
}

} // namespace Engine::UI

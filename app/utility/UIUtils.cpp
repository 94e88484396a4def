#include "app/utility/UIUtils.h"

#include <cmath>
#include <optional>
#include <vector>

#include "common/utility/ItemCountText.h"
#include "app/text/NumberText.h"
#include "platform/engine/Screen.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"

namespace Kestrune::UIUtils {

void ClearTransformChild(Engine::Transform* trans) {
    if (!trans) return;
    for (int i = trans->childCount() - 1; i >= 0; --i) Engine::GameObject::Destroy(trans->GetChild(i)->gameObject());
}

bool CheckIsChildTrans(const Engine::Transform* transform, const Engine::Transform* target) {
    if (!transform || !target) return false;
    if (transform == target) return true;
    for (int i = 0; i < transform->childCount(); ++i) {
        const Engine::Transform* child = transform->GetChild(i);
        if (child->gameObject()->activeInHierarchy() && CheckIsChildTrans(child, target)) return true;
    }
    return false;
}

void DisActiveTransformChild(Engine::Transform* trans) {
    if (!trans) return;
    for (int i = 0; i < trans->childCount() - 1; ++i) trans->GetChild(i)->gameObject()->SetActive(false);
}

void SetRectScale(Engine::Transform* trans, float scale) {
    if (!trans) return;
    std::vector<Engine::UI::RectTransform*> rects;
    trans->gameObject()->GetComponentsInChildren(rects);
    for (Engine::UI::RectTransform* rect : rects) rect->setSizeDelta(rect->sizeDelta() * scale);
}

namespace {

float HeightOverWidth() {
    return static_cast<float>(Engine::Screen::height()) / static_cast<float>(Engine::Screen::width());
}

} // namespace

bool IsWideScreen() { return 16.0f / 9.0f - HeightOverWidth() > 0.01f; }

bool IsHeightScreen() { return HeightOverWidth() - 1.0f > 0.01f; }

void UITextChangeTo(Engine::UI::Text* text, int start, int target, float duringTime) {
    if (!text) return;
    text->setText(std::to_string(start));
    auto tween = Engine::Tweening::To(
        [text] { return static_cast<float>(NumberText::TryParseInt(text->text()).value_or(0)); },
        [text](float value) { text->setText(std::to_string(static_cast<int>(std::lround(value)))); },
        static_cast<float>(target), duringTime);
    tween->SetTarget(text->gameObject()); // dies with the label
}

void ItemUITextChangeTo(Engine::UI::Text* text, int /*start*/, int target, float duringTime) {
    if (!text) return;
    std::optional<int> shown = NumberText::TryParseInt(text->text());
    if (target < 10000 && shown) {
        UITextChangeTo(text, *shown, target, duringTime);
        return;
    }
    text->setText(ItemCountText::Format(target));
}

void OnButtonClick(Engine::UI::Button& button, std::function<void(Engine::GameObject*)> action) {
    Engine::GameObject* object = button.gameObject();
    button.onClick.AddListener([object, action = std::move(action)] {
        if (action) action(object);
    });
}

} // namespace Kestrune::UIUtils

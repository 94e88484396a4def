/*
 * Works on UI subtrees, labels, buttons and the mapping between world, render and screen
 * positions. The tree helpers walk children by index, and the counting helpers drive a label
 * through a tween that keeps its state in the label's own text. The position helpers share one
 * scale, screen size over render size: it multiplies on the way from the camera to the UI and
 * divides on the way back.
 */
#include "app/utility/UIUtils.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "common/utility/ItemCountText.h"
#include "app/text/NumberText.h"
#include "app/utility/ViewCamera.h"
#include "platform/engine/Screen.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"

namespace Kestrune::UIUtils {

void ClearTransformChild(Engine::Transform* trans) {
    if (!trans) return;
    // Counting down keeps the remaining indices valid even if a child leaves the list at once.
    for (int i = trans->childCount() - 1; i >= 0; --i) Engine::GameObject::Destroy(trans->GetChild(i)->gameObject());
}

bool CheckIsChildTrans(const Engine::Transform* transform, const Engine::Transform* target) {
    if (!transform || !target) return false;
    if (transform == target) return true;
    for (int i = 0; i < transform->childCount(); ++i) {
        const Engine::Transform* child = transform->GetChild(i);
        // An inactive child hides its whole branch, so a target below it is not found. The node
        // the search starts from is compared without regard to its active state.
        if (child->gameObject()->activeInHierarchy() && CheckIsChildTrans(child, target)) return true;
    }
    return false;
}

void DisActiveTransformChild(Engine::Transform* trans) {
    if (!trans) return;
    // Of three children, 0 and 1 are switched off and 2 keeps its state, active or not. With no
    // child or just one the loop does not run.
    for (int i = 0; i < trans->childCount() - 1; ++i) trans->GetChild(i)->gameObject()->SetActive(false);
}

void SetRectScale(Engine::Transform* trans, float scale) {
    if (!trans) return;
    std::vector<Engine::UI::RectTransform*> rects;
    trans->gameObject()->GetComponentsInChildren(rects);
    // Calls compound: a scale of 0.5 applied twice leaves a quarter of the first size.
    for (Engine::UI::RectTransform* rect : rects) rect->setSizeDelta(rect->sizeDelta() * scale);
}

namespace {

float HeightOverWidth() {
    return static_cast<float>(Engine::Screen::height()) / static_cast<float>(Engine::Screen::width());
}

} // namespace

// A 1536 x 2048 screen has a ratio of 1.33 and counts as wide; 1080 x 1920 has 1.78 and does not.
// The 0.01 margin absorbs rounding.
bool IsWideScreen() { return 16.0f / 9.0f - HeightOverWidth() > 0.01f; }

bool IsHeightScreen() { return HeightOverWidth() - 1.0f > 0.01f; }

void UITextChangeTo(Engine::UI::Text* text, int start, int target, float duringTime) {
    if (!text) return;
    // The start value must be in the label before the tween runs, because the getter below reads
    // it from there.
    text->setText(std::to_string(start));
    // Since the text is the tween's storage, other code that writes to the label during the count
    // changes what the getter returns. Text that does not parse counts as 0.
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
        // Passing the shown number as the start makes the first write leave the label as it was: a
        // label of "120" with target 150 counts on from 120.
        UITextChangeTo(text, *shown, target, duringTime);
        return;
    }
    text->setText(ItemCountText::Format(target));
}

void OnButtonClick(Engine::UI::Button& button, std::function<void(Engine::GameObject*)> action) {
    Engine::GameObject* object = button.gameObject();
    button.onClick.AddListener([object, action = std::move(action)] {
        // The check happens at click time, since calling an empty std::function throws.
        if (action) action(object);
    });
}

namespace {

// Screen size over a render size, per axis.
Engine::Vector2 ScreenPerRender(int renderWidth, int renderHeight) {
    // The lower bound of 1 avoids a division by zero for an empty render size. A 1920 x 1080
    // screen with a 960 x 540 render gives (2, 2), so render point (100, 50) becomes screen point
    // (200, 100).
    return {static_cast<float>(Engine::Screen::width()) / static_cast<float>(std::max(1, renderWidth)),
            static_cast<float>(Engine::Screen::height()) / static_cast<float>(std::max(1, renderHeight))};
}

} // namespace

Engine::Vector3 RenderToScreenPoint(Engine::Vector3 renderPoint, int renderWidth, int renderHeight) {
    const Engine::Vector2 scale = ScreenPerRender(renderWidth, renderHeight);
    return {renderPoint.x * scale.x, renderPoint.y * scale.y, renderPoint.z};
}

Engine::Vector3 WorldToScreenPoint(Engine::Vector3 pos) {
    const IViewCamera* cam = Tools::mainCamera();
    return cam ? RenderToScreenPoint(cam->WorldToScreenPoint(pos), cam->pixelWidth(), cam->pixelHeight()) : Engine::Vector3{};
}

Engine::Vector3 GetUIPosBy3DPos(const Engine::Transform* parentTrans, Engine::Vector3 pos) {
    if (!Tools::mainCamera() || !parentTrans) return {};
    const Engine::Vector3 s = WorldToScreenPoint(pos);
    // The depth in s.z is left out, so the distance from the camera does not move the UI position.
    Engine::Vector3 local = parentTrans->InverseTransformPoint({s.x, s.y, 0.0f});
    // The 10 is added after the conversion, so it is in the parent's local units, not in screen
    // pixels.
    return {local.x, local.y + 10.0f, 0.0f};
}

Engine::Vector3 Get3DPosByUI(Engine::Vector3 pos) {
    const IViewCamera* cam = Tools::mainCamera();
    if (!cam) return {};
    const Engine::Vector2 scale = ScreenPerRender(cam->pixelWidth(), cam->pixelHeight());
    // The camera expects render pixels, so the scale is undone first: with a scale of 2, screen
    // point (200, 100) is cast from (100, 50).
    std::optional<Engine::Vector3> hit = cam->CastGroundRay({pos.x / scale.x, pos.y / scale.y});
    // The height of the hit is discarded: (3, 0.4, 7) becomes (3, 0, 7). A miss gives the same
    // zero vector as a hit at the origin, so callers cannot tell the two apart.
    return hit ? Engine::Vector3{hit->x, 0.0f, hit->z} : Engine::Vector3{};
}

} // namespace Kestrune::UIUtils

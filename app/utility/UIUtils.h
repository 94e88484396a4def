#pragma once

#include <functional>

#include "platform/engine/math/Vector3.h"

namespace Engine {
class GameObject;
class Transform;
}
namespace Engine::UI {
class Button;
class Text;
}

// Small operations on UI nodes.
namespace Kestrune::UIUtils {

// Destroys every child scene object of `trans`, the last child first (at the end of the frame).
void ClearTransformChild(Engine::Transform* trans);
// Whether `target` is `transform` or one of its active descendants.
bool CheckIsChildTrans(const Engine::Transform* transform, const Engine::Transform* target);
// Deactivates every child except the last one.
void DisActiveTransformChild(Engine::Transform* trans);
// Multiplies the size of every active UI rectangle in the subtree of `trans`, itself included, by `scale`.
void SetRectScale(Engine::Transform* trans, float scale);
// Whether the screen's height divided by its width is below 16:9 by more than 0.01.
bool IsWideScreen();
// Whether the screen's height divided by its width exceeds 1 by more than 0.01.
bool IsHeightScreen();
// Shows `start` in the label and counts it to `target` over `duringTime` seconds of game time; each step
// reads the current value back from the label's text. Nothing happens without a label.
void UITextChangeTo(Engine::UI::Text* text, int start, int target, float duringTime);
// Counts an item-count label to `target` as UITextChangeTo does, from the number the label shows (`start`
// takes no part). A target of 10000 or more, or a label that shows no number, shows the item-count text of
// `target` at once. Nothing happens without a label.
void ItemUITextChangeTo(Engine::UI::Text* text, int start, int target, float duringTime);
// Adds a click listener that calls `action` with the button's scene object.
void OnButtonClick(Engine::UI::Button& button, std::function<void(Engine::GameObject*)> action);
// A screen point of a camera that renders `renderWidth` x `renderHeight` pixels as a point of the screen:
// x scaled by screen width / render width, y by screen height / render height (z unchanged).
Engine::Vector3 RenderToScreenPoint(Engine::Vector3 renderPoint, int renderWidth, int renderHeight);
// The screen point of the world point `pos` through the main camera, scaled from its render size to the
// screen; zero without a main camera.
Engine::Vector3 WorldToScreenPoint(Engine::Vector3 pos);
// The local position inside the UI rectangle `parentTrans` over the world point `pos` of the main camera's
// view (scaled from the camera's render size to the screen), raised by 10: (x, y + 10, 0).
Engine::Vector3 GetUIPosBy3DPos(const Engine::Transform* parentTrans, Engine::Vector3 pos);
// The ground point (y 0) under the UI position `pos` (screen pixels under the overlay canvas), through the
// main camera's ground ray; zero without a hit.
Engine::Vector3 Get3DPosByUI(Engine::Vector3 pos);

} // namespace Kestrune::UIUtils

/*
 * Turns one mouse pointer's state into UI events each frame. Process refreshes layout, finds the
 * object under the pointer, then runs the press and release steps, with hover and drag handled in
 * frames without a release. The steps share one PointerEventData: a press records its receiver and
 * drag target there, and later frames read them back until the release clears them. Typed text is
 * delivered last, after a press may have moved the selection.
 */
#include "platform/engine/ui/EventSystem.h"

#include <vector>

#include "platform/engine/Time.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/ExecuteEvents.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/UISystem.h"

namespace Engine::UI {

namespace {

EventSystem*& Current() {
    static EventSystem* current = nullptr;
    return current;
}

GameObject* ParentOf(GameObject* o) {
    Transform* p = o->transform().parent();
    return p ? p->gameObject() : nullptr;
}

} // namespace

EventSystem* EventSystem::current() { return Current(); }

void EventSystem::OnEnable() { Current() = this; }

void EventSystem::OnDisable() {
    // A component enabled later may already have taken the slot, and disabling the older one must
    // not clear it.
    if (Current() == this) Current() = nullptr;
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    GameObject* old = selected_.get();
    if (old == object) return;
    // Stored before either callback runs, so OnDeselect and OnSelect handlers already read the new
    // object from currentSelectedGameObject.
    selected_ = object;
    if (old) ExecuteEvents::Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    if (object) ExecuteEvents::Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

PointerEventData& EventSystem::GetMousePointerEventData() {
    PointerEventData& p = pointer_;
    Vector2 position = Input::mousePosition();
    // The first call has no earlier position to compare with, so it reports no movement instead of
    // a jump from the default position.
    p.delta = hasPosition_ ? position - p.position : Vector2{};
    p.position = position;
    hasPosition_ = true;
    p.pointerCurrentRaycast = UISystem::Raycast(position);
    return p;
}

void EventSystem::Process() {
    UISystem::UpdateLayout();
    PointerEventData& p = GetMousePointerEventData();
    if (Input::GetMouseButtonDown(0)) ProcessPress(p);
    if (Input::GetMouseButtonUp(0)) {
        ProcessRelease(p);
    } else {
        HandleEnterExit(p, p.pointerCurrentRaycast);
        ProcessDrag(p);
    }
    std::vector<TextEntry::Event> typed = TextEntry::Take();
    if (GameObject* selected = selected_.get(); selected && !typed.empty())
        if (auto* field = selected->GetComponent<InputField>()) field->Receive(typed);
}

void EventSystem::ProcessPress(PointerEventData& p) {
    GameObject* hit = p.pointerCurrentRaycast;
    p.eligibleForClick = true;
    // With zero movement, ProcessDrag returns at its delta test when it follows in the same frame,
    // so a drag starts in a later frame at the earliest.
    p.delta = {};
    p.dragging = false;
    p.useDragThreshold = true;
    p.pressPosition = p.position;
    HandleEnterExit(p, hit);

    GameObject* selectable = ExecuteEvents::GetEventHandler<ISelectHandler>(hit);
    // The old selection is lost before OnPointerDown, while the new one is set only at the end.
    // Pressing empty space deselects.
    if (selectable != selected_.get()) SetSelectedGameObject(nullptr);

    GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(p); });
    // An object that handles only clicks must still be remembered as pressed, or the release could
    // not match it.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    double now = Time::unscaledTime();
    // clickTime moves with each press, so the window runs from the previous one: with 0.3 s,
    // presses of one receiver at 1.0, 1.2 and 1.4 count 1, 2, 3, and one at 2.0 starts again at 1.
    if (pressed && pressed == p.lastPress.get() && now - p.clickTime < doubleClickTime)
        ++p.clickCount;
    else
        p.clickCount = 1;
    p.clickTime = now;
    p.pointerPress = pressed;
    p.rawPointerPress = hit;
    p.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
    if (p.pointerDrag)
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(p.pointerDrag, [&](IInitializePotentialDragHandler& h) {
            h.OnInitializePotentialDrag(p);
        });
    if (selectable) SetSelectedGameObject(selectable);
}

void EventSystem::ProcessRelease(PointerEventData& p) {
    GameObject* hit = p.pointerCurrentRaycast;
    GameObject* pressed = p.pointerPress;
    ExecuteEvents::Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    if (pressed && pressed == clickHandler && p.eligibleForClick)
        ExecuteEvents::Execute<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(p); });
    if (p.pointerDrag && p.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(p.pointerDrag, [&](IEndDragHandler& h) { h.OnEndDrag(p); });
    p.lastPress = pressed;
    p.pointerPress = nullptr;
    p.rawPointerPress = nullptr;
    p.pointerDrag = nullptr;
    p.dragging = false;
    p.eligibleForClick = false;
    // The pointer leaves everything it pressed through and enters what it is over now.
    HandleEnterExit(p, nullptr);
    HandleEnterExit(p, p.pointerCurrentRaycast);
}

void EventSystem::ProcessDrag(PointerEventData& p) {
    if (!Input::GetMouseButton(0) || !p.pointerDrag || p.delta.sqrMagnitude() <= 0.0f) return;
    // Distance is measured from the press point, not per frame: pressed at (100, 100) and now at
    // (106, 108) is 10 pixels, which meets the default threshold.
    if (!p.dragging && (!p.useDragThreshold || (p.pressPosition - p.position).magnitude() >= dragThreshold)) {
        ExecuteEvents::Execute<IBeginDragHandler>(p.pointerDrag, [&](IBeginDragHandler& h) { h.OnBeginDrag(p); });
        p.dragging = true;
    }
    if (!p.dragging) return;
    // A drag that belongs to another object, such as a scroll area around a button, takes the
    // press away: the pressed object gets OnPointerUp now and the release finds nothing to click.
    if (p.pointerPress && p.pointerPress.get() != p.pointerDrag.get()) {
        ExecuteEvents::Execute<IPointerUpHandler>(p.pointerPress, [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
        p.eligibleForClick = false;
        p.pointerPress = nullptr;
        p.rawPointerPress = nullptr;
    }
    ExecuteEvents::Execute<IDragHandler>(p.pointerDrag, [&](IDragHandler& h) { h.OnDrag(p); });
}

// Moving from child A to child B of one panel exits A and enters B, and the panel gets neither
// event. A null on either side leaves no common object, so the whole other chain is exited or
// entered.
void EventSystem::HandleEnterExit(PointerEventData& p, GameObject* newEnter) {
    GameObject* old = p.pointerEnter;
    if (old == newEnter) return;
    // The nearest object that both the old and the new chain share stays entered.
    std::vector<GameObject*> newChain;
    for (GameObject* o = newEnter; o; o = ParentOf(o)) newChain.push_back(o);
    GameObject* common = nullptr;
    for (GameObject* o = old; o && !common; o = ParentOf(o))
        for (GameObject* n : newChain)
            if (n == o) {
                common = o;
                break;
            }
    for (GameObject* o = old; o && o != common; o = ParentOf(o))
        ExecuteEvents::Execute<IPointerExitHandler>(o, [&](IPointerExitHandler& h) { h.OnPointerExit(p); });
    p.pointerEnter = newEnter;
    for (auto it = newChain.rbegin(); it != newChain.rend(); ++it) {
        bool alreadyIn = false;
        for (GameObject* o = common; o && !alreadyIn; o = ParentOf(o)) alreadyIn = o == *it;
        if (!alreadyIn) ExecuteEvents::Execute<IPointerEnterHandler>(*it, [&](IPointerEnterHandler& h) { h.OnPointerEnter(p); });
    }
}

} // namespace Engine::UI

/*
 * Tracks pointer and interactable state for widgets, shows it as a tint, and builds buttons and
 * exclusive toggles on top. Pointer handlers just record flags and call ApplyTint, which derives
 * the state afresh each time. Toggles and their group hold raw pointers to each other, so setGroup
 * and both destructors must keep the two sides in step. A toggle stores its new value before it
 * tells the group, because the group's rule looks at the stored values of all members.
 */
#include "platform/engine/ui/Selectable.h"

#include <algorithm>

#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/UIActions.h"
#include "platform/engine/ui/UIProperties.h"

namespace Engine::UI {

void Selectable::setInteractable(bool on) {
    interactable_ = on;
    ApplyTint();
}

// Climbs from the widget's own object to the root; one enabled group that is not interactable is
// enough to block it. A group with ignoreParentGroups ends the climb after its own flag is
// checked, so a widget below it stays usable even if a group higher up is switched off.
bool Selectable::IsInteractable() const {
    if (!interactable_) return false;
    for (GameObject* o = gameObject(); o; o = o->transform().parent() ? o->transform().parent()->gameObject() : nullptr) {
        auto* group = o->GetComponent<CanvasGroup>();
        if (group && group->enabled()) {
            if (!group->interactable) return false;
            if (group->ignoreParentGroups) break;
        }
    }
    return true;
}

// The lookup by path runs once and its object is remembered, hence the const_cast. The flag is set
// before the lookup, so a path that finds nothing is not searched again on each tint. The Graphic
// itself is fetched from the object at every call.
Graphic* Selectable::targetGraphic() const {
    auto* self = const_cast<Selectable*>(this);
    if (!targetResolved_) {
        self->targetResolved_ = true;
        GameObject* go = targetPath_.empty() ? gameObject() : ResolvePath(gameObject(), targetPath_);
        self->target_ = go;
    }
    GameObject* go = target_.get();
    return go ? go->GetComponent<Graphic>() : nullptr;
}

// Marking the target as resolved keeps the path from replacing this choice; null therefore means
// no graphic. ApplyProperties clears the mark, after which the path decides again.
void Selectable::setTargetGraphic(Graphic* graphic) {
    targetResolved_ = true;
    target_ = graphic ? graphic->gameObject() : nullptr;
    ApplyTint();
}

// The order sets the priority: disabled hides a press, and a press hides the highlight. A held
// press stays Pressed when the pointer moves off, until OnPointerUp.
Selectable::State Selectable::state() const {
    if (!IsInteractable()) return State::Disabled;
    if (pointerDown_) return State::Pressed;
    if (pointerInside_) return State::Highlighted;
    return State::Normal;
}

void Selectable::ApplyTint() {
    if (!tint_) return;
    Graphic* g = targetGraphic();
    if (!g) return;
    switch (state()) {
    case State::Normal: g->setTint(normalColor); break;
    case State::Highlighted: g->setTint(highlightedColor); break;
    case State::Pressed: g->setTint(pressedColor); break;
    case State::Disabled: g->setTint(disabledColor); break;
    }
}

// The release or exit may not reach a disabled widget, so the flags are cleared here; otherwise it
// could come back looking pressed.
void Selectable::OnDisable() {
    pointerDown_ = false;
    pointerInside_ = false;
    ApplyTint();
}

void Selectable::OnPointerDown(PointerEventData&) {
    pointerDown_ = true;
    ApplyTint();
}
void Selectable::OnPointerUp(PointerEventData&) {
    pointerDown_ = false;
    ApplyTint();
}
void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    ApplyTint();
}
void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    ApplyTint();
}

void Selectable::ApplyProperties(const nlohmann::json& p) {
    Read(p, "interactable", interactable_);
    Read(p, "targetGraphic", targetPath_);
    Read(p, "tint", tint_);
    ReadColor(p, "normalColor", normalColor);
    ReadColor(p, "pressedColor", pressedColor);
    ReadColor(p, "disabledColor", disabledColor);
    // The path may have changed, so the next targetGraphic call looks it up again.
    targetResolved_ = false;
}

void Button::OnPointerClick(PointerEventData&) {
    // Clicks are checked here because the disabled state only changes the tint and does not stop
    // this handler from being called.
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::ApplyProperties(const nlohmann::json& p) {
    Selectable::ApplyProperties(p);
    UIActions::Bind(p, "onClick", *gameObject(), onClick);
}

// The group keeps a raw pointer to this toggle, which must go before the toggle does.
Toggle::~Toggle() {
    if (group_) group_->Unregister(this);
}

void Toggle::Start() {
    // A group assigned earlier wins over the search, which begins at the parent object. Joining
    // may switch off other members if this toggle was loaded as on.
    if (useParentGroup_ && !group_) {
        Transform* parent = gameObject()->transform().parent();
        if (auto* g = parent ? GetComponentInParent<ToggleGroup>(parent->gameObject()) : nullptr) setGroup(g);
    }
    ShowGraphic();
}

Graphic* Toggle::graphic() const {
    if (graphicPath_.empty()) return nullptr;
    GameObject* go = ResolvePath(gameObject(), graphicPath_);
    return go ? go->GetComponent<Graphic>() : nullptr;
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic()) g->gameObject()->SetActive(isOn_);
}

// Registration comes before the notice, so members told to switch off already find this toggle on
// in the list and are allowed to go off.
void Toggle::setGroup(ToggleGroup* group) {
    if (group_ == group) return;
    if (group_) group_->Unregister(this);
    group_ = group;
    if (group_) {
        group_->Register(this);
        if (isOn_ && isActiveAndEnabled()) group_->NotifyToggleOn(this);
    }
}

void Toggle::setIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

// Say A is on and B is switched on in the same group. B stores true first, then the group switches
// A off, which is allowed because B counts as on; A's event thus fires before B's. Switching B off
// alone is undone and returns before the graphic or the event, so listeners see no change. An
// inactive toggle skips the group rules.
void Toggle::Set(bool on, bool notify) {
    if (isOn_ == on) return;
    isOn_ = on;
    if (group_ && isActiveAndEnabled()) {
        if (isOn_) {
            group_->NotifyToggleOn(this);
        } else if (!group_->AnyTogglesOn() && !group_->allowSwitchOff) {
            isOn_ = true; // a group without switch-off keeps one on
            return;
        }
    }
    ShowGraphic();
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    setIsOn(!isOn_);
}

void Toggle::ApplyProperties(const nlohmann::json& p) {
    Selectable::ApplyProperties(p);
    // Stored directly, so loading fires no event and does not consult a group; Start shows the
    // graphic.
    Read(p, "isOn", isOn_);
    Read(p, "graphic", graphicPath_);
    Read(p, "useParentGroup", useParentGroup_);
    UIActions::Bind(p, "onValueChanged", *gameObject(), onValueChanged);
}

// Works on a copy because setGroup calls Unregister, which erases from toggles_ during the loop.
// Clearing each toggle's pointer keeps its destructor from reaching a group that is gone.
ToggleGroup::~ToggleGroup() {
    // Each toggle leaves the list as it is released.
    for (Toggle* t : std::vector<Toggle*>(toggles_)) t->setGroup(nullptr);
}

void ToggleGroup::Register(Toggle* toggle) {
    // A repeated registration is ignored, so each toggle is visited once.
    if (std::find(toggles_.begin(), toggles_.end(), toggle) == toggles_.end()) toggles_.push_back(toggle);
}

void ToggleGroup::Unregister(Toggle* toggle) { std::erase(toggles_, toggle); }

// The copy is needed because listeners run inside setIsOn and may add or remove members. Switching
// off does not call back here, so there is no recursion.
void ToggleGroup::NotifyToggleOn(Toggle* toggle) {
    for (Toggle* t : std::vector<Toggle*>(toggles_))
        if (t != toggle && t->isOn()) t->setIsOn(false);
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](Toggle* t) { return t->isOn(); });
}

// Without lifting allowSwitchOff, the last active toggle would refuse to go off. The previous
// setting is restored afterwards.
void ToggleGroup::SetAllTogglesOff() {
    bool keep = allowSwitchOff;
    allowSwitchOff = true;
    for (Toggle* t : std::vector<Toggle*>(toggles_)) t->setIsOn(false);
    allowSwitchOff = keep;
}

void ToggleGroup::ApplyProperties(const nlohmann::json& p) { Read(p, "allowSwitchOff", allowSwitchOff); }

} // namespace Engine::UI

#pragma once

#include <string>

#include "platform/engine/math/Color.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ObjectRef.h"
#include "platform/engine/ui/PointerEvents.h"
#include "platform/engine/ui/UIEvent.h"

namespace Engine::UI {

class Graphic;

// Base of the interactive widgets: the interactable flag (also switched off by a parent canvas group) and
// a colour tint of the target graphic by state.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class State { Normal, Highlighted, Pressed, Disabled };

    bool interactable() const { return interactable_; }
    void setInteractable(bool on);
    // Interactable here and in every canvas group above.
    bool IsInteractable() const;
    Graphic* targetGraphic() const;
    void setTargetGraphic(Graphic* graphic);
    State state() const;
    bool isPointerDown() const { return pointerDown_; }

    Color normalColor = Color::white();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void ApplyProperties(const nlohmann::json& properties) override;

protected:
    void OnEnable() override { ApplyTint(); }
    // Canvas groups above may change at any time.
    void LateUpdate() override { ApplyTint(); }
    void OnDisable() override;
    void ApplyTint();

private:
    bool interactable_ = true;
    bool pointerDown_ = false;
    bool pointerInside_ = false;
    bool tint_ = true;
    std::string targetPath_;
    ObjectRef target_;
    bool targetResolved_ = false;
};

class Button final : public Selectable, public IPointerClickHandler {
public:
    UIEvent<> onClick;

    void OnPointerClick(PointerEventData& e) override;
    void ApplyProperties(const nlohmann::json& properties) override;
};

class ToggleGroup;

class Toggle final : public Selectable, public IPointerClickHandler {
public:
    UIEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void setIsOn(bool on);
    // Changes the value without notifying listeners.
    void SetIsOnWithoutNotify(bool on);
    ToggleGroup* group() const { return group_; }
    void setGroup(ToggleGroup* group);
    // The graphic shown while on (a check mark).
    Graphic* graphic() const;

    void OnPointerClick(PointerEventData& e) override;
    void ApplyProperties(const nlohmann::json& properties) override;
    ~Toggle() override;

protected:
    void Start() override;

private:
    void Set(bool on, bool notify);
    void ShowGraphic();

    bool isOn_ = false;
    ToggleGroup* group_ = nullptr;
    bool useParentGroup_ = false;
    std::string graphicPath_;
};

// Keeps at most one of its toggles on.
class ToggleGroup final : public Component {
public:
    bool allowSwitchOff = false;

    void Register(Toggle* toggle);
    void Unregister(Toggle* toggle);
    void NotifyToggleOn(Toggle* toggle);
    bool AnyTogglesOn() const;
    void SetAllTogglesOff();
    const std::vector<Toggle*>& toggles() const { return toggles_; }
    void ApplyProperties(const nlohmann::json& properties) override;
    ~ToggleGroup() override;

private:
    std::vector<Toggle*> toggles_;
};

} // namespace Engine::UI

#pragma once

#include "platform/engine/scene/Component.h"
#include "platform/engine/ui/PointerEvents.h"

namespace Engine::UI {

// Routes the primary pointer to the UI each frame: enter and exit, down, up, click (with a click count for
// double clicks), and drag begin, drag and drag end once the pointer has moved past the drag threshold.
// The receiver of each event is the first object from the hit graphic upwards that handles it.
class EventSystem : public Component {
public:
    static EventSystem* current();

    float dragThreshold = 10.0f;        // pixels
    float doubleClickTime = 0.3f;       // seconds between two presses of the same receiver

    // One frame of pointer routing from Input (called by Update; tests may call it directly).
    void Process();
    const PointerEventData& pointer() const { return pointer_; }
    bool IsPointerOverGameObject() const { return pointer_.pointerEnter.get() != nullptr; }
    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(GameObject* object);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override { Process(); }
    // The pointer's position, movement and the object under it for this frame. The game's input module
    // overrides this to inject a target.
    virtual PointerEventData& GetMousePointerEventData();

private:
    void ProcessPress(PointerEventData& p);
    void ProcessRelease(PointerEventData& p);
    void ProcessDrag(PointerEventData& p);
    void HandleEnterExit(PointerEventData& p, GameObject* newEnter);

    PointerEventData pointer_;
    ObjectRef selected_;
    bool hasPosition_ = false;
};

} // namespace Engine::UI

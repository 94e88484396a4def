#pragma once

#include <vector>

#include "platform/engine/math/Rect.h"
#include "platform/engine/ui/DrawList.h"

namespace Engine {
class GameObject;
}

namespace Engine::UI {

class Graphic;

// A graphic as the frame sees it: its effective alpha, clip and input state.
struct UIElement {
    Graphic* graphic = nullptr;
    float alpha = 1.0f;
    bool clipped = false;
    Rect clip;
    bool blocksRaycasts = true;
};

// The per-frame passes over every canvas: layout, draw order, drawing and hit tests.
class UISystem {
public:
    // Places the root canvases on the screen and runs the layout of every canvas.
    static void UpdateLayout();
    // Every visible graphic, back to front: canvases by sorting order (nested canvases that override
    // sorting are placed by their own order), then hierarchy order within a canvas.
    static std::vector<UIElement> CollectElements();
    static void BuildDrawList(DrawList& out);
    // The objects of the raycast-target graphics under a screen point, front to back.
    static std::vector<GameObject*> RaycastAll(Vector2 screenPoint);
    static GameObject* Raycast(Vector2 screenPoint);
};

} // namespace Engine::UI

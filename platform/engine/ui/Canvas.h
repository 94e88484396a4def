#pragma once

#include <vector>

#include "platform/engine/math/Vector2.h"
#include "platform/engine/scene/Component.h"

namespace Engine::UI {

// A screen-space overlay canvas. A canvas with no canvas above it is a root: it covers the screen, scaled
// by its CanvasScaler. A nested canvas draws inline unless it overrides sorting; then its subtree is drawn
// at its own sorting order among all canvases.
class Canvas final : public Component {
public:
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order) { sortingOrder_ = order; }
    bool overrideSorting() const { return overrideSorting_; }
    void setOverrideSorting(bool on) { overrideSorting_ = on; }
    bool isRootCanvas() const;
    // Canvas units to screen pixels (root canvases; nested ones answer their root's).
    float scaleFactor() const;
    Canvas* rootCanvas();

    // Enabled root canvases, in the order they were enabled.
    static std::vector<Canvas*> RootCanvases();

    void ApplyProperties(const nlohmann::json& properties) override;
    ~Canvas() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
};

// Scales a root canvas from a reference resolution to the screen, blending the width and height ratios
// in log space by `matchWidthOrHeight` (0 width, 1 height).
class CanvasScaler final : public Component {
public:
    Vector2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.0f;

    float ScaleFor(float screenWidth, float screenHeight) const;
    void ApplyProperties(const nlohmann::json& properties) override;
};

// Alpha and input of a subtree.
class CanvasGroup final : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    void ApplyProperties(const nlohmann::json& properties) override;
};

// Clips the drawing and the hit tests of everything below it to its rectangle (scroll viewports).
class RectMask2D final : public Component {};

} // namespace Engine::UI

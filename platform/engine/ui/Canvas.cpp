/*
 * Keeps track of the enabled canvases, finds the root above a canvas and computes the scale from
 * canvas units to screen pixels. Canvases enter a shared list in OnEnable and leave it in
 * OnDisable or on destruction, and RootCanvases filters that list on request. Whether a canvas is
 * a root is not stored but found by walking up the parents each time, so moving an object in the
 * hierarchy needs no update here.
 */
#include "platform/engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Screen.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UIProperties.h"

namespace Engine::UI {

namespace {

// Non-owning pointers; the destructor erases its own entry, so none outlives its canvas.
std::vector<Canvas*>& Enabled() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

// Starts at the parent, so the object's own canvas is not found. A disabled canvas above still
// counts.
Canvas* ParentCanvas(const GameObject* object) {
    for (Transform* t = object->transform().parent(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>()) return c;
    return nullptr;
}

} // namespace

Canvas::~Canvas() { std::erase(Enabled(), this); }

void Canvas::Awake() {
    if (!RectTransform::Of(gameObject())) gameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    if (std::find(Enabled().begin(), Enabled().end(), this) == Enabled().end()) Enabled().push_back(this);
}

void Canvas::OnDisable() { std::erase(Enabled(), this); }

bool Canvas::isRootCanvas() const { return ParentCanvas(gameObject()) == nullptr; }

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    while (Canvas* up = ParentCanvas(root->gameObject())) root = up;
    return root;
}

float Canvas::scaleFactor() const {
    // The cast is needed because rootCanvas is not const; the walk changes nothing.
    const Canvas* root = const_cast<Canvas*>(this)->rootCanvas();
    if (auto* scaler = root->gameObject()->GetComponent<CanvasScaler>())
        return scaler->ScaleFor(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    return 1.0f;
}

std::vector<Canvas*> Canvas::RootCanvases() {
    std::vector<Canvas*> roots;
    for (Canvas* c : Enabled())
        if (c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c);
    return roots;
}

void Canvas::ApplyProperties(const nlohmann::json& p) {
    Read(p, "sortingOrder", sortingOrder_);
    Read(p, "overrideSorting", overrideSorting_);
}

float CanvasScaler::ScaleFor(float screenWidth, float screenHeight) const {
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screenWidth <= 0.0f || screenHeight <= 0.0f)
        return 1.0f;
    // Blending logarithms makes doubling and halving cancel out: for a 1080 x 1920 reference and a
    // 2160 x 960 screen the logs are 1 and -1, so a match of 0.5 gives scale 1, where averaging
    // the ratios would give 1.25.
    float logWidth = std::log2(screenWidth / referenceResolution.x);
    float logHeight = std::log2(screenHeight / referenceResolution.y);
    float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

void CanvasScaler::ApplyProperties(const nlohmann::json& p) {
    ReadVector2(p, "referenceResolution", referenceResolution);
    Read(p, "matchWidthOrHeight", matchWidthOrHeight);
}

void CanvasGroup::ApplyProperties(const nlohmann::json& p) {
    Read(p, "alpha", alpha);
    Read(p, "interactable", interactable);
    Read(p, "blocksRaycasts", blocksRaycasts);
    Read(p, "ignoreParentGroups", ignoreParentGroups);
}

} // namespace Engine::UI

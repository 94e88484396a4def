/*
 * Keeps a list of live texts and shows them through a pool of canvas labels. Each frame LateUpdate
 * ages the texts and drops expired ones, then PlaceLabels projects each remaining text through the
 * camera onto the label with the same index. A drop shifts the later texts to other labels, so
 * text, style and position are written anew each time.
 */
#include "platform/engine/ui/FloatingTextManager.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Transform.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UIProperties.h"

namespace Engine::UI {

namespace {

constexpr Vector2 kLabelSize{400.0f, 120.0f};

} // namespace

void FloatingTextManager::SetCamera(Render::Camera* camera) { camera_ = camera ? camera->gameObject() : nullptr; }

Render::Camera* FloatingTextManager::camera() const {
    GameObject* go = camera_.get();
    return go ? go->GetComponent<Render::Camera>() : nullptr;
}

void FloatingTextManager::Add(std::string text, std::string style, std::string group, Vector3 position) {
    texts_.push_back({std::move(text), std::move(style), std::move(group), position, nullptr, 0.0f, 0});
    ++added_;
}

void FloatingTextManager::Add(std::string text, std::string style, std::string group, Transform* follow) {
    if (!follow) return;
    // The position at the time of adding is kept too, as PositionOf falls back to it once the
    // followed object is gone.
    texts_.push_back({std::move(text), std::move(style), std::move(group), follow->position(), follow->gameObject(), 0.0f, 0});
    ++added_;
}

void FloatingTextManager::AddStack(std::string text, std::string style, std::string group, Transform* follow) {
    if (!follow) return;
    // Older texts move up before the new one joins with stack 0. Three in a row end at stacks 2, 1
    // and 0, which at the default spacing is 1.0, 0.5 and 0 units up. Texts at fixed points have
    // no followed object and never match.
    for (FloatingText& live : texts_)
        if (live.group == group && live.follow.get() == follow->gameObject()) ++live.stack;
    Add(std::move(text), std::move(style), std::move(group), follow);
}

Vector3 FloatingTextManager::PositionOf(const FloatingText& text) const {
    const GameObject* follow = text.follow.get();
    const Vector3 base = follow ? follow->transform().position() : text.position;
    return {base.x, base.y + riseSpeed * text.age + stackSpacing * static_cast<float>(text.stack), base.z};
}

void FloatingTextManager::Advance(float deltaTime) {
    for (FloatingText& text : texts_) text.age += deltaTime;
    std::erase_if(texts_, [this](const FloatingText& text) { return text.age >= lifetime; });
}

FloatingTextManager::Style FloatingTextManager::StyleOf(const std::string& style) const {
    auto found = styles.find(style);
    return found == styles.end() ? Style{} : found->second;
}

GameObject* FloatingTextManager::Label(size_t index) {
    // The pool grows on demand and never shrinks; labels beyond the live texts are hidden for
    // reuse.
    while (labels_.size() <= index) {
        GameObject* label = GameObject::Create("FloatingText", &gameObject()->transform());
        label->AddComponent<RectTransform>()->setSizeDelta(kLabelSize);
        auto* text = label->AddComponent<Text>();
        text->alignment = TextAnchor::MiddleCenter;
        text->horizontalOverflow = HorizontalWrapMode::Overflow;
        text->setRaycastTarget(false);
        labels_.emplace_back(label);
    }
    return labels_[index].get();
}

GameObject* FloatingTextManager::LabelOf(size_t index) const {
    return index < labels_.size() && index < texts_.size() ? labels_[index].get() : nullptr;
}

void FloatingTextManager::PlaceLabels() {
    const Render::Camera* view = camera();
    const RectTransform* canvas = RectTransform::Of(gameObject());
    size_t shown = 0;
    if (view && canvas) {
        // The camera may draw into a texture of its own size that fills the screen.
        const float toScreenX = static_cast<float>(Screen::width()) / static_cast<float>(std::max(1, view->targetWidth()));
        // A 540 pixel high target on a 1080 pixel high screen gives 2, so a point at y 100 lands
        // at 200; the floor of 1 avoids dividing by zero.
        const float toScreenY = static_cast<float>(Screen::height()) / static_cast<float>(std::max(1, view->targetHeight()));
        for (const FloatingText& live : texts_) {
            // The index advances even when the label is gone, keeping labels paired with texts as
            // LabelOf expects.
            GameObject* label = Label(shown++);
            if (!label) continue;
            const Vector3 point = view->WorldToScreenPoint(PositionOf(live));
            label->SetActive(point.z > 0.0f);
            const Style look = StyleOf(live.style);
            auto* text = label->GetComponent<Text>();
            text->setText(live.text);
            text->font = font;
            text->fontSize = look.fontSize;
            // With a lifetime of 1, age 0.5 gives a factor of 1 and age 0.75 gives 0.5. It
            // multiplies the style's own alpha, and the 1e-6 floor guards against a zero lifetime.
            Color colour = look.color;
            // Fully opaque for the first half of its life, then fading out.
            colour.a *= std::clamp(2.0f - 2.0f * live.age / std::max(lifetime, 1e-6f), 0.0f, 1.0f);
            text->setColor(colour);
            RectTransform::Of(label)->setAnchoredPosition(canvas->ScreenToLocal({point.x * toScreenX, point.y * toScreenY}));
        }
    }
    // Without a camera or canvas, shown stays 0 and this hides the whole pool.
    for (size_t i = shown; i < labels_.size(); ++i)
        if (GameObject* label = labels_[i].get(); label && label->activeSelf()) label->SetActive(false);
}

void FloatingTextManager::LateUpdate() {
    Advance(Time::deltaTime());
    PlaceLabels();
}

void FloatingTextManager::ApplyProperties(const nlohmann::json& p) {
    Read(p, "lifetime", lifetime);
    Read(p, "riseSpeed", riseSpeed);
    Read(p, "stackSpacing", stackSpacing);
    Read(p, "font", font);
    if (auto found = p.find("styles"); found != p.end() && found->is_object()) {
        for (const auto& [name, look] : found->items()) {
            // Stored whole from a fresh Style, so a repeated name replaces its earlier entry,
            // while names not listed keep theirs.
            Style style;
            ReadColor(look, "color", style.color);
            Read(look, "fontSize", style.fontSize);
            styles[name] = style;
        }
    }
}

} // namespace Engine::UI

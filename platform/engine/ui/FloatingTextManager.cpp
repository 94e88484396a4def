#include "platform/engine/ui/FloatingTextManager.h"

#include <nlohmann/json.hpp>

#include "platform/engine/Time.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Transform.h"
#include "platform/engine/ui/UIProperties.h"

namespace Engine::UI {

void FloatingTextManager::Add(std::string text, std::string style, std::string group, Vector3 position) {
    texts_.push_back({std::move(text), std::move(style), std::move(group), position, nullptr, 0.0f});
    ++added_;
}

void FloatingTextManager::Add(std::string text, std::string style, std::string group, Transform* follow) {
    if (!follow) return;
    texts_.push_back({std::move(text), std::move(style), std::move(group), follow->position(), follow->gameObject(), 0.0f});
    ++added_;
}

Vector3 FloatingTextManager::PositionOf(const FloatingText& text) const {
    const GameObject* follow = text.follow.get();
    const Vector3 base = follow ? follow->transform().position() : text.position;
    return {base.x, base.y + riseSpeed * text.age, base.z};
}

void FloatingTextManager::Advance(float deltaTime) {
    for (FloatingText& text : texts_) text.age += deltaTime;
    std::erase_if(texts_, [this](const FloatingText& text) { return text.age >= lifetime; });
}

void FloatingTextManager::LateUpdate() { Advance(Time::deltaTime()); }

void FloatingTextManager::ApplyProperties(const nlohmann::json& p) {
    Read(p, "lifetime", lifetime);
    Read(p, "riseSpeed", riseSpeed);
}

} // namespace Engine::UI

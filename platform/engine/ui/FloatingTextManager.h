#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/math/Vector3.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ObjectRef.h"

namespace Engine::Render {
class Camera;
}

namespace Engine::UI {

// Floating combat texts: each text, with its style and group, rises from a world point (or from a followed
// transform) for `lifetime` seconds of game time and is then dropped; the camera is the one that shows them.
class FloatingTextManager final : public Component {
public:
    struct FloatingText {
        std::string text;
        std::string style;
        std::string group;
        Vector3 position;
        ObjectRef follow; // none: the text stays at `position`
        float age = 0.0f;
    };

    float lifetime = 1.0f;
    float riseSpeed = 1.0f; // world units per second

    void SetCamera(Render::Camera* camera) { camera_ = camera; }
    Render::Camera* camera() const { return camera_; }
    void Add(std::string text, std::string style, std::string group, Vector3 position);
    void Add(std::string text, std::string style, std::string group, Transform* follow);
    // Where a live text stands now.
    Vector3 PositionOf(const FloatingText& text) const;
    const std::vector<FloatingText>& texts() const { return texts_; }
    int64_t addedCount() const { return added_; }
    // Ages the texts by `deltaTime` and drops the expired ones.
    void Advance(float deltaTime);

    void ApplyProperties(const nlohmann::json& properties) override;

protected:
    void LateUpdate() override;

private:
    Render::Camera* camera_ = nullptr;
    std::vector<FloatingText> texts_;
    int64_t added_ = 0;
};

} // namespace Engine::UI

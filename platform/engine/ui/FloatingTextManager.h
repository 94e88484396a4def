#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ObjectRef.h"

namespace Engine::Render {
class Camera;
}

namespace Engine::UI {

// Floating combat texts: each text, with its style and group, rises from a world point (or from a followed
// transform) for `lifetime` seconds of game time and is then dropped; the camera is the one that shows them.
// On an object with a root canvas every live text is a label of that canvas, placed each frame where the
// camera shows its point; without a camera the labels hide.
class FloatingTextManager final : public Component {
public:
    struct FloatingText {
        std::string text;
        std::string style;
        std::string group;
        Vector3 position;
        ObjectRef follow; // none: the text stays at `position`
        float age = 0.0f;
        int stack = 0;    // lines it was pushed up by newer stacking texts
    };

    // How a style draws.
    struct Style {
        Color color = Color::white();
        int fontSize = 32;
    };

    float lifetime = 1.0f;
    float riseSpeed = 1.0f;     // world units per second
    float stackSpacing = 0.5f;  // world units between stacked lines
    std::string font = "DejaVuSans";
    std::map<std::string, Style> styles;

    // The camera is held by its object: one destroyed with its scene reads as none.
    void SetCamera(Render::Camera* camera);
    Render::Camera* camera() const;
    void Add(std::string text, std::string style, std::string group, Vector3 position);
    void Add(std::string text, std::string style, std::string group, Transform* follow);
    // A stacking text: the live texts of its group on the same transform move up a line to make room.
    void AddStack(std::string text, std::string style, std::string group, Transform* follow);
    // Where a live text stands now.
    Vector3 PositionOf(const FloatingText& text) const;
    const std::vector<FloatingText>& texts() const { return texts_; }
    int64_t addedCount() const { return added_; }
    // Ages the texts by `deltaTime` and drops the expired ones.
    void Advance(float deltaTime);
    // Each live text's label takes its text, look and screen place; the labels left over hide.
    void PlaceLabels();
    // The label showing the i-th live text (after PlaceLabels), none when it has none.
    GameObject* LabelOf(size_t index) const;
    Style StyleOf(const std::string& style) const;

    void ApplyProperties(const nlohmann::json& properties) override;

protected:
    void LateUpdate() override;

private:
    GameObject* Label(size_t index);

    ObjectRef camera_;
    std::vector<FloatingText> texts_;
    std::vector<ObjectRef> labels_;
    int64_t added_ = 0;
};

} // namespace Engine::UI

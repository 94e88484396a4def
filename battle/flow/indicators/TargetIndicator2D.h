#pragma once

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/flow/indicators/IndicatorMath.h"
#include "platform/engine/scene/Component.h"

namespace Engine {
class Transform;
namespace Render {
class Camera;
}
namespace UI {
class Text;
}
} // namespace Engine

namespace Kestrune {

class BaseEntity;

// One pointer at an off-screen target: a root turning around the watched point, an arrow pushed out to the
// screen edge, an upright icon and the distance text.
struct Indicator {
    int targetId = 0;
    Engine::Transform* Root = nullptr;
    Engine::Transform* Arrow = nullptr;
    Engine::Transform* Icon = nullptr;
    Engine::UI::Text* Dis = nullptr;
};

struct TypeIndicator {
    int type = 0;
    std::vector<Indicator> indicators;
};

// The battle canvas's pointers at targets outside the screen, grouped by indicator type. Each child of the
// indicator root is a template ("Name_<type>") holding "Arrow" > "Icon" > "Dis"; a type with more targets
// than indicators gets copies of its first one.
class TargetIndicator2D final : public Engine::Component {
public:
    static TargetIndicator2D* instance;

    bool cameraSpace = false;
    IndicatorMath::Edges reduceDis{10.0f, 10.0f, 10.0f, 10.0f};
    Engine::Transform* indicatorsRoot = nullptr;
    std::vector<TypeIndicator> typeIndicators;

    void ApplyProperties(const nlohmann::json& properties) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void LateUpdate() override;

    void AddTarget(BaseEntity& target, int type);
    void RemoveTarget(BaseEntity& target, int type);
    void RemoveTypeTarget(int type);
    void RemoveAllTarget();
    // The type's indicators; none (and an error) for a type without any.
    std::vector<Indicator>* GetIndicators(int type);
    TypeIndicator& GetOrCreateTypeIndicator(int type);
    static Indicator BindIndicator(Engine::Transform* root);
    void AutoInitIndicators();
    void ResetIndicators() { AutoInitIndicators(); }
    void SetCamera(Engine::Render::Camera* camera) { camera_ = camera; }
    void SetWatcher(Engine::Transform* watcher) { watcher_ = watcher; }

private:
    // Instantiates the templates under the root and binds them, once (the properties come after Awake).
    void Build();
    void Release(Indicator& indicator);
    void Place(Indicator& indicator, BaseEntity& target, const IndicatorMath::Edges& toEdges);
    Engine::Transform* Watcher() const;

    Engine::Render::Camera* camera_ = nullptr;
    Engine::Transform* watcher_ = nullptr;
    // Descriptions of the templates by name, instantiated under the root at start and for copies.
    std::map<std::string, nlohmann::json> templates_;
    std::vector<std::string> templateOrder_;
    bool built_ = false;
};

} // namespace Kestrune

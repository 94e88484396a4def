#pragma once

#include <string>
#include <vector>

#include "platform/engine/animation/AnimationCurve.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ObjectRef.h"

namespace Kestrune {

class UGuiForm;

// The open sound and scale bounce of a form, on the form's root; the form base forwards its steps here.
// Curves run on real time.
class UGuiFormExtension final : public Engine::Component {
public:
    int m_OpenSoundID = -1;
    bool IsScaleCurve = false;
    Engine::AnimationCurve OpenScaleCurve{{0.0f, 0.97f}, {0.08f, 1.03f}, {0.16f, 0.99f}, {0.2f, 1.0f}};
    Engine::AnimationCurve CloseScaleCurve{{0.0f, 1.0f}, {0.1f, 1.03f}, {0.2f, 1.0f}};
    bool isScaleCurveChildren = false;
    std::vector<Engine::ObjectRef> ScaleCurveChildrenList;

    void OnInit(UGuiForm* form);
    void OnOpen();
    void OnClose();
    void OnUpdate();

    void ApplyProperties(const nlohmann::json& properties) override;

private:
    float curveStartTime = 0.0f;
    bool isShow = false;
    UGuiForm* _uGuiForm = nullptr;
    std::vector<std::string> childPaths_;
};

} // namespace Kestrune

/*
 * Drives a form's scale from one of two curves, chosen by whether the form was last opened or
 * closed, and plays a sound on opening. OnInit has to come before the updates, because it supplies
 * the form and turns the child paths read by ApplyProperties into object references. OnOpen and
 * OnClose restart the clock that OnUpdate measures its curve time from.
 */
#include "app/widgets/UGuiFormExtension.h"

#include "app/ui/UGuiForm.h"
#include "app/Game.h"
#include "app/sound/SoundManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/UIProperties.h"

namespace Kestrune {

void UGuiFormExtension::OnOpen() {
    if (m_OpenSoundID > 0 && Game::Sound) SoundManager::PlaySound(*Game::Sound, m_OpenSoundID);
    isShow = true;
    curveStartTime = static_cast<float>(Engine::Time::unscaledTime());
}

void UGuiFormExtension::OnClose() {
    isShow = false;
    curveStartTime = static_cast<float>(Engine::Time::unscaledTime());
}

void UGuiFormExtension::OnUpdate() {
    if (!IsScaleCurve) return;
    float t = static_cast<float>(Engine::Time::unscaledTime()) - curveStartTime;
    float s = (isShow ? OpenScaleCurve : CloseScaleCurve).Evaluate(t);
    if (isScaleCurveChildren) {
        for (const Engine::ObjectRef& child : ScaleCurveChildrenList)
            if (Engine::GameObject* go = child.get()) go->transform().setLocalScale({s, s, s});
    } else if (_uGuiForm) {
        // Reached only while isScaleCurveChildren is off; with it on, the form's own scale stays
        // untouched even if the child list is empty.
        _uGuiForm->gameObject()->transform().setLocalScale({s, s, s});
    }
}

void UGuiFormExtension::OnInit(UGuiForm* form) {
    _uGuiForm = form;
    for (const std::string& path : childPaths_)
        if (Engine::GameObject* go = Engine::UI::ResolvePath(gameObject(), path)) ScaleCurveChildrenList.emplace_back(go);
    // Emptied so that another OnInit can't add the same children to the list twice.
    childPaths_.clear();
}

void UGuiFormExtension::ApplyProperties(const nlohmann::json& p) {
    Engine::UI::Read(p, "openSoundId", m_OpenSoundID);
    Engine::UI::Read(p, "isScaleCurve", IsScaleCurve);
    Engine::UI::Read(p, "isScaleCurveChildren", isScaleCurveChildren);
    Engine::UI::ReadCurve(p, "openScaleCurve", OpenScaleCurve);
    Engine::UI::ReadCurve(p, "closeScaleCurve", CloseScaleCurve);
    Engine::UI::Read(p, "scaleCurveChildren", childPaths_);
}

} // namespace Kestrune

#pragma once

#include <any>
#include <string>

#include "platform/engine/scene/Component.h"

namespace Framework {

class UIForm;

// Base of a form's behaviour: a component on the root of the form's object tree, driven by the UI manager.
// The steps run in this order over an instance's life: OnInit once, then for every opening OnOpen, any of
// OnPause/OnResume, OnCover/OnReveal, OnRefocus, OnDepthChanged and OnUpdate, then OnClose, and OnRecycle
// when the closed instance goes back to the pool.
class UIFormLogic : public Engine::Component {
public:
    UIForm* uiForm() const { return uiForm_; }
    const std::string& Name() const;
    Engine::Transform* CachedTransform() const { return cachedTransform_; }
    bool Available() const { return available_; }
    bool Visible() const { return visible_; }
    // Refused (with a warning) while the form is not available.
    void SetVisible(bool visible);

protected:
    friend class UIComponent;
    friend class UIGroup;

    virtual void OnInit(const std::any& userData);
    virtual void OnRecycle() {}
    // Available and visible.
    virtual void OnOpen(const std::any& userData);
    // Invisible and unavailable.
    virtual void OnClose(bool isShutdown, const std::any& userData);
    // Hidden while paused, shown again on resume.
    virtual void OnPause();
    virtual void OnResume();
    virtual void OnCover() {}
    virtual void OnReveal() {}
    virtual void OnRefocus(const std::any& userData) { (void)userData; }
    virtual void OnUpdate(float elapseSeconds, float realElapseSeconds) {
        (void)elapseSeconds;
        (void)realElapseSeconds;
    }
    virtual void OnDepthChanged(int uiGroupDepth, int depthInUIGroup) {
        (void)uiGroupDepth;
        (void)depthInUIGroup;
    }
    // Activates or deactivates the form's object.
    virtual void InternalSetVisible(bool visible);

private:
    UIForm* uiForm_ = nullptr;
    Engine::Transform* cachedTransform_ = nullptr;
    bool available_ = false;
    bool visible_ = false;
};

} // namespace Framework

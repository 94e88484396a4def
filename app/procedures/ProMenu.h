#pragma once

#include <memory>

#include "app/procedures/ProBase.h"

namespace Engine {
class Animator;
class Transform;
}
namespace Engine::Render {
class Camera;
}
namespace Framework {
class GameEventArgs;
}

namespace Kestrune {

// The menu: opens the home screen (with this procedure as its user data), hides the loading form once the
// home screen is open, and waits for a run request from the menu screens.
class ProMenu final : public ProBase {
public:
    const char* Name() const override { return "ProMenu"; }
    // Asks for a battle; the change happens on the next update.
    void GotoFightRunProcedure(int passId, int stageId, bool isEndlessMode, bool enterBySave);
    static constexpr int kMenuMusic = 1001;
    // Serial id of the home screen once it has opened (0 before).
    int menuFormSerialId() const { return m_MenuFormSerialId; }
    // The menu scene's camera, drawing into the main-menu texture; none without a menu scene.
    Engine::Render::Camera* mainMenuCamera() const { return MainMenuCamera; }
    Engine::Animator* heroAnimator() const { return showRoleAni; }

protected:
    void OnEnter(ProcedureOwner& owner) override;
    void OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(ProcedureOwner& owner, bool isShutdown) override;

private:
    void OnOpenUIFormSuccess(const void* sender, Framework::GameEventArgs& e);
    // Points the menu scene's camera at the main-menu texture and keeps the hero model's animator.
    void BindMenuScene();

    int m_MenuFormSerialId = 0;
    bool _gotoRun = false;
    std::shared_ptr<ChangeData> _ChangeData;
    Engine::Transform* MainMenuRoot = nullptr;
    Engine::Render::Camera* MainMenuCamera = nullptr;
    Engine::Animator* showRoleAni = nullptr;
};

} // namespace Kestrune

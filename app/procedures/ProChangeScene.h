#pragma once

#include <memory>
#include <string>

#include "app/procedures/ProBase.h"

namespace Framework {
class GameEventArgs;
}

namespace Kestrune {

// Unloads the loaded scenes and loads the one the hand-over names: the stage's scene for a battle, scene 1
// for the menu. Then the menu or the battle procedure takes over with the same hand-over.
class ProChangeScene final : public ProBase {
public:
    const char* Name() const override { return "ProChangeScene"; }

protected:
    void OnEnter(ProcedureOwner& owner) override;
    void OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(ProcedureOwner& owner, bool isShutdown) override;

private:
    void OnLoadSceneSuccess(const void* sender, Framework::GameEventArgs& e);
    void OnLoadSceneFailure(const void* sender, Framework::GameEventArgs& e);
    void OnLoadSceneUpdate(const void* sender, Framework::GameEventArgs& e);
    void OnLoadSceneDependencyAsset(const void* sender, Framework::GameEventArgs& e);
    void Subscribe(bool on);

    std::shared_ptr<ChangeData> _data;
    bool _complete = false;
    int _sceneId = 0;
    std::string _sceneName;
};

} // namespace Kestrune

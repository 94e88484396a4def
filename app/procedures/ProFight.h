#pragma once

#include <memory>
#include <string>

#include "app/procedures/ProBase.h"

namespace Framework {
class GameEventArgs;
}

namespace Kestrune {

// A battle: hands every frame to the fight controller and leads back to the menu or to a stage in another
// scene.
class ProFight final : public ProBase {
public:
    const char* Name() const override { return "ProFight"; }

    // Back to the menu on the next update.
    void GotoMenuProcedure();
    // The next stage: in the same scene at once, else through a scene change on the next update.
    void GotoNextFight(int stageId);
    std::shared_ptr<ChangeToFightRun> GetFromChangeData() const { return _changeDataFrom; }

protected:
    void OnEnter(ProcedureOwner& owner) override;
    void OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(ProcedureOwner& owner, bool isShutdown) override;

private:
    // Writes the snapshot header of the fight save record when resuming is switched on.
    static void SaveFight(const ChangeToFightRun& data);
    // Hands the pass and stage of the change data to the fight controller.
    void StartFight();
    static int SceneOfStage(int stageId);
    void OnOpenUIFormSuccess(const void* sender, Framework::GameEventArgs& e);

    std::shared_ptr<ChangeToFightRun> _changeDataFrom;
    std::shared_ptr<ChangeData> _changeDataTo;
    bool _gotoMenu = false;
    bool _gotoNextMap = false;
    bool _initFight = false;
    std::string _changeDataFromType;
};

} // namespace Kestrune

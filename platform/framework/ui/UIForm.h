#pragma once

#include <string>

#include "platform/engine/scene/ObjectRef.h"

namespace Framework {

class UIFormLogic;
class UIGroup;

// One form instance as the UI manager keeps it: its object, its logic and where it is open.
class UIForm {
public:
    int SerialId() const { return serialId_; }
    const std::string& UIFormAssetName() const { return assetName_; }
    UIGroup* uiGroup() const { return group_; }
    // Place in the group counted from the bottom; the top form has the highest.
    int DepthInUIGroup() const { return depthInGroup_; }
    bool PauseCoveredUIForm() const { return pauseCovered_; }
    UIFormLogic* Logic() const { return logic_; }
    // The form's root object; nullptr once it has been destroyed.
    Engine::GameObject* Handle() const { return instance_.get(); }
    bool IsOpen() const { return open_; }

private:
    friend class UIComponent;
    friend class UIGroup;

    int serialId_ = 0;
    std::string assetName_;
    UIGroup* group_ = nullptr;
    int depthInGroup_ = 0;
    bool pauseCovered_ = false;
    UIFormLogic* logic_ = nullptr;
    Engine::ObjectRef instance_;
    bool open_ = false;
    bool paused_ = false;
    bool covered_ = false;
};

} // namespace Framework

#pragma once

#include <string>

#include "platform/engine/scene/Component.h"

namespace Kestrune {

// A lock overlay on a button or panel of the home screen: shows `lockGo` while its feature is locked and
// `unLockGo` once the stored flag says it is unlocked (either may be absent).
class UIUnlockItemGo final : public Engine::Component {
public:
    int moduleName = 0;

    void SetState();
    void ApplyProperties(const nlohmann::json& properties) override;

private:
    std::string lockPath_, unLockPath_;
};

} // namespace Kestrune

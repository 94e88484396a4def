#pragma once

#include "app/ui/GameGMCommands.h"

namespace Kestrune {

// The debug console's commands, with those the meta-game controllers serve.
class MetaGMCommands : public GameGMCommands {
public:
    void ReadyUnLockModule() override;
    void AddEmailById(int mailId) override;
};

} // namespace Kestrune

#pragma once

#include "sdk/guild/modules/GuildModuleBase.h"

namespace Plovy::Guild {

// The chat module's contract with the manager: the messaging login and logout over the login's user
// signature, and its login state. Its events reach the manager's fan-out.
class GuildInteractive : public GuildSettingModule, public IReciveEvent {
public:
    virtual void Login(MessageDelgate<> onComplete) = 0;
    virtual void Logout(MessageDelgate<> onComplete) = 0;
    virtual bool IsIMLogin() const = 0;

protected:
    GuildInteractive() { SetType(GuildModuleType::guildInterAction); }
};

} // namespace Plovy::Guild

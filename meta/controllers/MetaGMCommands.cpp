/*
 * Routes debug console commands to the unlock, mail and in-fight talent controllers. The talent
 * commands use the running MetaGame and fall back to the shell's commands when there is none.
 */
#include "meta/controllers/MetaGMCommands.h"

#include "meta/controllers/MetaGame.h"
#include "meta/controllers/mail/EmailBoxCtrl.h"
#include "meta/controllers/unlocks/ModuleMgr.h"

namespace Kestrune {

void MetaGMCommands::ReadyUnLockModule() { ModuleMgr::Instance().ReadyUnLockModule(); }

void MetaGMCommands::AddEmailById(int mailId) { EmailBoxCtrl::Instance().AddEmailById(mailId, true); }

void MetaGMCommands::AddTalent(int talentId) {
    // The return ends the command here, so the talent is not added a second time through the
    // shell.
    if (MetaGame* game = MetaGame::Current()) return game->fightTalents().AddTalent(talentId);
    shell_.AddTalent(talentId);
}

void MetaGMCommands::UnLockAllTalent() {
    if (MetaGame* game = MetaGame::Current()) return game->fightTalents().UnLockAllTalent();
    shell_.UnLockAllTalent();
}

} // namespace Kestrune

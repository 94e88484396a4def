#include "meta/controllers/MetaGMCommands.h"

#include "meta/controllers/mail/EmailBoxCtrl.h"
#include "meta/controllers/unlocks/ModuleMgr.h"

namespace Kestrune {

void MetaGMCommands::ReadyUnLockModule() { ModuleMgr::Instance().ReadyUnLockModule(); }

void MetaGMCommands::AddEmailById(int mailId) { EmailBoxCtrl::Instance().AddEmailById(mailId, true); }

} // namespace Kestrune

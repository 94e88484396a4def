#include "meta/controllers/MetaGMCommands.h"

#include "meta/controllers/MetaGame.h"

namespace Kestrune {

void MetaGMCommands::AddTalent(int talentId) {
    if (MetaGame* game = MetaGame::Current()) return game->fightTalents().AddTalent(talentId);
    shell_.AddTalent(talentId);
}

void MetaGMCommands::UnLockAllTalent() {
    if (MetaGame* game = MetaGame::Current()) return game->fightTalents().UnLockAllTalent();
    shell_.UnLockAllTalent();
}

} // namespace Kestrune

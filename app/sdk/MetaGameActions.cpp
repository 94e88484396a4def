/*
 * Forwards game events to the meta-game sync, and does nothing or reports nothing until that has
 * been initialised.
 */
#include "app/sdk/MetaGameActions.h"

#include "app/procedures/ProLaunch.h"
#include "sdk/services/metagame/PlovyMetaGame.h"

namespace Kestrune {

using Plovy::MetaGame::PlovyMetaGame;

void MetaGameActions::RecordStageStart(int passId, int stageId) {
    if (!PlovyMetaGame::IsInited()) return;
    PlovyMetaGame::PushActionObject("stage_start", {{"passId", passId}, {"stageId", stageId}});
}

void MetaGameActions::PushPending() {
    if (PlovyMetaGame::IsInited() && ProLaunch::isLogin) PlovyMetaGame::DoPush(nullptr);
}

// Commands recorded while signed out do not count as busy, since PushPending would not send them
// either.
bool MetaGameActions::Busy() {
    return PlovyMetaGame::IsInited() && ProLaunch::isLogin && PlovyMetaGame::CommandCount() > 0;
}

size_t MetaGameActions::Synced() { return PlovyMetaGame::IsInited() ? PlovyMetaGame::ConfirmedCount() : 0; }

} // namespace Kestrune

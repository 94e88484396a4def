/*
 * Maintains the list of entity ids of chests lying in the scene that deserve an icon. The show
 * event adds an id and asks for an icon update; TakeFromChestList removes it again.
 */
#include <algorithm>

#include "app/Game.h"
#include "battle/entities/data/BaseEntityData.h"
#include "battle/entities/pickups/PickableEntity.h"
#include "battle/entities/show/EntityUtility.h"
#include "battle/flow/fight/FightGameController.h"
#include "common/events/WeaponEvents.h"
#include "platform/framework/entity/ShowEntityEventArgs.h"
#include "platform/framework/event/EventComponent.h"

namespace Kestrune {

void FightGameController::OnShowEntitySuccess(const void*, Framework::GameEventArgs& e) {
    auto* shown = e.As<Framework::ShowEntitySuccessEventArgs>();
    if (!shown || !PickableChestList) return;
    // The event is queued: by now the pickup may have left again.
    auto* pickup = EntityUtility::GetEntityLogic<PickableEntity>(shown->entityId);
    if (!pickup || !pickup->isShowIcon || !pickup->Pickable()) return;
    std::vector<int>& chests = *PickableChestList;
    // An id is listed once, so a repeated event neither adds it again nor fires another update.
    if (std::find(chests.begin(), chests.end(), shown->entityId) != chests.end()) return;
    chests.push_back(shown->entityId);
    if (Game::Event) Game::Event->Fire(this, UpdateChestIconEventArgs::Create());
}

// True only for the call that really removed the id, so a second call for the same pickup returns
// false. No update event is fired here.
bool FightGameController::TakeFromChestList(const PickableEntity& pickup) {
    if (!PickableChestList || !pickup.EntityData()) return false;
    std::vector<int>& chests = *PickableChestList;
    auto it = std::find(chests.begin(), chests.end(), pickup.EntityData()->m_EntityId);
    if (it == chests.end()) return false;
    chests.erase(it);
    return true;
}

} // namespace Kestrune

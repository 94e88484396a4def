#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector3.h"

namespace Engine {
class Transform;
}

namespace Kestrune {

class BaseEntity;
class BaseEntityData;
class EffectData;

// The one road by which battle entities are shown: serial ids for the run, the show of a record (logic class,
// asset, group and priority follow from its kind) and the shows of effects on owners, nodes, transforms and
// points. Every effect show returns the new entity id (0 when nothing was shown) or a list of them.
namespace EntityExpand {

// The next serial id: one counter for the whole run, shared by every entity and effect, starting at 1.
int GenerateSerialId();
// Back to 0 (a new run in one process, tests).
void ResetSerialId();

// Shows the record's entity; false when it could not (the record is then back in the pool).
bool ShowEntity(BaseEntityData* data);
// Cancels the shows still loading and hands their records, and those of shows that failed to load, back to
// the pool (leaving a battle).
void CancelLoadingEntities();
// The entity of that id has been shown: its record is the entity's now.
void ForgetLoading(int entityId);
BaseEntity* GetGameEntity(int entityId);
void HideEntity(BaseEntity* logic);

int ShowOwnerEffectEntity(int effectId, EffectData* effectData, BaseEntity* owner, std::string_view bodyNodeName);
int ShowOwnerEffectEntity(int effectId, EffectData* effectData, BaseEntity* owner, std::string_view bodyNodeName,
                          Engine::Quaternion rotation);
// On the row's nodes: NodeType > 0 picks that many different names, 0 all of them, otherwise the owner itself.
std::vector<int> ShowOwnerEffectEntity(int effectId, BaseEntity* owner);
std::vector<int> ShowOwnerEffectEntity(int effectId, BaseEntity* owner, Engine::Quaternion rotation,
                                       const std::function<void(EffectData&)>& onSetCustomData);
int ShowOwnerEffectEntity(int effectId, EffectData* effectData, BaseEntity* owner, Engine::Vector3 position,
                          Engine::Quaternion rotation, float scaleRadio);
std::vector<int> ShowEffectEntity(int effectId, int ownerEntityId);
int ShowEffectEntity(int effectId, EffectData* effectData, int ownerEntityId, std::string_view bodyNodeName);
int ShowEffectEntity(int effectId, EffectData* effectData, int ownerEntityId, Engine::Vector3 position,
                     Engine::Quaternion rotation, float scaleRadio);
int ShowEffectEntity(int effectId, EffectData* effectData, Engine::Transform* parent);
int ShowEffectEntity(int effectId, EffectData* effectData, Engine::Vector3 position, Engine::Quaternion rotation);
// The same on the hero (BattleHero).
std::vector<int> ShowHeroEffectEntity(int effectId);
int ShowHeroEffectEntity(int effectId, EffectData* effectData, std::string_view bodyNodeName);
int ShowHeroEffectEntity(int effectId, EffectData* effectData, Engine::Vector3 position, Engine::Quaternion rotation);
// Shows a record the caller has initialised.
int ShowEffectEntity(EffectData* effectData);

} // namespace EntityExpand

} // namespace Kestrune

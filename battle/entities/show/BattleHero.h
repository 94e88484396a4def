#pragma once

namespace Kestrune {

class BaseEntity;

// The hero of the running battle, by entity id (the chapter's role).
namespace BattleHero {

void Set(int entityId);
int Id();
// The hero's logic while it is shown, else null.
BaseEntity* Get();

} // namespace BattleHero

} // namespace Kestrune

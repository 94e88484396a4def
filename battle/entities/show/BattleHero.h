#pragma once

namespace Kestrune {

class BaseEntity;
class BaseRoleEntity;

// The hero of the running battle, by entity id (the chapter's role).
namespace BattleHero {

void Set(int entityId);
int Id();
// The hero's logic while it is shown, else null.
BaseEntity* Get();
// The same as a role, else null.
BaseRoleEntity* Role();

} // namespace BattleHero

} // namespace Kestrune

#pragma once

namespace Kestrune {

class DataTable_TalentPage;
class RoleStates;

// A talent page's buffs on the base layer of a role's list: each child talent's sub-attribute buff at the
// page's level limit, then the main talent's at power 1. Talents or sub-attributes without a row are skipped.
void InsertTalentPageBuffs(RoleStates& list, const DataTable_TalentPage& page);

} // namespace Kestrune

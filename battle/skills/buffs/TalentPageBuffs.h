#pragma once

#include <vector>

namespace Kestrune {

class DataTable_TalentPage;
class RoleStates;
class TalentPageData;

// The talent pages a player's page record has finished, in table order: those before its current page, and
// the current one once the main talent of the last page is bought.
std::vector<const DataTable_TalentPage*> FinishedTalentPages(const TalentPageData& current);

// A talent page's buffs on the base layer of a role's list: each child talent's sub-attribute buff at the
// page's level limit, then the main talent's at power 1. Talents or sub-attributes without a row are skipped.
void InsertTalentPageBuffs(RoleStates& list, const DataTable_TalentPage& page);

} // namespace Kestrune

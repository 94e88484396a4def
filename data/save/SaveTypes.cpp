/*
 * Builds the default list of save records that SaveDataComponent's constructor takes. Each entry
 * pairs a class's type_index with a factory that makes an empty record of it, so a new record
 * class joins the default set by adding an entry here.
 */
#include "data/save/SaveDataComponent.h"
#include "data/save/records/FightSaveData.h"
#include "data/save/records/GuideData.h"
#include "data/save/records/MetaRecords.h"
#include "data/save/records/PassAfkData.h"
#include "data/save/records/PassSaveData.h"
#include "data/save/records/PlayerData.h"
#include "data/save/records/PlayerItemData.h"
#include "data/save/records/PlayerQuestData.h"
#include "data/save/records/PlayerSkillData.h"

namespace Kestrune {

std::vector<SaveType> DefaultSaveTypes() {
    // The braced entries are copied into the vector, so SaveType has to stay copyable; that works
    // because its factory is a std::function.
    return {
        SaveType::Of<ActivitySaveData>(),     SaveType::Of<GamePlayTalentData>(), SaveType::Of<ModuleUnLockData>(),
        SaveType::Of<FightSaveData>(),        SaveType::Of<GuideData>(),          SaveType::Of<OnlineRwdData>(),
        SaveType::Of<PassAfkData>(),          SaveType::Of<PassIdleRwdData>(),    SaveType::Of<PassSaveData>(),
        SaveType::Of<PlayerData>(),           SaveType::Of<EngergyExchangeData>(), SaveType::Of<PlayerEquipData>(),
        SaveType::Of<PlayerItemData>(),       SaveType::Of<PlayerQuestData>(),    SaveType::Of<PlayerSkillData>(),
        SaveType::Of<EquipData>(),            SaveType::Of<TaiTanTalentPageData>(), SaveType::Of<TalentPageData>(),
        SaveType::Of<WeaponData>(),
    };
}

} // namespace Kestrune

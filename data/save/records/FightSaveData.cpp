/*
 * Turns a run snapshot into JSON and back without the record knowing its concrete class. On
 * writing, the codec puts "$type" into an object and the snapshot adds its own members beside it;
 * on reading, that text selects the class through FightData::Create and the new object fills
 * itself.
 */
#include "data/save/records/FightSaveData.h"

#include <stdexcept>

namespace Kestrune {

// Defined here rather than in the header, so VisitMembers can only be instantiated in this source
// file. Each name is also the JSON key: after a rename, older text no longer fills the member. The
// nlohmann paste macro takes at most 63 names, and this list uses 56.
template <typename Self, typename Visitor>
void FightData_Main::VisitRunMembers(Self& self, Visitor& visitor) {
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(
        KESTRUNE_SAVE_MEMBER, passId, stageId, stageIndex, passTime, isEndlessMode, savePhase, keyCount,
        currentLevel, exp, randomSkillGroup, randomBeforeBossBuffGroup, randomAfterBossBuffGroup, weaponList,
        currentUpWeaponDic, skillBagList, skillBuffList, rougeBuffTime, hasWeaponTypeList, randomTypeAndResult,
        rougeBuffRandom, weaponDamageDic, monstKillData, pickableData, roleHitData, VyxRebornData, recoverHP,
        rougeResult, rougeBuffResult, rougeResult_Boss, rougeBuffResult_Boss, rougeTimeResult, buffVyxList,
        startTime, hp, hpMax, rogueGamePathID, rougeTime, roguePreId, type1RogueTime, type3RogueId,
        rogueGameIdPools, combineStrenth, continuousCombineTime, continuousNoCombineTime,
        hasRandomCombineCountDic, giveUpRogueList, rogueList, rogueLevelDic, choosePropList, type3RogueList,
        m_CurrentWeaponList, shopReadyAreaDic, shopOfferCells, shopUnLockReadyAreaList, shopRerollCount,
        shopRougeBuffCount))
}

// Adds to the object it is given instead of assigning a new one, which would lose the "$type"
// already written.
void FightData_Main::WriteMembers(SaveJson::Json& out) const {
    SaveJson::Writer writer{out};
    VisitMembers(*this, writer);
}

void FightData_Main::ReadMembers(const SaveJson::Json& in) {
    SaveJson::Reader reader{in};
    VisitMembers(*this, reader);
}

void FightData_Main::Clear() {
    currentUpWeaponDic.clear();
    skillBagList.clear();
    weaponList.clear();
    hasWeaponTypeList.clear();
    rougeBuffRandom.clear();
    roleHitData.clear();
    weaponDamageDic.clear();
    rougeBuffTime.clear();
    rogueGameIdPools.clear();
    combineStrenth.clear();
    continuousCombineTime.clear();
    continuousNoCombineTime.clear();
    hasRandomCombineCountDic.clear();
    giveUpRogueList.clear();
    m_CurrentWeaponList.clear();
    shopReadyAreaDic.clear();
    shopOfferCells.clear();
    shopUnLockReadyAreaList.clear();
}

// Matches the full text exactly. Each further snapshot class needs its own branch here, or the
// codec refuses its stored text.
std::unique_ptr<FightData> FightData::Create(std::string_view typeName) {
    if (typeName == FightData_Main::kTypeName) return std::make_unique<FightData_Main>();
    return nullptr;
}

void FightSaveData::CleanSave() {
    if (savedData) {
        // The snapshot's own clean-up has to come before reset(), which destroys it.
        savedData->CleanSave();
        savedData.reset();
    }
    Save();
}

namespace SaveJson {

void Codec<std::unique_ptr<FightData>>::Write(Json& out, const std::unique_ptr<FightData>& v) {
    if (!v) {
        out = nullptr;
        return;
    }
    out = Json::object();
    out["$type"] = std::string(v->TypeName());
    v->WriteMembers(out);
}

void Codec<std::unique_ptr<FightData>>::Read(const Json& in, std::unique_ptr<FightData>& v) {
    if (in.is_null()) {
        v.reset();
        return;
    }
    auto type = in.find("$type");
    // find() on a JSON value that is not an object also gives end(), so a number or an array is
    // refused here too.
    if (type == in.end() || !type->is_string()) throw std::invalid_argument("snapshot without $type");
    auto created = FightData::Create(type->get<std::string>());
    if (!created) throw std::invalid_argument("unknown snapshot class " + type->get<std::string>());
    // Filling a separate object first means that a throw from a bad member leaves the snapshot in
    // v as it was.
    created->ReadMembers(in);
    v = std::move(created);
}

} // namespace SaveJson
} // namespace Kestrune

/*
 * Connects the battle code to the meta-game through three global hooks, so that neither the skills
 * nor the bullets need to know MetaGame. Each hook looks up the current meta-game when called, not
 * when installed, so installing may come first and a replaced meta-game is picked up.
 */
#include "program/SkillAdapters.h"

#include "battle/bullets/BulletData.h"
#include "battle/skills/SkillsSetup.h"
#include "battle/skills/component/SkillExtension.h"
#include "meta/controllers/MetaGame.h"

namespace Program {

void InstallSkillAdapters() {
    Kestrune::SkillExtension::weaponProps = [] {
        std::map<int, std::vector<Kestrune::SkillWeaponProp>> props;
        Kestrune::MetaGame* meta = Kestrune::MetaGame::Current();
        // With no meta-game the hooks answer with an empty map, an empty list or a bonus of 0.
        if (!meta) return props;
        for (const auto& [groupId, list] : meta->weapons().GetUpWeaponPropData()) {
            auto& converted = props[groupId];
            for (const Kestrune::WeaponPropData& prop : list) converted.push_back({prop.propId, prop.value});
        }
        return props;
    };
    Kestrune::heroWeaponGroups = [] {
        Kestrune::MetaGame* meta = Kestrune::MetaGame::Current();
        return meta ? meta->weapons().GetUpWeaponList() : std::vector<int>{};
    };
    Kestrune::BulletData::weaponAttackBonus = [] {
        Kestrune::MetaGame* meta = Kestrune::MetaGame::Current();
        return meta ? meta->weapons().GetAtkValue() : 0.0f;
    };
}

void UninstallSkillAdapters() {
    Kestrune::SkillExtension::weaponProps = nullptr;
    Kestrune::heroWeaponGroups = nullptr;
    Kestrune::BulletData::weaponAttackBonus = nullptr;
}

} // namespace Program

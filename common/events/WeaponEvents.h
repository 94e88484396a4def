/*
 * Defines the argument types for events about weapons, skills and the chest icon. A sender calls
 * the static Create of the type it needs, which takes an instance from Acquire, fills it and
 * returns a raw pointer. The types without fields act as bare signals. No type here overrides
 * Clear, so a field added later must also be assigned in Create, as the inline ones do for every
 * field, or a value left in the instance could show through.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/framework/event/GameEventArgs.h"

namespace Kestrune {

using Framework::GameEventArgsOf;

// Carries no data: a receiver learns only that the event was raised and must look up the current
// state elsewhere.
struct UpdateWeaponCountEventArgs : GameEventArgsOf<UpdateWeaponCountEventArgs> {
    static UpdateWeaponCountEventArgs* Create() { return Acquire(); }
};

struct UpdateChestIconEventArgs : GameEventArgsOf<UpdateChestIconEventArgs> {
    static UpdateChestIconEventArgs* Create() { return Acquire(); }
};

struct ShowChestIconEventArgs : GameEventArgsOf<ShowChestIconEventArgs> {
    bool isShow = false;
    static ShowChestIconEventArgs* Create(bool show) {
        auto* e = Acquire();
        e->isShow = show;
        return e;
    }
};

struct InitSkillEventArgs : GameEventArgsOf<InitSkillEventArgs> {
    static InitSkillEventArgs* Create() { return Acquire(); }
};

struct OnWeaponBagChangedArgs : GameEventArgsOf<OnWeaponBagChangedArgs> {
    int weaponAllLevel = 0;
    static OnWeaponBagChangedArgs* Create(int level) {
        auto* e = Acquire();
        e->weaponAllLevel = level;
        return e;
    }
};

struct OnWeaponChangedAoyi : GameEventArgsOf<OnWeaponChangedAoyi> {
    int gunGroup = 0;
    static OnWeaponChangedAoyi* Create(int group) {
        auto* e = Acquire();
        e->gunGroup = group;
        return e;
    }
};

struct OnTriggerWeaponCDEventArgs : GameEventArgsOf<OnTriggerWeaponCDEventArgs> {
    int itemId = 0;
    static OnTriggerWeaponCDEventArgs* Create(int id) {
        auto* e = Acquire();
        e->itemId = id;
        return e;
    }
};

// Parts: card count, then pick count; further parts are ignored.
struct UpgradeWeaponEventArgs : GameEventArgsOf<UpgradeWeaponEventArgs> {
    int cardCount = 0;
    int pickCount = 0;
    static UpgradeWeaponEventArgs* Create(const std::vector<std::string>& parts);
};

struct SkillChangeEventArgs : GameEventArgsOf<SkillChangeEventArgs> {
    static SkillChangeEventArgs* Create() { return Acquire(); }
};

// The three values travel together: a sender that only wants to hide the display still passes a
// fill count.
struct ReloadWeaponEventArgs : GameEventArgsOf<ReloadWeaponEventArgs> {
    int skillGroupId = 0;
    bool isReloadShow = false;
    float reloadCDfillCount = 0.0f;
    static ReloadWeaponEventArgs* Create(int skillGroupId, bool show, float cd) {
        auto* e = Acquire();
        // The parameter has the same name as the field; going through `e` is what selects the
        // field.
        e->skillGroupId = skillGroupId;
        e->isReloadShow = show;
        e->reloadCDfillCount = cd;
        return e;
    }
};

struct NewWeaponEventArgs : GameEventArgsOf<NewWeaponEventArgs> {
    int skillGroupId = 0;
    static NewWeaponEventArgs* Create(int id) {
        auto* e = Acquire();
        e->skillGroupId = id;
        return e;
    }
};

// Both arguments are ints, so a swapped call still compiles: the group comes first, then the
// level.
struct AddWeaponCountEventArgs : GameEventArgsOf<AddWeaponCountEventArgs> {
    int gunGroupId = 0;
    int level = 0;
    static AddWeaponCountEventArgs* Create(int groupId, int lv) {
        auto* e = Acquire();
        e->gunGroupId = groupId;
        e->level = lv;
        return e;
    }
};

struct OnSkillSelectEventArgs : GameEventArgsOf<OnSkillSelectEventArgs> {
    int skillId = 0;
    static OnSkillSelectEventArgs* Create(int id) {
        auto* e = Acquire();
        e->skillId = id;
        return e;
    }
};

} // namespace Kestrune

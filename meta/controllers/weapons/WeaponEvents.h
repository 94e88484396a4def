#pragma once

#include <string>

#include "data/save/records/MetaRecords.h"
#include "platform/framework/event/GameEventArgs.h"

namespace Engine::UI {
class RectTransform;
}

namespace Kestrune {

// A weapon was unlocked or levelled.
struct OnWeaponTalentChanged : Framework::GameEventArgsOf<OnWeaponTalentChanged> {
    static OnWeaponTalentChanged* Create() { return Acquire(); }
};

// The weapon picked for equipping.
struct OnWeaponTalentReady : Framework::GameEventArgsOf<OnWeaponTalentReady> {
    WeaponItemData data;
    static OnWeaponTalentReady* Create(const WeaponItemData& weapon) {
        auto* e = Acquire();
        e->data = weapon;
        return e;
    }
};

// The equipped slot that receives the picked weapon.
struct OnWeaponTalentUp : Framework::GameEventArgsOf<OnWeaponTalentUp> {
    int pos = 0;
    static OnWeaponTalentUp* Create(int slot) {
        auto* e = Acquire();
        e->pos = slot;
        return e;
    }
};

// A tips bubble to show at a UI anchor.
struct OnWeaponShowTipsArgs : Framework::GameEventArgsOf<OnWeaponShowTipsArgs> {
    std::string desc;
    Engine::UI::RectTransform* rectTransform = nullptr;
    static OnWeaponShowTipsArgs* Create(std::string text, Engine::UI::RectTransform* anchor) {
        auto* e = Acquire();
        e->desc = std::move(text);
        e->rectTransform = anchor;
        return e;
    }
};

} // namespace Kestrune

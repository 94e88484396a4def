#pragma once

#include "platform/framework/event/GameEventArgs.h"

namespace Engine {
class GameObject;
}

namespace Kestrune {

// The shop panel was shown (true) or hidden (false).
struct OnCombatFormShowEventArgs : Framework::GameEventArgsOf<OnCombatFormShowEventArgs> {
    bool isShow = false;
    static OnCombatFormShowEventArgs* Create(bool show) {
        auto* e = Acquire();
        e->isShow = show;
        return e;
    }
};

// The 3D weapons beside the hero appear (true) or go (false).
struct OnCombatShowWeaponsArgs : Framework::GameEventArgsOf<OnCombatShowWeaponsArgs> {
    bool isShow = false;
    static OnCombatShowWeaponsArgs* Create(bool show) {
        auto* e = Acquire();
        e->isShow = show;
        return e;
    }
};

// A tarot card joined the pass.
struct OnTarotListChangedEventArgs : Framework::GameEventArgsOf<OnTarotListChangedEventArgs> {
    static OnTarotListChangedEventArgs* Create() { return Acquire(); }
};

// A bubble is shown: the one shown before hides.
struct OnBubbleShowEventArgs : Framework::GameEventArgsOf<OnBubbleShowEventArgs> {
    Engine::GameObject* mShowGameObj = nullptr;
    static OnBubbleShowEventArgs* Create(Engine::GameObject* go) {
        auto* e = Acquire();
        e->mShowGameObj = go;
        return e;
    }
};

// A slot view was pressed (its weapon) or released (skill group 0).
struct OnSkillShopItemSelectEvent : Framework::GameEventArgsOf<OnSkillShopItemSelectEvent> {
    int skillGroupId = 0;
    int pos = 0;
    bool isPropareArea = false;
    static OnSkillShopItemSelectEvent* Create(int skillGroupId, int pos, bool isPropareArea) {
        auto* e = Acquire();
        e->skillGroupId = skillGroupId;
        e->pos = pos;
        e->isPropareArea = isPropareArea;
        return e;
    }
};

} // namespace Kestrune

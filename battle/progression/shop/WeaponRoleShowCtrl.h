#pragma once

#include <vector>

#include "platform/engine/scene/Component.h"

namespace Framework {
class GameEventArgs;
}

namespace Engine {
class GameObject;
class Transform;
}

namespace Kestrune {

struct SkillShopData;

// The equipped weapons standing as 3D models beside the hero while the shop panel shows: one slot object per
// equipped slot under `weaponsParent` (its descendant "Weapon_3D_Pos" holds the model as its first child),
// the 3D bag and the discard effect. The objects come with the assets; without them every step does nothing.
class WeaponRoleShowCtrl final : public Engine::Component {
public:
    static WeaponRoleShowCtrl* Instance() { return instance_; }

    // Finds the hero's anchors "RoleRoot" and "CombatShopWeapon_3D" once a hero exists; later calls keep them.
    void InitRoleRoot(Engine::GameObject* hero);
    // The display stands where the hero's shop anchor is.
    void SetPosInCombatShop(bool isShowBig);
    void ShowBagPos(bool show);
    // The slot's model shows at the end of this frame.
    void SetWeaponTrue(int pos);
    // The end of the frame: the models asked for show.
    void ShowDueModels();
    // Below `item`: "grayEffect" for -1, "blueEffect" for 0, "yellowEffect" for 1; any other type shows none.
    static void ShowCircleEffect(Engine::GameObject* item, int showType);
    void HideCanMerge();
    void ShowDiscardEffect();
    // Shows or hides the slot objects (hiding also hides weapon1 and weapon2).
    void ShowWeapons(bool isShow);

    // Entry points the shop calls that show nothing of their own.
    void ClearSkillPos() {}
    void RemoveGoByPos(int) {}
    void SetPosData(const SkillShopData&, int) {}
    void ShowCanMergeEffect(int, bool) {}
    void BirthAni() {}
    void PlayTapAni(int) {}
    void PlayBackToPlayer() {}
    void SetEffectSpeed(int, float) {}
    void SetCanDiscard(bool) {}
    void HideCircleEffect() {}
    void ShowSelectAni(int) {}
    void HideSelectAni(int) {}
    void ShowRedEffectPos(int, bool) {}
    Engine::GameObject* Get3DGoByPos(int) const { return nullptr; }

    Engine::GameObject* weaponsParent = nullptr;
    Engine::GameObject* weapon1 = nullptr;
    Engine::GameObject* weapon2 = nullptr;
    Engine::GameObject* canMergeEffect = nullptr;
    Engine::GameObject* crashEffect = nullptr;
    Engine::GameObject* bagGo = nullptr;
    Engine::GameObject* roleRoot = nullptr;
    Engine::Transform* showPos = nullptr;
    bool isInit = false;

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void OnShowWeapons(const void* sender, Framework::GameEventArgs& e);
    Engine::GameObject* SlotModel(int pos) const;

    std::vector<int> dueModels_;  // slots whose model shows at the end of the frame
    bool subscribed_ = false;
    inline static WeaponRoleShowCtrl* instance_ = nullptr;
};

} // namespace Kestrune

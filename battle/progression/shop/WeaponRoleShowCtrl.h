#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/timers/TimerMgr.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ObjectRef.h"

namespace Framework {
class GameEventArgs;
}

namespace Engine {
class GameObject;
class Transform;
}

namespace Kestrune {

struct SkillShopData;

// One weapon flying into its slot: the arc's ends, its seconds and what runs when it lands.
struct FlyEffectData {
    Engine::Transform* startTrans = nullptr;
    Engine::Transform* endTrans = nullptr;
    float flyTime = 0.0f;
    std::function<void()> hideFunc;
};

enum class FlyEventType { Birth = 0, Eat = 1, BackToPlayer = 2 };

// The equipped weapons standing as 3D models beside the hero while the shop panel shows: one slot object per
// equipped slot under `weaponsParent` (its descendant "Weapon_3D_Pos" holds the slot's model), the 3D bag a
// weapon taken out of the bag flies from, the can-merge hint and the discard effect. The objects come with the
// display's template; without them every step does nothing.
class WeaponRoleShowCtrl final : public Engine::Component {
public:
    static constexpr const char* kTemplatePath = "Assets/Res/Entity/Element/WeaponRoleShow.prefab";
    static constexpr int kFlyEffect = 60000;  // a mutation weapon flies with the next one
    static constexpr float kFlySeconds = 0.3f;
    static constexpr float kFlyHeight = 5.0f;

    static WeaponRoleShowCtrl* Instance() { return instance_; }
    // The display of the battle scene, made from its template when there is none; null when it cannot load.
    static WeaponRoleShowCtrl* Ensure();
    // The model of a weapon: the template of its SkillGroup row's model, placed by the model's WeaponPos row
    // (`isMerge`: the merge show's placement); null for a weapon without a model.
    static Engine::GameObject* CreateWeaponModel(int skillGroupId, Engine::Transform* parent, bool isMerge);

    // Finds the display's objects by name below it ("WeaponsParent", "Weapon1", "Weapon2", "CanMergeEffect",
    // "CrashEffect", "Bag", "Bag3DPos" and the merge stage's "MergeCamera", "WeaponParentA", "WeaponParentB",
    // "fusion").
    void FindNodes();
    // Finds the hero's anchors "RoleRoot" and "CombatShopWeapon_3D" once a hero exists; later calls keep them.
    void InitRoleRoot(Engine::GameObject* hero);
    // The display stands where the hero's shop anchor is.
    void SetPosInCombatShop(bool isShowBig);
    // The bag appears at `pos` and moves back to its place over `time` seconds; hiding it drops it at once.
    void ShowBagPos(Engine::Vector3 pos, float time);
    void HideBagPos();
    // The slot's model shows at the end of this frame.
    void SetWeaponTrue(int pos);
    // The end of the frame: the models asked for show.
    void ShowDueModels();
    // A weapon taken out of the bag flies from the bag into slot `pos`; its model shows when it lands.
    void ShowSingeByBagFlayEffect(const SkillShopData& data, int pos);
    // Below `item`: "grayEffect" for -1, "blueEffect" for 0, "yellowEffect" for 1; any other type shows none.
    static void ShowCircleEffect(Engine::GameObject* item, int showType);
    void HideCanMerge();
    void ShowDiscardEffect();
    // Shows or hides the slot objects (hiding also hides weapon1 and weapon2).
    void ShowWeapons(bool isShow);
    // The slot's model becomes the weapon's (rebuilt only when the weapon changed); removing leaves it empty.
    void SetPosData(const SkillShopData& skillData, int pos);
    void RemoveGoByPos(int pos);
    // The slot's model, none when the slot is empty.
    Engine::GameObject* Get3DGoByPos(int pos) const;
    // Where the slot's model stands ("Weapon_3D_Pos" of the slot object), none beyond the slot objects.
    Engine::Transform* SlotAnchor(int pos) const;
    // The fly effects still in the air stop (the panel hid).
    void HideFlyEffect();
    // Advances the display's timers (the per-frame step; tests call it with their own clock).
    void Advance(float dt) { mTimer.LogicUpdate(dt); }

    // Entry points the shop calls that show nothing of their own.
    void ClearSkillPos() {}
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

    Engine::GameObject* weaponsParent = nullptr;
    Engine::GameObject* weapon1 = nullptr;
    Engine::GameObject* weapon2 = nullptr;
    Engine::GameObject* canMergeEffect = nullptr;
    Engine::GameObject* crashEffect = nullptr;
    Engine::GameObject* bagGo = nullptr;
    Engine::GameObject* bag3DPos = nullptr;
    // The hero's anchors (they read as none once the hero is gone).
    Engine::ObjectRef roleRoot;
    Engine::ObjectRef showPos;
    // The merge show's stage: its camera and the two weapon parents.
    Engine::GameObject* mergeCamera = nullptr;
    Engine::GameObject* mergeParentA = nullptr;
    Engine::GameObject* mergeParentB = nullptr;
    Engine::GameObject* fusionEffect = nullptr;
    bool isInit = false;
    // Fly effects by the entity id of their effect; the entity ids of every fly shown.
    std::map<int, FlyEffectData> effectDic;
    std::vector<int> flyEffect;
    TimerMgr mTimer;
    int timeId = 0;

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void OnShowWeapons(const void* sender, Framework::GameEventArgs& e);
    void OnEntityShown(const void* sender, Framework::GameEventArgs& e);
    void ShowFlyEffect(int effectId, Engine::Transform* parent, Engine::Transform* start, Engine::Transform* end,
                       float time, int pos, FlyEventType type);
    void StartFly(int entityId, Engine::GameObject* effect);

    std::vector<int> dueModels_;       // slots whose model shows at the end of the frame
    std::map<int, int> slotWeapons_;   // slot -> skill group of its model
    bool subscribed_ = false;
    inline static WeaponRoleShowCtrl* instance_ = nullptr;
};

} // namespace Kestrune

/*
 * Stands the equipped weapons as 3D models beside the hero and flies new ones out of the bag into
 * their slots. Ensure loads the display, whose Awake registers it as the instance and subscribes
 * to events. A flight passes through several steps: ShowFlyEffect requests an effect entity and
 * stores the flight in effectDic, OnEntityShown starts the arc once that entity appears, and a
 * timer driven by Update reveals the slot's model on landing. Models queued by SetWeaponTrue wait
 * for LateUpdate instead.
 */
#include "battle/progression/shop/WeaponRoleShowCtrl.h"

#include <string>

#include "app/Game.h"
#include "app/utility/UINodes.h"
#include "app/widgets/ParabolaRay.h"
#include "battle/entities/data/Rows.h"
#include "battle/entities/effects/Effect.h"
#include "battle/entities/effects/EffectEntity.h"
#include "battle/entities/show/EntityExpand.h"
#include "battle/entities/show/EntityUtility.h"
#include "battle/progression/shop/ShopEvents.h"
#include "battle/progression/shop/ShopRows.h"
#include "data/save/records/FightSaveData.h"
#include "data/tables/DataTable_SkillGroup.h"
#include "data/tables/DataTable_WeaponPos.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/ObjectTemplate.h"
#include "platform/engine/scene/Transform.h"
#include "platform/engine/tween/Tween.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/framework/entity/ShowEntityEventArgs.h"
#include "platform/framework/event/EventComponent.h"

namespace Kestrune {

namespace {

using Framework::EventHandler;

// Values past the third are ignored; a shorter list gives the fallback as a whole.
Engine::Vector3 Vec3(const std::vector<float>& values, Engine::Vector3 fallback) {
    return values.size() >= 3 ? Engine::Vector3{values[0], values[1], values[2]} : fallback;
}

void ClearChildren(Engine::Transform* parent) {
    if (!parent) return;
    while (parent->childCount() > 0) {
        Engine::GameObject* child = parent->GetChild(parent->childCount() - 1)->gameObject();
        // Detaching first lowers childCount at once, however late the destruction happens. The
        // loop relies on this to end, and Get3DGoByPos relies on it to find a new model as child
        // 0.
        child->transform().SetParent(nullptr, false);
        Engine::GameObject::Destroy(child);
    }
}

} // namespace

// A display whose object was destroyed counts as none and is replaced. The new instance is not
// taken from the loaded object: Awake sets instance_, so the result stays null if no display
// registered itself.
WeaponRoleShowCtrl* WeaponRoleShowCtrl::Ensure() {
    if (instance_ && !instance_->gameObject()->destroyed()) return instance_;
    instance_ = nullptr;
    std::string error;
    Engine::GameObject* display = Engine::ObjectTemplate::InstantiateAsset(kTemplatePath, nullptr, &error);
    if (!display) {
        Engine::Log::ErrorF("no weapon display: {0}", error);
        return nullptr;
    }
    // Awake does not look up the nodes, so this must happen before the display is used.
    if (instance_) instance_->FindNodes();
    return instance_;
}

Engine::GameObject* WeaponRoleShowCtrl::CreateWeaponModel(int skillGroupId, Engine::Transform* parent, bool isMerge) {
    const DataTable_SkillGroup* group = ShopRows::Group(skillGroupId);
    if (!group || group->SkillModle() <= 0 || !parent) return nullptr;
    const std::string path = "Assets/Res/Entity/Weapon/Weapon_" + std::to_string(group->SkillModle()) + ".prefab";
    std::string error;
    Engine::GameObject* model = Engine::ObjectTemplate::InstantiateAsset(path, parent, &error);
    if (!model) {
        Engine::Log::ErrorF("no weapon model {0}: {1}", group->SkillModle(), error);
        return nullptr;
    }
    Engine::Transform& t = model->transform();
    // Without a WeaponPos row the model keeps its template's placement. With a row, a list of
    // fewer than three values gives position and rotation zero and scale one.
    if (const auto* pose = BattleRow<DataTable_WeaponPos>(group->SkillModle())) {
        t.setLocalPosition(Vec3(isMerge ? pose->MergeWeaponPosition() : pose->WeaponPosition(), Engine::Vector3::zero()));
        t.setLocalEulerAngles(Vec3(isMerge ? pose->MergeWeaponRotation() : pose->WeaponRotation(), Engine::Vector3::zero()));
        t.setLocalScale(Vec3(isMerge ? pose->MergeWeaponScale() : pose->WeaponScale(), Engine::Vector3::one()));
    }
    model->SetActive(true);
    return model;
}

void WeaponRoleShowCtrl::FindNodes() {
    Engine::GameObject* root = gameObject();
    weaponsParent = UINodes::Node(root, "WeaponsParent");
    weapon1 = UINodes::Node(root, "Weapon1");
    weapon2 = UINodes::Node(root, "Weapon2");
    canMergeEffect = UINodes::Node(root, "CanMergeEffect");
    crashEffect = UINodes::Node(root, "CrashEffect");
    bagGo = UINodes::Node(root, "Bag");
    bag3DPos = UINodes::Node(root, "Bag3DPos");
    mergeCamera = UINodes::Node(root, "MergeCamera");
    mergeParentA = UINodes::Node(root, "WeaponParentA");
    mergeParentB = UINodes::Node(root, "WeaponParentB");
    fusionEffect = UINodes::Node(root, "fusion");
}

void WeaponRoleShowCtrl::Awake() {
    // A live display keeps its place as the instance; a later one does not take over, though it
    // still subscribes.
    if (!instance_ || instance_->gameObject()->destroyed()) instance_ = this;
    if (Game::Event) {
        Game::Event->SafeSubscribe(OnCombatShowWeaponsArgs::EventId(),
                                   EventHandler::Bind<&WeaponRoleShowCtrl::OnShowWeapons>(this));
        Game::Event->SafeSubscribe(Framework::ShowEntitySuccessEventArgs::EventId(),
                                   EventHandler::Bind<&WeaponRoleShowCtrl::OnEntityShown>(this));
        // Remembered so that OnDestroy unsubscribes only what was really subscribed.
        subscribed_ = true;
    }
}

// The event handlers and the timer callback hold a plain pointer to this object, so they must be
// removed before it goes.
void WeaponRoleShowCtrl::OnDestroy() {
    if (subscribed_ && Game::Event) {
        Game::Event->SafeUnsubscribe(OnCombatShowWeaponsArgs::EventId(),
                                     EventHandler::Bind<&WeaponRoleShowCtrl::OnShowWeapons>(this));
        Game::Event->SafeUnsubscribe(Framework::ShowEntitySuccessEventArgs::EventId(),
                                     EventHandler::Bind<&WeaponRoleShowCtrl::OnEntityShown>(this));
    }
    if (timeId != 0) mTimer.DelTimer(timeId);
    if (bagGo) Engine::Tweening::DOKill(bagGo);
    // Only the registered display clears the pointer; the end of another one leaves it.
    if (instance_ == this) instance_ = nullptr;
}

void WeaponRoleShowCtrl::Update() { Advance(Engine::Time::deltaTime()); }

void WeaponRoleShowCtrl::InitRoleRoot(Engine::GameObject* hero) {
    // A null hero leaves isInit false, so a later call can still bind. Once a hero was given, the
    // search is not repeated, whether or not the anchors were found.
    if (isInit || !hero) return;
    Engine::Transform* root = hero->transform().Find("RoleRoot");
    roleRoot = root ? root->gameObject() : nullptr;
    Engine::Transform* anchor = hero->transform().Find("CombatShopWeapon_3D");
    showPos = anchor ? anchor->gameObject() : nullptr;
    isInit = true;
}

void WeaponRoleShowCtrl::SetPosInCombatShop(bool) {
    // Without the hero's anchor the display stays where it stands.
    if (!showPos) return;
    transform()->setPosition(showPos->transform().position());
    transform()->setRotation(showPos->transform().rotation());
}

void WeaponRoleShowCtrl::ShowBagPos(Engine::Vector3 pos, float time) {
    if (!bagGo) return;
    // A move still running would pull the bag away from its new start, so it is ended first.
    Engine::Tweening::DOKill(bagGo);
    bagGo->transform().setPosition(pos);
    bagGo->SetActive(true);
    // The start is a world position but the goal is local zero, so the bag comes to rest at its
    // parent's origin wherever the display stands.
    Engine::Tweening::DOLocalMove(bagGo->transform(), Engine::Vector3::zero(), time);
}

void WeaponRoleShowCtrl::HideBagPos() {
    if (!bagGo) return;
    // Ends the move as well, so that a hidden bag does not keep travelling.
    Engine::Tweening::DOKill(bagGo);
    bagGo->SetActive(false);
}

// Slots are matched by child order under weaponsParent: with four slot objects, positions 0 to 3
// have an anchor and -1 or 4 give null.
Engine::Transform* WeaponRoleShowCtrl::SlotAnchor(int pos) const {
    if (!weaponsParent || pos < 0 || pos >= weaponsParent->transform().childCount()) return nullptr;
    Engine::GameObject* anchor = UINodes::Node(weaponsParent->transform().GetChild(pos)->gameObject(), "Weapon_3D_Pos");
    return anchor ? &anchor->transform() : nullptr;
}

Engine::GameObject* WeaponRoleShowCtrl::Get3DGoByPos(int pos) const {
    Engine::Transform* anchor = SlotAnchor(pos);
    if (!anchor || anchor->childCount() == 0) return nullptr;
    return anchor->GetChild(0)->gameObject();
}

void WeaponRoleShowCtrl::SetPosData(const SkillShopData& skillData, int pos) {
    Engine::Transform* anchor = SlotAnchor(pos);
    if (!anchor) return;
    auto held = slotWeapons_.find(pos);
    // The record alone is not enough: the anchor must also still hold a model, or the slot is
    // built again.
    if (held != slotWeapons_.end() && held->second == skillData.skillGroupId && anchor->childCount() > 0) return;
    ClearChildren(anchor);
    // Erased before the new model is made, so that a failed load leaves an empty slot without a
    // record and the next call tries again.
    slotWeapons_.erase(pos);
    if (CreateWeaponModel(skillData.skillGroupId, anchor, false)) slotWeapons_[pos] = skillData.skillGroupId;
}

void WeaponRoleShowCtrl::RemoveGoByPos(int pos) {
    ClearChildren(SlotAnchor(pos));
    slotWeapons_.erase(pos);
}

// Only the slot number is queued. The model is looked up at the end of the frame, so one rebuilt
// in between is the one that shows.
void WeaponRoleShowCtrl::SetWeaponTrue(int pos) { dueModels_.push_back(pos); }

void WeaponRoleShowCtrl::LateUpdate() { ShowDueModels(); }

void WeaponRoleShowCtrl::ShowDueModels() {
    for (int pos : dueModels_) UINodes::SetActive(Get3DGoByPos(pos), true);
    dueModels_.clear();
}

void WeaponRoleShowCtrl::ShowSingeByBagFlayEffect(const SkillShopData& data, int pos) {
    if (Engine::GameObject* chest = bagGo ? UINodes::Node(bagGo, "Chest") : nullptr)
        if (auto* animator = chest->GetComponent<Engine::Animator>()) animator->SetTrigger("openClose");
    Engine::Transform* end = SlotAnchor(pos);
    if (!end) return;
    // The model stays hidden during the flight; the flight's hideFunc turns it on at landing.
    UINodes::SetActive(Get3DGoByPos(pos), false);
    // An ordinary weapon uses effect 60000, a mutation 60001.
    const int effect = kFlyEffect + (ShopRows::IsMutation(data.skillGroupId) ? 1 : 0);
    ShowFlyEffect(effect, roleRoot ? &roleRoot.get()->transform() : nullptr, bag3DPos ? &bag3DPos->transform() : nullptr,
                  end, kFlySeconds, pos, FlyEventType::Birth);
}

void WeaponRoleShowCtrl::ShowFlyEffect(int effectId, Engine::Transform* parent, Engine::Transform* start,
                                       Engine::Transform* end, float time, int pos, FlyEventType) {
    if (!parent) return;
    // The call returns an entity id, and the flight waits in effectDic under that id until the
    // entity is reported as shown. An id of 0 means there is no effect and nothing is stored.
    const int entityId = EntityExpand::ShowEffectEntity(effectId, nullptr, parent);
    if (entityId == 0) return;
    flyEffect.push_back(entityId);
    FlyEffectData fly;
    fly.startTrans = start;
    fly.endTrans = end;
    fly.flyTime = time;
    // Captures the slot number instead of the model, because the model may be replaced or removed
    // during the flight. Landing shows whatever stands in the slot by then.
    fly.hideFunc = [this, pos] {
        Engine::Transform* anchor = SlotAnchor(pos);
        if (anchor && anchor->childCount() > 0) anchor->GetChild(0)->gameObject()->SetActive(true);
    };
    effectDic[entityId] = std::move(fly);
}

void WeaponRoleShowCtrl::OnEntityShown(const void*, Framework::GameEventArgs& e) {
    auto* shown = e.As<Framework::ShowEntitySuccessEventArgs>();
    // The event also arrives for entities that are not flights; those whose id is not in effectDic
    // are ignored.
    if (!shown || !effectDic.contains(shown->entityId)) return;
    BaseEntity* entity = EntityUtility::GetBaseEntity(shown->entityId);
    if (entity) StartFly(shown->entityId, entity->gameObject());
}

void WeaponRoleShowCtrl::StartFly(int entityId, Engine::GameObject* effect) {
    const FlyEffectData& fly = effectDic[entityId];
    // An arc component already on the effect object is used again, so only one is attached.
    auto* arc = effect->GetComponent<ParabolaRay>();
    if (!arc) arc = effect->AddComponent<ParabolaRay>();
    arc->startTrans = fly.startTrans ? fly.startTrans->gameObject() : nullptr;
    arc->endTrans = fly.endTrans ? fly.endTrans->gameObject() : nullptr;
    arc->height = kFlyHeight;
    if (fly.endTrans) arc->DoMove(fly.flyTime);
    // Lands the flight after the same time the arc takes. Clearing timeId tells OnDestroy that no
    // timer is left to delete.
    timeId = mTimer.AddTimer(1, fly.flyTime, [this, entityId](float, int32_t) {
        timeId = 0;
        // Looked up again by id, since the entity may be gone by now. The slot's model is shown
        // even then.
        auto* entity = dynamic_cast<EffectEntity*>(EntityUtility::GetBaseEntity(entityId));
        if (entity && entity->Player()) entity->Player()->Stop(false, false);
        if (auto found = effectDic.find(entityId); found != effectDic.end() && found->second.hideFunc)
            found->second.hideFunc();
    });
}

// Stops only the effects' playback. The landing timer and the effectDic entries remain, so a model
// hidden for its flight still appears when its time is up.
void WeaponRoleShowCtrl::HideFlyEffect() {
    for (int entityId : flyEffect) {
        auto* entity = dynamic_cast<EffectEntity*>(EntityUtility::GetBaseEntity(entityId));
        if (entity && entity->Player()) entity->Player()->Stop(false, false);
    }
    flyEffect.clear();
}

void WeaponRoleShowCtrl::ShowCircleEffect(Engine::GameObject* item, int showType) {
    // All three rings are set on every call, so changing the type also turns off the ring shown
    // before.
    UINodes::SetActive(UINodes::Node(item, "grayEffect"), showType == -1);
    UINodes::SetActive(UINodes::Node(item, "blueEffect"), showType == 0);
    UINodes::SetActive(UINodes::Node(item, "yellowEffect"), showType == 1);
}

void WeaponRoleShowCtrl::HideCanMerge() { UINodes::SetActive(canMergeEffect, false); }

void WeaponRoleShowCtrl::ShowDiscardEffect() {
    if (!crashEffect) return;
    // The object is activated before its effect plays; one without an Effect component is just
    // made visible.
    crashEffect->SetActive(true);
    if (auto* player = crashEffect->GetComponent<Effect>()) player->Play(1.0f, true);
}

void WeaponRoleShowCtrl::ShowWeapons(bool isShow) {
    UINodes::SetActive(weaponsParent, isShow);
    // Showing the slots again does not bring back weapon1 and weapon2, which only the hiding path
    // touches.
    if (isShow) return;
    UINodes::SetActive(weapon1, false);
    UINodes::SetActive(weapon2, false);
}

void WeaponRoleShowCtrl::OnShowWeapons(const void*, Framework::GameEventArgs& e) {
    if (auto* show = e.As<OnCombatShowWeaponsArgs>()) ShowWeapons(show->isShow);
}

} // namespace Kestrune

/*
 * Carries a pickup from its drop, through lying on the ground, to its flight into the hero and the
 * grant of its item. Every drop animation ends in OnJumpComplete, which sets the record's state to
 * 0; SuckToHero, called from there or by the view's trigger, sets it to 1 and starts the flight.
 * FixedUpdate then steps the flight while the state is above 0, until OnPickedToHero grants the
 * item and releases the entity. Flight tuning and crystal lifetime are shared by all pickups and
 * cached until ResetStatics.
 */
#include "battle/entities/pickups/PickableEntity.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/Game.h"
#include "app/sound/SoundManager.h"
#include "app/utility/CameraViewTools.h"
#include "app/utility/LocalizationExtension.h"
#include "app/widgets/ParabolaRay.h"
#include "battle/entities/data/Rows.h"
#include "battle/entities/effects/Effect.h"
#include "battle/entities/pickups/BattleLoot.h"
#include "battle/entities/pickups/PickableData.h"
#include "battle/entities/pickups/PickableExtension.h"
#include "battle/entities/pickups/PickupCounters.h"
#include "battle/entities/roles/BaseRoleEntity.h"
#include "battle/entities/roles/DirectionalSprite.h"
#include "battle/entities/show/BattleHero.h"
#include "battle/entities/show/BillboardView.h"
#include "battle/entities/show/EntityExpand.h"
#include "battle/entities/show/EntityUtility.h"
#include "common/events/WeaponEvents.h"
#include "common/random/RandomUtil.h"
#include "data/items/DataUtils.h"
#include "data/items/ItemRows.h"
#include "data/tables/DataTables.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/LayerMask.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Transform.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/Text.h"
#include "platform/framework/event/EventComponent.h"

namespace Kestrune {

namespace {

using Engine::Vector3;
namespace Tw = Engine::Tweening;

constexpr int kStartSpeedParam = 2000, kAccelerationParam = 2001, kNearDistanceParam = 2002,
              kPickedEffectParam = 2003, kPickedIntervalParam = 2004, kCrystalLifeParam = 7300;
constexpr int kTutorialFirstStep = 1;
constexpr int kIndicatorKind = 11;
constexpr float kParabolaHeight = 3.0f, kParabolaTime = 0.5f, kSkyDropTime = 0.7f, kSkyTutorialAhead = 6.0f;

// Gives no value when the tables are not loaded, the row is missing or its list is empty, so that
// callers keep their own defaults.
std::optional<float> ParamFloat(int id) {
    const auto* row = Game::DataTable ? BattleRow<DataTable_GameParam>(id) : nullptr;
    if (!row || row->FloatParam().empty()) return std::nullopt;
    return row->FloatParam()[0];
}

// An empty optional means not read yet, which lets ResetStatics force a new read by clearing it.
std::optional<PickableEntity::FlyConfig>& FlyConfigSlot() {
    static std::optional<PickableEntity::FlyConfig> config;
    return config;
}

std::optional<float>& LifeTimeSlot() {
    static std::optional<float> lifeTime;
    return lifeTime;
}

BaseRoleEntity* HeroRole() { return BattleHero::Role(); }

// Points closer than 1e-5 give the zero vector instead of a division by almost nothing. FlyStep
// relies on this, since a zero direction makes its dot product 0 and counts as arrival.
Vector3 UnitTowards(Vector3 from, Vector3 to) {
    const Vector3 d = to - from;
    return d.magnitude() <= 1e-5f ? Vector3::zero() : d.normalized();
}

Effect* EffectOf(Engine::Transform& root, const char* path) {
    Engine::Transform* node = root.Find(path);
    return node ? node->gameObject()->GetComponent<Effect>() : nullptr;
}

} // namespace

// Call this only once the tables are loaded: an earlier call caches the defaults until
// ResetStatics. The reference is writable, and SuckToHero corrects signs through it for all
// pickups.
PickableEntity::FlyConfig& PickableEntity::flyConfig() {
    std::optional<FlyConfig>& slot = FlyConfigSlot();
    if (!slot) {
        FlyConfig config;
        if (auto v = ParamFloat(kStartSpeedParam)) config.flyStartSpeed = *v;
        if (auto v = ParamFloat(kAccelerationParam)) config.flyAcceleration = *v;
        if (auto v = ParamFloat(kNearDistanceParam)) config.flyNearDis = *v;
        if (auto v = ParamFloat(kPickedEffectParam)) config.pickedEffectId = static_cast<int>(*v);
        if (auto v = ParamFloat(kPickedIntervalParam)) config.pickedEffectInterval = *v;
        slot = config;
    }
    return *slot;
}

float PickableEntity::LifeTime() {
    if (!LifeTimeSlot()) LifeTimeSlot() = ParamFloat(kCrystalLifeParam).value_or(0.0f);
    return *LifeTimeSlot();
}

void PickableEntity::ResetStatics() {
    FlyConfigSlot().reset();
    LifeTimeSlot().reset();
}

// Answers false without a record, so tags must be read before OnRelease clears data_.
bool PickableEntity::HasTag(int tag) const { return data_ && HasItemTag(data_->m_ItemTypeTable, tag); }

// The content numbers item types from 1, so a weapon pickup is told by its type's Weapon tag.
bool PickableEntity::IsWeapon() const { return HasTag(ItemTag::Weapon); }

Vector3 PickableEntity::Position() const { return const_cast<PickableEntity*>(this)->transform()->position(); }

// The sound is placed at the hero rather than at the pickup, and ids of 0 or below stay silent.
void PickableEntity::PlaySound(int soundId) const {
    BaseRoleEntity* hero = HeroRole();
    if (soundId > 0 && Game::Sound && hero) SoundManager::PlaySound(*Game::Sound, soundId, hero->transform()->position());
}

void PickableEntity::FindViewParts() {
    if (viewPartsFound_) return;
    // Set before the lookups and not cleared on release, so a part that is missing is not searched
    // for again either.
    viewPartsFound_ = true;
    if (Engine::Transform* sprite = transform()->Find("ManagedSprite"))
        m_SpriteManager = sprite->gameObject()->GetComponentInChildren<IDirectionalSprite>(true);
    m_Billboarder = gameObject()->GetComponentInChildren<IBillboard>(true);
}

void PickableEntity::SetChildActive(const char* path, bool active) const {
    if (Engine::Transform* node = transform()->Find(path)) node->gameObject()->SetActive(active);
}

void PickableEntity::OnCustomInit(Framework::UserData userData) {
    BaseEntity::OnCustomInit(userData);
    // The entity can be set up again for another item, so the flags of the last one must go first.
    willSuckAfterDrop = isShowIcon = isShowChest = false;
    data_ = GetData<PickableData>();
    // The automatic flight, the icon and the chest flag apply only to types tagged DropItem.
    if (HasTag(ItemTag::DropItem)) {
        if (HasTag(ItemTag::SuckAfterDrop)) willSuckAfterDrop = true;
        if (HasTag(ItemTag::ShowIcon)) isShowIcon = true;
        if (HasTag(ItemTag::SkillChest)) willSuckAfterDrop = isShowChest = true;
        // Comes after the tags because it overrides them: until the first tutorial step has been
        // shown, even a chest waits on the ground.
        if (!hooks.GuideShown(kTutorialFirstStep)) willSuckAfterDrop = false;
    }
    SetChildActive("Effect", false);
    view_ = gameObject()->GetComponent<PickableExtension>();
    SetExtension(view_);
    if (view_) view_->Init(this);
    if (hooks.addPickUpItem) hooks.addPickUpItem(*this);
    if (hooks.checkTutorialPickable) hooks.checkTutorialPickable(*this);
}

void PickableEntity::OnShow(Framework::UserData userData) {
    BaseEntity::OnShow(userData);
    effectIds.clear();
    sequence.reset();
    if (!data_) return;
    FindViewParts();
    if (m_SpriteManager) m_SpriteManager->ChangeAnimation(0);
    // A pickup shown in state 0 starts with its sprite hidden, and OnJumpComplete turns it on.
    SetChildActive("ManagedSprite", data_->m_state != 0);
    if (m_Billboarder) m_Billboarder->OnWillRenderShowObject();
    if (Engine::GameObject* ground = view_ ? view_->ground() : nullptr) ground->SetActive(data_->m_state == 0);
    if (IsWeapon()) {
        if (data_->m_dropSource == 1) DropWeaponFromSky();
        else DropWeaponHere();
    } else {
        Engine::Log::InfoF("Drop TypeId={0}, HasEffect={1}, state={2}", data_->m_EntityTypeId,
                           HasTag(ItemTag::DropItem), data_->m_state);
        if (HasTag(ItemTag::DropItem))
            if (int id = EntityExpand::ShowEffectEntity(kDropEffect, nullptr, transform())) effectIds.push_back(id);
        if (data_->m_state == -1) {
            To = Tools::FindArriveablePlace(Position(), 0, 2.0f);
            auto jump = Tw::DOJump(*transform(), To, m_JumpHight, 1, m_Time);
            jump->SetEase(m_Ease);
            sequence = jump;
        } else {
            // A wave pickup stays where it is and lands after the jump's time.
            auto wait = Tw::To([] { return 0.0f; }, [](float) {}, 1.0f, m_Time);
            wait->SetTarget(gameObject());
            sequence = wait;
        }
        // The jump and the wait share this callback, so both land the same way. It captures this,
        // which is why OnRelease ends the running tween.
        sequence->OnComplete([this] { OnJumpComplete(); });
    }
    if (hooks.indicator) hooks.indicator(*this, true);
}

void PickableEntity::DropWeaponHere() {
    Engine::Transform& root = *transform();
    Effect* blue = EffectOf(root, "xr_vfx_meeerge_trail_blue");
    Effect* yellow = EffectOf(root, "xr_vfx_meeerge_trail_yellow");
    SetChildActive("WeaponGo", false);
    // The first use id of the item row names the skill group that supplies the weapon's name and
    // level. Without a group the level reads 0 and the name text is left alone.
    const auto* useIds = data_->m_ItemTable ? &data_->m_ItemTable->UseIds() : nullptr;
    const auto* group = useIds && !useIds->empty() ? BattleRow<DataTable_SkillGroup>(useIds->front()) : nullptr;
    SetChildActive("Info", true);
    const int level = group ? group->SkillLevel() : 0;
    if (Engine::Transform* name = root.Find("Name/Text"))
        if (auto* text = name->gameObject()->GetComponent<Engine::UI::Text>(); text && group)
            text->setText(LocalizationExtension::GetInfoById(group->SkillGroupName()));
    if (Engine::Transform* lv = root.Find("Lv/Text"))
        if (auto* text = lv->gameObject()->GetComponent<Engine::UI::Text>()) text->setText(fmt::format("Lv.{0}", level));
    // The two trails exclude each other: level 4 shows blue, level 5 shows yellow.
    if (blue) blue->gameObject()->SetActive(level < 5);
    if (yellow) yellow->gameObject()->SetActive(level > 4);
    // Lands between 2 units and the record's drop distance away, 4 by default, at a place the
    // helper finds reachable.
    To = Tools::FindArriveablePlace(Position(), static_cast<int>(Engine::LayerMask::GetMask({"Ground"})),
                                    RandomUtil::Random(2.0f, data_->m_dropDistance));
    PlaySound(kDropSound);
    // The component may remain from an earlier drop, so its end points, height and callback are
    // all set again.
    auto* ray = gameObject()->GetComponent<ParabolaRay>();
    if (!ray) ray = gameObject()->AddComponent<ParabolaRay>();
    ray->startTrans = nullptr;
    ray->endTrans = nullptr;
    ray->startVec = Position();
    ray->endVec = To;
    ray->height = kParabolaHeight;
    ray->FlyEndAction = [this, blue, yellow] {
        SetChildActive("WeaponGo", true);
        for (Effect* trail : {blue, yellow})
            if (trail) {
                trail->Stop(false, false);
                trail->gameObject()->SetActive(false);
            }
        // Comes before OnJumpComplete, which may start the flight at once; SuckToHero then finds
        // the quality effect in effectIds and hides it.
        ShowQualityEffect();
        OnJumpComplete();
    };
    ray->DoMove(kParabolaTime);
}

void PickableEntity::DropWeaponFromSky() {
    Engine::Transform& root = *transform();
    Effect* drop = EffectOf(root, "xr_vfx_dropfromsky_yellow");
    auto* box = gameObject()->GetComponent<Engine::BoxCollider>();
    // Init has just enabled the colliders; the box goes off again so that it cannot be touched
    // before the weapon has appeared.
    if (box) box->setEnabled(false);
    SetChildActive("WeaponGo", false);
    const auto* useIds = data_->m_ItemTable ? &data_->m_ItemTable->UseIds() : nullptr;
    const auto* group = useIds && !useIds->empty() ? BattleRow<DataTable_SkillGroup>(useIds->front()) : nullptr;
    SetChildActive("Info", true);
    if (Engine::Transform* lv = root.Find("Lv/Text"))
        if (auto* text = lv->gameObject()->GetComponent<Engine::UI::Text>())
            text->setText(fmt::format("Lv.{0}", group ? group->SkillLevel() : 0));
    BaseRoleEntity* hero = HeroRole();
    const Vector3 heroAt = hero ? hero->transform()->position() : Position();
    To = Tools::FindArriveablePlace(heroAt, static_cast<int>(Engine::LayerMask::GetMask({"Ground"})),
                                    RandomUtil::Random(2.0f, data_->m_dropDistance));
    // During the first tutorial step the random place gives way to a fixed one, 6 units from the
    // hero along the world's forward axis.
    if (!hooks.GuideShown(kTutorialFirstStep)) To = heroAt + Vector3::forward() * kSkyTutorialAhead;
    // The root already stands at To when the move starts, so the tween covers no distance and
    // serves as a 0.7 second wait while the effect plays.
    SetPos(To);
    if (drop) {
        drop->gameObject()->SetActive(true);
        drop->Play(1, true);
    }
    PlaySound(kDropSound);
    auto move = Tw::DOMove(root, To, kSkyDropTime);
    move->SetEase(m_Ease);
    move->OnComplete([this, box, drop] {
        if (Engine::Transform* weapon = transform()->Find("WeaponGo")) weapon->setLocalScale({2, 2, 2});
        // Must precede OnJumpComplete, which may call SuckToHero and switch the colliders off
        // again.
        if (box) box->setEnabled(true);
        SetChildActive("WeaponGo", true);
        ShowQualityEffect();
        OnJumpComplete();
        if (drop) {
            drop->Stop(false, false);
            drop->gameObject()->SetActive(false);
        }
    });
}

void PickableEntity::ShowQualityEffect() {
    const int quality = data_ && data_->m_ItemTable ? data_->m_ItemTable->ItemQuality() : 0;
    // An id of 0 means no effect was shown; others are kept so that SuckToHero or OnRelease can
    // hide them.
    if (int id = EntityExpand::ShowEffectEntity(DataUtils::GetWeaponDropEffect(quality), nullptr, transform()))
        effectIds.push_back(id);
}

// Landing, shared by all drop kinds. The state and colliders are set first, because a flight
// started further down sets the state to 1 and turns the colliders off.
void PickableEntity::OnJumpComplete() {
    sequence.reset();
    if (!data_) return;
    data_->m_state = 0;
    if (view_) view_->SetAllCollider(true);
    if (data_->m_ItemTypeTable) PlaySound(data_->m_ItemTypeTable->AppearSound());
    SetChildActive("ManagedSprite", true);
    SetChildActive("Effect", true);
    if (willSuckAfterDrop) {
        SuckToHero();
        willSuckAfterDrop = false;
    }
    // The lifetime starts counting at the landing, not at the drop, and only for types tagged
    // Spar.
    if (HasTag(ItemTag::Spar)) data_->SetLifeTime(LifeTime());
    // When the stage is ending, a pickup that would otherwise wait on the ground is called in at
    // once.
    if (hooks.CanEndStage()) {
        SuckToHero();
        willSuckAfterDrop = false;
    }
    if (HasTag(ItemTag::Exp) || HasTag(ItemTag::Weapon) || HasTag(ItemTag::SuckAfterStage)) hooks.CheckEndStage();
}

void PickableEntity::KillDropTween() {
    if (!sequence) return;
    // The member is emptied before the kill. Completing the tween can run OnJumpComplete, which
    // may call SuckToHero and come back here, and must then find nothing left to kill.
    std::shared_ptr<Tw::Tween> running = std::move(sequence);
    if (running->IsActive()) running->Kill(true);
}

void PickableEntity::SuckToHero() {
    if (!data_) return;
    // Must come before the state becomes 1, since completing the drop can run OnJumpComplete,
    // which writes 0.
    KillDropTween();
    for (int id : effectIds) EntityUtility::HideEntity(id);
    effectIds.clear();
    if (IsWeapon()) SetChildActive("Info", false);
    if (view_) view_->SetAllCollider(false);
    data_->m_state = 1;
    if (Engine::GameObject* ground = view_ ? view_->ground() : nullptr) ground->SetActive(false);
    BaseRoleEntity* hero = HeroRole();
    // Fixed for the whole backing-off phase, so the pickup retreats in a straight line even if the
    // hero moves.
    flyDir = hero ? UnitTowards(Position(), hero->transform()->position()) : Vector3::zero();
    FlyConfig& config = flyConfig();
    // The start speed must be negative to move away from the hero, and the acceleration positive
    // to turn the pickup round. The corrected values stay in the shared config.
    if (config.flyStartSpeed > 0.0f) config.flyStartSpeed = -config.flyStartSpeed;
    if (config.flyAcceleration <= 0.0f) config.flyAcceleration = 2.0f;
    flyTime = 0.0f;
    const float s = config.flyStartSpeed, a = config.flyAcceleration;
    flyCurrentSpeed = s;
    // The turning point lies s * s / (2 * a) away from the hero. With the defaults -5 and 10 that
    // is 25 / 20 = 1.25 units, reached after 0.5 seconds.
    flyEndPos = Position() - flyDir * (s * 0.5f * s / a);
}

void PickableEntity::FixedUpdate() {
    if (Available() && data_ && data_->m_state > 0) FlyStep(Engine::Time::fixedDeltaTime());
}

// Without a hero the step does nothing and flyTime stands still, so the flight resumes where it
// stopped.
void PickableEntity::FlyStep(float dt) {
    BaseRoleEntity* hero = HeroRole();
    if (!data_ || !hero) return;
    const FlyConfig& config = flyConfig();
    flyTime += dt;
    flyCurrentSpeed = config.flyStartSpeed + config.flyAcceleration * flyTime;
    if (data_->m_state == 1) {
        if (flyCurrentSpeed >= 0.0f) {
            data_->m_state = 2;
            // Snaps to the computed turning point, which removes the error that fixed steps have
            // built up.
            SetPos(flyEndPos);
            flyToNode = hero->transform();
        } else {
            SetPos(Position() + flyDir * (flyCurrentSpeed * dt));
        }
        return;
    }
    if (!flyToNode) flyToNode = hero->transform();
    // Far away the pickup aims at the hero's root; within flyNearDis it switches to the PickNode
    // child, or stays with the root if there is none.
    if (data_->m_state == 2 && Vector3::Distance(Position(), hero->transform()->position()) <= config.flyNearDis) {
        data_->m_state = 3;
        Engine::Transform* pickNode = hero->transform()->Find("PickNode");
        flyToNode = pickNode ? pickNode : hero->transform();
    }
    const Vector3 node = flyToNode->position();
    const Vector3 d = UnitTowards(Position(), node);
    flyEndPos = Position() + d * (flyCurrentSpeed * dt);
    toHeroDir = UnitTowards(flyEndPos, node);
    // Compares the direction to the node before and after the step. At speed 8 and a step of 0.02
    // the move is 0.16; with 0.1 left it passes the node, the dot product is -1 and the pickup has
    // arrived. Landing exactly on the node gives 0 and also counts.
    if (Vector3::Dot(toHeroDir, d) > 0.0f) {
        SetPos(flyEndPos);
        return;
    }
    SetPos(node);
    if (hooks.heroPickedUp) hooks.heroPickedUp();
    OnPickedToHero();
}

void PickableEntity::OnPickedToHero() {
    if (!data_) return;
    // Leaves the flying states, so FixedUpdate takes no further step for this pickup.
    data_->m_state = 0;
    const int itemId = data_->m_EntityTypeId;
    const int count = data_->m_ItemCount;
    std::vector<BaseRoleEntity*> roles;
    // The chain item gives its full count to each role in the chain; an empty chain falls back to
    // the hero alone.
    if (itemId == kChainItem && hooks.chainRoles) roles = hooks.chainRoles();
    if (roles.empty())
        if (BaseRoleEntity* hero = HeroRole()) roles.push_back(hero);
    for (BaseRoleEntity* role : roles) {
        if (hooks.addItem) hooks.addItem(itemId, count, *role);
        else if (BattleLoot* loot = BattleLoot::Get()) loot->items().AddItem(itemId, count, role);
    }
    // Counted once per pickup, however many roles received it.
    if (data_->m_ItemTable) PickupCounters::Get().itemsByType[data_->m_ItemTable->ItemTypeId()] += count;
    if (data_->m_ItemTypeTable) PlaySound(data_->m_ItemTypeTable->PickUpSound());
    // The order matters: the list is touched only for icon pickups, and the event fires only if
    // this one was still listed.
    if (isShowIcon && hooks.takeFromChestList && hooks.takeFromChestList(*this) && Game::Event)
        Game::Event->Fire(this, UpdateChestIconEventArgs::Create());
    if (isShowChest) {
        if (hooks.showChestRouge) hooks.showChestRouge();
        if (Game::Event) Game::Event->Fire(this, ShowChestIconEventArgs::Create(true));
    }
    if (hooks.indicator) hooks.indicator(*this, false);
    // Last, because OnRelease clears the record and view pointers.
    Release();
}

void PickableEntity::OnRelease() {
    // Runs while data_ is still set, so a drop cut short here can go through its landing code in
    // full.
    KillDropTween();
    if (hooks.removePickUpItem) hooks.removePickUpItem(*this);
    const PickableData* data = data_;
    // Worked out now because HasTag answers false once data_ is null.
    const bool waitedFor = data && (HasTag(ItemTag::Exp) || HasTag(ItemTag::Weapon) || HasTag(ItemTag::SuckAfterStage));
    // A chest that leaves without being picked up (stage clear, lifetime) leaves the chest icons too.
    if (isShowIcon && hooks.takeFromChestList && hooks.takeFromChestList(*this) && Game::Event)
        Game::Event->Fire(this, UpdateChestIconEventArgs::Create());
    data_ = nullptr;
    view_ = nullptr;
    flyToNode = nullptr;
    for (int id : effectIds) EntityUtility::HideEntity(id);
    effectIds.clear();
    BaseEntity::OnRelease();
    // Asked after the pickup has left the list and the base has released it, so the stage-end
    // checks no longer meet it there.
    if (waitedFor) hooks.CheckEndStage();
}

} // namespace Kestrune

/*
 * Builds one preview scene from a loaded template and plays skills in it with a show hero. Init
 * subscribes to entity events and starts the load; the load callback instantiates the scene,
 * requests the hero and switches the camera off; the hero's success event then sets heroShown_.
 * Until that flag is set HeroSkills returns null, so skill calls pass without effect. Objects and
 * entities are held by reference or id and looked up on each use, since they can go before this
 * item does.
 */
#include "battle/progression/preview/SkillShowItem.h"

#include <nlohmann/json.hpp>

#include "app/Game.h"
#include "app/utility/SceneViewCamera.h"
#include "app/utility/UINodes.h"
#include "battle/bullets/BulletData.h"
#include "battle/bullets/BulletEntity.h"
#include "battle/bullets/enemy_skills/BossBulletData.h"
#include "battle/bullets/enemy_skills/BossBulletEntity.h"
#include "battle/entities/roles/RoleData.h"
#include "battle/entities/roles/RoleEntity.h"
#include "battle/entities/show/EntityExpand.h"
#include "battle/entities/show/EntityUtility.h"
#include "battle/skills/component/SkillExtension.h"
#include "platform/engine/Log.h"
#include "platform/engine/Screen.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/ObjectTemplate.h"
#include "platform/engine/scene/Transform.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/framework/core/ReferencePool.h"
#include "platform/framework/entity/Entity.h"
#include "platform/framework/entity/ShowEntityEventArgs.h"
#include "platform/framework/event/EventComponent.h"
#include "platform/framework/resource/ResourceComponent.h"

namespace Kestrune {

using Engine::Vector3;

namespace {

// Scene 0 stands at depth 20000 and scene 1 at 30000, which keeps their contents apart from each
// other.
constexpr float kSceneSpacing = 10000.0f, kFirstSceneDepth = 20000.0f;

Engine::Transform* TransformOf(const Engine::ObjectRef& object) {
    Engine::GameObject* go = object.get();
    return go ? &go->transform() : nullptr;
}

} // namespace

Engine::Render::Camera* SkillShowCameraView::camera() const {
    Engine::GameObject* go = cameraObject_.get();
    return go ? go->GetComponent<Engine::Render::Camera>() : nullptr;
}

// Without a camera the size falls back to the screen's, so a caller that divides by it does not
// work with a made-up zero.
int SkillShowCameraView::pixelWidth() const {
    const auto* cam = camera();
    return cam ? cam->pixelWidth() : Engine::Screen::width();
}

int SkillShowCameraView::pixelHeight() const {
    const auto* cam = camera();
    return cam ? cam->pixelHeight() : Engine::Screen::height();
}

Vector3 SkillShowCameraView::WorldToScreenPoint(Vector3 world) const {
    const auto* cam = camera();
    return cam ? cam->WorldToScreenPoint(world) : Vector3{};
}

std::optional<Vector3> SkillShowCameraView::CastGroundRay(Engine::Vector2 screenPoint) const {
    const auto* cam = camera();
    if (!cam) return std::nullopt;
    return SceneViewCamera::PhysicsRay(cam->ScreenPointToRay(screenPoint), kGroundRayLength, kGroundLayerMask);
}

// self_ is a shared box holding this item's address. Callbacks copy the box rather than `this`, so
// it outlives the item and tells them whether the item still exists.
SkillShowItem::SkillShowItem() : self_(std::make_shared<SkillShowItem*>(this)) {}

// The box is emptied first, so a load or tween callback that still runs later finds null and
// returns. The event binding holds a raw `this` and therefore has to be removed here as well.
SkillShowItem::~SkillShowItem() {
    *self_ = nullptr;
    KillSequence();
    if (subscribed_ && Game::Event)
        Game::Event->SafeUnsubscribe(Framework::ShowEntitySuccessEventArgs::EventId(),
                                     Framework::EventHandler::Bind<&SkillShowItem::OnShowEntitySuccess>(this));
}

void SkillShowItem::Init(std::string_view name, int id) {
    // Subscribing comes before the load, so the handler is in place by the time the hero is
    // requested. The flag keeps a second Init from subscribing twice.
    if (Game::Event && !subscribed_) {
        Game::Event->SafeSubscribe(Framework::ShowEntitySuccessEventArgs::EventId(),
                                   Framework::EventHandler::Bind<&SkillShowItem::OnShowEntitySuccess>(this));
        subscribed_ = true;
    }
    if (!Game::Resource) {
        Engine::Log::ErrorF("not this search path {0}", kTemplatePath);
        return;
    }
    Framework::LoadAssetCallbacks callbacks;
    // The name is copied into a string because the caller's view may point at a temporary that is
    // gone when the load finishes.
    callbacks.success = [self = self_, name = std::string(name), id](const std::string&, const std::string& bytes,
                                                                      float, const void*) {
        if (*self) (*self)->OnTemplateLoaded(name, id, bytes);
    };
    callbacks.failure = [](const std::string&, Engine::LoadStatus, const std::string&, const void*) {
        Engine::Log::ErrorF("not this search path {0}", kTemplatePath);
    };
    Game::Resource->LoadAsset(kTemplatePath, kTemplatePriority, std::move(callbacks));
}

void SkillShowItem::OnTemplateLoaded(const std::string& name, int id, const std::string& bytes) {
    // With exceptions switched off, broken JSON gives a discarded value that is not an object, so
    // it ends in the same error branch as a failed instantiation, with an empty error text.
    const nlohmann::json description = nlohmann::json::parse(bytes, nullptr, false);
    std::string error;
    Engine::GameObject* root =
        description.is_object() ? Engine::ObjectTemplate::Instantiate(description, nullptr, &error) : nullptr;
    if (!root) {
        Engine::Log::ErrorF("{0} cannot be instantiated: {1}", kTemplatePath, error);
        return;
    }
    root->setName(root->name() + name);
    Engine::GameObject::DontDestroyOnLoad(root);
    root->transform().setPosition({0.0f, 0.0f, static_cast<float>(id) * kSceneSpacing + kFirstSceneDepth});
    skillShowRoot_ = root;
    heroRoot_ = UINodes::Node(root, "HeroShow");
    if (Engine::Transform* hero = HeroRoot()) {
        // The id is stored before the entity is requested, because OnShowEntitySuccess recognises
        // the hero by it, even if the event arrives during the ShowEntity call.
        m_Show_EntityID = EntityExpand::GenerateSerialId();
        auto* record = Framework::ReferencePool::Acquire<RoleData>();
        record->InitData(m_Show_EntityID, EntityType::ShowRole, m_Def_HeroID, false);
        record->m_Position = hero->position();
        record->m_Rotation = hero->rotation();
        EntityExpand::ShowEntity(record);
    }
    spawnRoot_ = UINodes::Node(root, "Spawn");
    camera_ = UINodes::Node(root, "Camera");
    // The camera stays off until Show, so a scene nobody looks at is not drawn.
    if (camera_) camera_->SetActive(false);
}

void SkillShowItem::OnShowEntitySuccess(const void*, Framework::GameEventArgs& e) {
    auto* shown = e.As<Framework::ShowEntitySuccessEventArgs>();
    // The event reports every entity shown in the game; the zero check also drops events that
    // arrive before this scene has requested its hero.
    if (!shown || m_Show_EntityID == 0 || shown->entityId != m_Show_EntityID) return;
    auto* role = EntityUtility::GetEntityLogic<RoleEntity>(shown->entityId);
    if (role && role->RoleData() && role->RoleData()->m_EntityType == EntityType::ShowRole) heroShown_ = true;
}

RoleEntity* SkillShowItem::ShowHero() const {
    // The flag is not reset once set, so the lookup by id is what notices a hero that has since
    // gone.
    return heroShown_ ? EntityUtility::GetEntityLogic<RoleEntity>(m_Show_EntityID) : nullptr;
}

SkillExtension* SkillShowItem::HeroSkills() const {
    RoleEntity* hero = ShowHero();
    return hero ? hero->gameObject()->GetComponent<SkillExtension>() : nullptr;
}

Engine::Render::Camera* SkillShowItem::CurrentCamera() const {
    Engine::GameObject* go = camera_.get();
    return go ? go->GetComponent<Engine::Render::Camera>() : nullptr;
}

Engine::Transform* SkillShowItem::SkillShowRoot() const { return TransformOf(skillShowRoot_); }
Engine::Transform* SkillShowItem::SpawnRoot() const { return TransformOf(spawnRoot_); }
Engine::Transform* SkillShowItem::HeroRoot() const { return TransformOf(heroRoot_); }

void SkillShowItem::Show() {
    if (camera_) camera_->SetActive(true);
}

void SkillShowItem::Close() {
    if (camera_) camera_->SetActive(false);
    // The skill is stopped before the bullets are cleared, so it does not launch new ones after
    // the sweep.
    if (SkillExtension* skills = HeroSkills()) skills->StopShowHeroSkill();
    ClearRoleBullet();
}

void SkillShowItem::StartShowSkill(int skillId) {
    ClearRoleBullet();
    // A start still waiting from an earlier call is dropped. With two calls 0.2 s apart only the
    // second skill plays, 0.5 s after its own call.
    KillSequence();
    auto sequence = Engine::Tweening::NewSequence();
    sequence->AppendInterval(kStartDelay);
    sequence->AppendCallback([self = self_, skillId] {
        SkillShowItem* item = *self;
        if (!item) return;
        // Enemies are resolved when the delay ends, not when the start was requested, so ids whose
        // entities have gone meanwhile are skipped.
        std::vector<BaseRoleEntity*> enemies;
        for (int id : item->m_Show_EnemyIDList)
            if (auto* enemy = dynamic_cast<BaseRoleEntity*>(EntityUtility::GetBaseEntity(id))) enemies.push_back(enemy);
        if (SkillExtension* skills = item->HeroSkills()) skills->StartShowHeroSkill(skillId, std::move(enemies), 0.0f);
    });
    _sequence = sequence;
}

void SkillShowItem::StopShowSkill() {
    if (SkillExtension* skills = HeroSkills()) skills->StopShowHeroSkill();
    // This also cancels a start still in its delay, which would otherwise play the skill after the
    // stop.
    KillSequence();
}

void SkillShowItem::PauseShowSkill(bool isPause) {
    if (SkillExtension* skills = HeroSkills()) skills->PauseShowHeroSkill(isPause);
}

void SkillShowItem::KillSequence() {
    if (_sequence) _sequence->Kill();
    _sequence.reset();
}

void SkillShowItem::ClearAllEnemy() {
    for (int id : m_Show_EnemyIDList)
        if (auto* enemy = dynamic_cast<BaseRoleEntity*>(EntityUtility::GetBaseEntity(id))) enemy->Dead(nullptr, false, false);
    m_Show_EnemyIDList.clear();
}

bool SkillShowItem::CheckRoleBullet(const BulletEntity& bullet) const {
    // The zero check matters while there is no hero: a bullet whose launcher id is 0 would
    // otherwise match this scene.
    return m_Show_EntityID != 0 && bullet.Data() && bullet.Data()->m_LancherEntityId == m_Show_EntityID;
}

void SkillShowItem::ClearRoleBullet() {
    if (m_Show_EntityID == 0) return;
    // The show hero's bullets share one group with those of the battle, so ownership is checked
    // one by one. Boss bullets are a separate class with their own owner field and are released
    // instead of destroyed.
    for (Framework::Entity* entity : EntityUtility::GetGroupEntities(EntityType::Bullet)) {
        if (auto* bullet = dynamic_cast<BulletEntity*>(entity->Logic())) {
            if (CheckRoleBullet(*bullet)) bullet->ForceDestory();
        } else if (auto* boss = dynamic_cast<BossBulletEntity*>(entity->Logic())) {
            if (boss->EntityDataOf() && boss->EntityDataOf()->m_OwnerId == m_Show_EntityID) boss->Release();
        }
    }
}

void SkillShowItem::ResetShowPos() {
    Engine::Transform* spawn = SpawnRoot();
    // Enemy i belongs to spawn child i, so the counts must agree: three ids and four spawn points
    // empty the list and move nothing.
    if (!spawn || static_cast<int>(m_Show_EnemyIDList.size()) != spawn->childCount()) {
        m_Show_EnemyIDList.clear();
        return;
    }
    for (size_t i = 0; i < m_Show_EnemyIDList.size(); ++i)
        if (BaseEntity* enemy = EntityUtility::GetBaseEntity(m_Show_EnemyIDList[i]))
            enemy->transform()->setPosition(spawn->GetChild(static_cast<int>(i))->position());
}

void SkillShowItem::RemoveAllSkill() {
    if (SkillExtension* skills = HeroSkills()) skills->ClearAllSkill();
}

} // namespace Kestrune

/*
 * Shows the run's hero and loads the battle's screen managers asynchronously. InitData creates the
 * hero when none is current and starts one load per empty slot; each success callback instantiates
 * the template and fills its slot, which the text accessors then read. pendingLoads_ counts the
 * loads under way and keeps InitData from requesting them twice. Reset clears the hero id, the
 * count and the slots, so the next InitData starts afresh.
 */
#include "battle/flow/chapter/Chaptercontroller.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/Game.h"
#include "app/utility/AssetUtility.h"
#include "battle/entities/roles/RoleData.h"
#include "battle/entities/roles/RoleEntity.h"
#include "battle/entities/show/BattleHero.h"
#include "battle/entities/show/EntityExpand.h"
#include "battle/entities/show/EntityUtility.h"
#include "battle/flow/camera/CameraController.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/ObjectTemplate.h"
#include "platform/engine/ui/FloatingTextManager.h"
#include "platform/framework/core/ReferencePool.h"
#include "platform/framework/entity/EntityComponent.h"
#include "platform/framework/resource/ResourceComponent.h"

namespace Kestrune {

namespace {

constexpr float kFarAway = 10000.0f;
constexpr int kTextPriority = 50;
constexpr int kHpBarPriority = 90;

// Null stands both for an empty slot and for an object without the component, so callers need one
// check.
template <typename T>
T* ComponentOf(const Engine::ObjectRef& object) {
    Engine::GameObject* go = object.get();
    return go ? go->GetComponent<T>() : nullptr;
}

} // namespace

void Chaptercontroller::InitData() {
    if (m_RoleFloatingText() && m_FloatingText()) return;
    // The slots are still empty while loads run, so without this check a second call would request
    // the same templates again and leave duplicate instances.
    if (pendingLoads_ > 0) return;
    // A hero whose id is still the current one is kept; otherwise the old id is cleared before a
    // new hero is made.
    if (heroEntityId_ == 0 || BattleHero::Id() != heroEntityId_) {
        heroEntityId_ = 0;
        BattleHero::Set(0);
        InitHeros();
    }
    LoadManager("TextDamageManager_SCREENSPACE", kTextPriority, floatingText_);
    LoadManager("TextDamageManager_Role", kTextPriority, roleFloatingText_);
    LoadManager("TextDamageManager_UI", kTextPriority, uiFloatingText_);
    LoadManager("DirectorManager", kTextPriority, directors_);
    LoadManager("HpBarManager", kHpBarPriority, hpBars_);
    LoadManager("MeshTextManager", kTextPriority, meshText_);
    Engine::Time::setTimeScale(1.0f);
}

void Chaptercontroller::InitHeros() {
    // heroEntityId_ stays 0 here, so a later InitData tries again.
    if (!Game::Entity) return;
    // The groups are added before the hero is shown, and those already there are skipped, so a
    // second hero in the same run does not add them twice.
    for (const std::string& group : EntityUtility::BattleGroupNames())
        if (!Game::Entity->HasEntityGroup(group)) Game::Entity->AddEntityGroup(group, 60.0f, 64, 60.0f, 0);
    auto* hero = Framework::ReferencePool::Acquire<RoleData>();
    heroEntityId_ = EntityExpand::GenerateSerialId();
    hero->InitData(heroEntityId_, EntityType::Role, m_Def_HeroID, true);
    hero->m_Position = {kFarAway, kFarAway, kFarAway};
    // Registered before the show request, so BattleHero already has the id when the entity
    // appears.
    BattleHero::Set(heroEntityId_);
    EntityExpand::ShowEntity(hero);
}

// A filled slot returns early, so after a failed load a repeated InitData requests just the
// managers that are missing.
void Chaptercontroller::LoadManager(const std::string& name, int priority, Engine::ObjectRef& loaded) {
    if (loaded.get() || !Game::Resource) return;
    const std::string path = kManagerFolder + name + "." + std::string(AssetUtility::kTemplateExtension);
    Framework::LoadAssetCallbacks callbacks;
    // The slot outlives the load: the controller is a run-long single instance.
    callbacks.success = [this, &loaded](const std::string& assetName, const std::string& bytes, float, const void*) {
        // Counted down before anything can fail: a bad template returns early below, and a count
        // left above 0 would block InitData until Reset.
        --pendingLoads_;
        std::string error;
        // Parsing with exceptions off turns malformed text into a discarded value, which takes the
        // same error path as a failed instantiation.
        const nlohmann::json description = nlohmann::json::parse(bytes, nullptr, false);
        Engine::GameObject* instance =
            description.is_discarded() ? nullptr : Engine::ObjectTemplate::Instantiate(description, nullptr, &error);
        if (!instance) {
            Engine::Log::ErrorF("not this search path {0}", assetName);
            return;
        }
        Engine::GameObject::DontDestroyOnLoad(instance);
        loaded = instance;
        // The slot's address tells which manager arrived. The slot must be filled first, because
        // TextDamageManager_UI() reads it.
        if (&loaded == &uiFloatingText_)
            if (auto* ui = TextDamageManager_UI()) ui->SetCamera(CameraController::Instance().UICamera());
    };
    callbacks.failure = [this](const std::string& assetName, Engine::LoadStatus, const std::string&, const void*) {
        --pendingLoads_;
        Engine::Log::ErrorF("not this search path {0}", assetName);
    };
    // Raised before the request, so the count stays right even if a callback runs inside
    // LoadAsset.
    ++pendingLoads_;
    Game::Resource->LoadAsset(path, priority, std::move(callbacks));
}

void Chaptercontroller::Reset() {
    heroEntityId_ = 0;
    // Loads still pending were dropped with the resource component.
    pendingLoads_ = 0;
    BattleHero::Set(0);
    // The instances survive scene changes, so they have to be destroyed here, and before the slot
    // that refers to them is cleared.
    for (Engine::ObjectRef* manager : {&floatingText_, &roleFloatingText_, &uiFloatingText_, &hpBars_, &directors_, &meshText_}) {
        if (Engine::GameObject* go = manager->get()) Engine::GameObject::Destroy(go);
        *manager = nullptr;
    }
}

// The cast gives null when there is no current entity and when it is not a RoleEntity.
RoleEntity* Chaptercontroller::HeroInCtrl() const { return dynamic_cast<RoleEntity*>(BattleHero::Get()); }

// The camera is not remembered: a manager that arrives later needs another call. The UI text
// manager is left out, as it gets the rig's UI camera on loading.
void Chaptercontroller::SetTextCamera(Engine::Render::Camera* camera) {
    if (auto* role = m_RoleFloatingText()) role->SetCamera(camera);
    if (auto* screen = m_FloatingText()) screen->SetCamera(camera);
}

void Chaptercontroller::ShowHeroDamage(Engine::Transform* at, float damage) {
    // The number is written unrounded, so 12.5 shows as "12.5".
    if (auto* role = m_RoleFloatingText()) role->AddStack(fmt::format("{}", damage), "normal", "role", at);
}

Engine::UI::FloatingTextManager* Chaptercontroller::m_FloatingText() const {
    return ComponentOf<Engine::UI::FloatingTextManager>(floatingText_);
}
Engine::UI::FloatingTextManager* Chaptercontroller::m_RoleFloatingText() const {
    return ComponentOf<Engine::UI::FloatingTextManager>(roleFloatingText_);
}
Engine::UI::FloatingTextManager* Chaptercontroller::TextDamageManager_UI() const {
    return ComponentOf<Engine::UI::FloatingTextManager>(uiFloatingText_);
}

} // namespace Kestrune

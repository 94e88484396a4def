/*
 * Plugs the battle visuals into the engine and the game, and takes them out again. Installing
 * registers component types by name, wires the fight to its forms, fills the hooks through which
 * entities report damage and death, and creates a persistent driver object. From then on the
 * driver advances the damage numbers and submits their batches each frame. Uninstalling clears the
 * hooks and destroys the driver, while the registered component names stay. The draw statistics
 * are sampled and read separately.
 */
#include "battle/presentation/PresentationSetup.h"

#include <cmath>

#include "app/Game.h"
#include "app/ui/UIExtension.h"
#include "battle/bullets/enemy_skills/DirectorManager.h"
#include "battle/entities/roles/EnemyEntity.h"
#include "battle/entities/roles/RoleEntity.h"
#include "battle/presentation/BattleForms.h"
#include "battle/presentation/FightStatus.h"
#include "battle/presentation/FlowFightStatus.h"
#include "battle/presentation/forms/ShowBubbleItem.h"
#include "battle/presentation/hud/HpBarManager.h"
#include "battle/presentation/hud/WeaponCDItem.h"
#include "battle/presentation/hud/WeaponLevelUp.h"
#include "data/save/SaveDataComponent.h"
#include "data/save/records/PlayerData.h"
#include "battle/presentation/rendering/DrawStats.h"
#include "battle/presentation/rendering/Facetrix/BillboardSystem.h"
#include "battle/presentation/rendering/Facetrix/Billboarder.h"
#include "battle/presentation/rendering/GroundWarningLook.h"
#include "battle/presentation/rendering/Facetrix/SpriteManager.h"
#include "battle/presentation/rendering/InstancedSpriteManager.h"
#include "battle/presentation/rendering/InstancedSpriteHelper.h"
#include "battle/presentation/rendering/MeshTextManager.h"
#include "battle/presentation/rendering/PlovySpriteRenderer.h"
#include "battle/presentation/rendering/Red/DecalSystem.h"
#include "battle/presentation/rendering/looks/EffectComponents.h"
#include "battle/presentation/rendering/TerrainDecal.h"
#include "battle/presentation/rendering/looks/LookTracks.h"
#include "platform/engine/Time.h"
#include "platform/engine/render/RenderSystem.h"
#include "platform/engine/scene/ObjectTemplate.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/framework/ui/UIComponent.h"

namespace Kestrune {

namespace {

// Advances the damage numbers once per frame after every update and hands their batches to the cameras.
class BattleRenderDriver final : public Engine::Component {
public:
    // The numbers are advanced before their batches are built, so the batches show this frame's
    // positions. With no MeshTextManager in the scene there is nothing to draw.
    void LateUpdate() override {
        MeshTextManager* numbers = MeshTextManager::Instance();
        if (!numbers) return;
        numbers->Update(Engine::Time::deltaTime());
        for (const Engine::Render::InstancedBatch& batch : numbers->BuildBatches())
            Engine::Render::RenderSystem::DrawInstanced(batch);
    }
};

// Remembers the driver between install and uninstall. It is a reference that is checked through
// get(), because the object may already be gone.
Engine::ObjectRef g_driver;

} // namespace

// Expects a matching UninstallBattlePresentation before it runs again: a second call would create
// another driver and overwrite the reference to the first.
void InstallBattlePresentation() {
    Engine::ComponentRegistry::Register<PlovySpriteRenderer>("PlovySpriteRenderer");
    Engine::ComponentRegistry::Register<Facetrix::Billboarder>("Billboarder");
    Engine::ComponentRegistry::Register<Facetrix::DotsSystemManager>("DotsSystemManager");
    Engine::ComponentRegistry::Register<Facetrix::SpriteManager>("SpriteManager");
    Engine::ComponentRegistry::Register<InstancedSpriteManager>("InstancedSpriteManager");
    Engine::ComponentRegistry::Register<WeaponCDItem>("WeaponCDItem");
    Engine::ComponentRegistry::Register<AboutVFXGhostTrail>("AboutVFXGhostTrail");
    Engine::ComponentRegistry::Register<ChangeEffectRender>("ChangeEffectRender");
    Engine::ComponentRegistry::Register<AnimationSpeed>("AnimationSpeed");
    RegisterLookTracks();
    Engine::ComponentRegistry::Register<Red::DecalableItemInfo>("DecalableItemInfo");
    Engine::ComponentRegistry::Register<TerrainDecal>("TerrainDecal");
    Engine::ComponentRegistry::Register<ShowBubbleItem>("ShowBubbleItem");
    Engine::ComponentRegistry::Register<EnemyShowItem>("EnemyShowItem");
    Engine::ComponentRegistry::Register<TarotShowItem>("TarotShowItem");
    Engine::ComponentRegistry::Register<WeaponLevelUp>("WeaponLevelUp");
    Engine::ComponentRegistry::Register<WeaponShowItem>("WeaponShowItem");
    // The driver is registered by name like the others, although it is added directly by type
    // further down.
    Engine::ComponentRegistry::Register<BattleRenderDriver>("BattleRenderDriver");
    Engine::ComponentRegistry::Register<MeshTextManager>("MeshTextManager");
    Engine::ComponentRegistry::Register<HpBarManager>("HpBarManager");
    RegisterBattleForms();
    WireBattleFlow();
    WireBattleFlowForms();
    // Called for a hit on an enemy. The number and the health bar are independent, so either
    // manager may be missing without affecting the other. The cast cuts off the fraction, so 12.9
    // damage shows as 12, and a null style becomes an empty one.
    EnemyEntity::hooks.showDamage = [](EnemyEntity& enemy, float damage, Engine::Vector3 position, const char* style) {
        if (MeshTextManager* numbers = MeshTextManager::Instance()) numbers->Add(static_cast<int>(damage), position, style ? style : "");
        if (HpBarManager* bars = HpBarManager::Instance()) bars->CreateHPBarItem(enemy);
    };
    RoleEntity::hooks.playTimes = [] { return Game::SaveData ? Game::SaveData->GetData<PlayerData>()->playTimes : 0; };
    // The status is looked up when the hook runs, not when it is set. A running fight receives the
    // failure through FlowFightStatus, and after unwiring the default status would go back to the
    // menu.
    RoleEntity::hooks.passFailed = [] { IFightStatus::Current().PassFailed(2); };
    // Opens the death form without arguments. The fight's own route in WireBattleFlowForms opens
    // the same form with revive and leave callbacks.
    RoleEntity::hooks.openDeadForm = [] {
        if (Game::UI) UIExtension::OpenUIForm(*Game::UI, UIFormId::DeadForm);
    };
    DirectorManager::dressItem = DressGroundWarning;
    // Numbers, sprite batches and draw counts from an earlier run are dropped here, so that a new
    // run starts empty.
    if (MeshTextManager* numbers = MeshTextManager::Instance()) numbers->Clear();
    InstancedSpriteHelper::Instance().Reset();
    DrawStats::Reset();
    Engine::GameObject* driver = Engine::GameObject::Create("BattleRenderDriver");
    // Keeps the driver alive across scene changes. Without this, the numbers would stop being
    // drawn after the first scene load.
    Engine::GameObject::DontDestroyOnLoad(driver);
    driver->AddComponent<BattleRenderDriver>();
    driver->AddComponent<Facetrix::DotsSystemManager>();
    g_driver = driver;
}

// Undoes the wiring, the hooks and the driver. The hooks are cleared so that entities no longer
// call into the presentation. DrawStats is left untouched, so BattleDrawSummary can still be read
// after this.
void UninstallBattlePresentation() {
    UnwireBattleFlow();
    EnemyEntity::hooks.showDamage = nullptr;
    RoleEntity::hooks.openDeadForm = nullptr;
    RoleEntity::hooks.playTimes = nullptr;
    RoleEntity::hooks.passFailed = nullptr;
    DirectorManager::dressItem = nullptr;
    // The driver may already have been destroyed, so it is looked up before the call.
    if (Engine::GameObject* driver = g_driver.get()) Engine::GameObject::Destroy(driver);
    g_driver = nullptr;
    if (MeshTextManager* numbers = MeshTextManager::Instance()) numbers->Clear();
    InstancedSpriteHelper::Instance().Reset();
}

void SampleBattleDraws() { DrawStats::Sample(Engine::Render::RenderSystem::frame().counts); }

// The ordered JSON type keeps the keys in the order they were inserted, so the summary reads the
// same way each time.
nlohmann::ordered_json BattleDrawSummary() { return DrawStats::Summary(); }

} // namespace Kestrune

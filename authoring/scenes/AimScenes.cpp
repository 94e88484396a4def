#include <vector>

#include "authoring/SampleScenes.h"
#include "authoring/aim/DecalProjection.h"
#include "authoring/aim/GunAim.h"
#include "authoring/motion/SceneMotion.h"
#include "authoring/scenes/SceneBuilders.h"
#include "authoring/scenes/SceneKit.h"
#include "battle/presentation/rendering/Red/DecalSystem.h"
#include "battle/presentation/rendering/TerrainDecal.h"
#include "platform/engine/Screen.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/animation/AnimatorController.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/LayerMask.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/Mesh.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Transform.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Text.h"

namespace Kestrune {

namespace {

using Engine::Vector3;

// A scripted run presses the primary button once every `period` frames, at the middle of the screen.
void PressEvery(int64_t frame, int64_t period) {
    const Engine::Vector2 middle{Engine::Screen::width() * 0.5f, Engine::Screen::height() * 0.5f};
    if (frame % period == period / 2) Engine::Input::PushPointerDown(0, middle);
    if (frame % period == period / 2 + 1) Engine::Input::PushPointerUp(0, middle);
}

nlohmann::json Wall(const std::string& name, Vector3 at, Vector3 scale) {
    nlohmann::json wall = SceneKit::Shape(name, "Cube", "#9098A8", at, scale);
    wall["components"].push_back({{"type", "BoxCollider"}});
    return wall;
}

// A wall whose material samples a decal texture of its own, painted at its first decal; a starting image shows
// until then and lies under the decals.
Engine::GameObject* DecalWall(const std::string& name, Vector3 at, Vector3 scale, const std::string& decalMap = {}) {
    Engine::GameObject* wall = SceneKit::Make(Wall(name, at, scale));
    if (auto* renderer = wall->GetComponent<Engine::Render::MeshRenderer>())
        renderer->material()->SetTexture(Red::DecalSystem::defaultTextureName, {});
    wall->AddComponent<Red::DecalableItemInfo>()->SetDecalMap(decalMap);
    return wall;
}

// A shooter sweeping its ray over four walls every physics step, and a gun circling an enemy that shoots when
// the button is pressed; each hit paints a mark into the hit object's decal texture, which its material shows.
class DecalsScene final : public SampleScene {
public:
    explicit DecalsScene(bool scripted) : scripted_(scripted) {
        SceneKit::Camera({8, 0, 0}, 60);
        Engine::GameObject* ground = SceneKit::Make(SceneKit::Ground({8, 0, 0}, 40));
        ground->AddComponent<Engine::BoxCollider>()->setSize({10, 0.02f, 10});
        // Drawn first: the painter's order would put the far walls under the ground's nearer centre.
        ground->GetComponent<Engine::Render::MeshRenderer>()->sortingOrder = -1;
        // A ground mark across the north wall: its vertices drop onto the ground or rest on the wall's top.
        Engine::GameObject* markObject = SceneKit::Make({{"name", "GroundMark"}, {"position", {0, 0, 6}}, {"scale", {0.3, 1, 0.3}}});
        groundMark_ = markObject->AddComponent<TerrainDecal>();
        groundMark_->CheckLayerMask = Engine::LayerMask::kEverything;
        groundMark_->m_Mesh = Engine::Render::Mesh::Primitive("Plane");
        groundMark_->RenderMaterial = Engine::Render::Material::Create("Standard");
        groundMark_->RenderMaterial->setColor({0.9f, 0.2f, 0.2f, 1.0f});
        groundMark_->ChangeMaterial();
        DecalWall("WallNorth", {0, 1, 6}, {12, 2, 0.5f}, "Assets/Res/Image/Decal/HazardStripes.png");
        DecalWall("WallSouth", {0, 1, -6}, {12, 2, 0.5f});
        DecalWall("WallEast", {6, 1, 0}, {0.5f, 2, 12});
        DecalWall("WallWest", {-6, 1, 0}, {0.5f, 2, 12});
        auto projector = Engine::Render::Material::Create("Standard");

        Engine::GameObject* shooterObject = SceneKit::Make(SceneKit::Shape("DecalShooter", "Cylinder", "#E04040", {0, 1, 0}, {0.5f, 0.5f, 0.5f}));
        shooter_ = shooterObject->AddComponent<DecalShooter>();
        shooter_->projector = projector;
        shooter_->color = Engine::Color(1.0f, 0.4f, 0.2f, 1.0f);
        shooter_->size = 0.6f;
        shooter_->depth = 0.5f;
        auto* sweep = shooterObject->AddComponent<ObjectRotate>();
        sweep->endAngles = {0, 180, 0};
        sweep->speed = 0.25f;

        Engine::GameObject* enemy = DecalWall("Enemy", {20, 1, 0}, {2, 2, 2});
        Engine::GameObject* gunObject = SceneKit::Make(SceneKit::Shape("Gun", "Capsule", "#40C040", {15, 1, 0}, {0.6f, 0.6f, 0.6f}));
        gunObject->transform().setRotation(Engine::Quaternion::Euler(0, 90, 0));
        gun_ = gunObject->AddComponent<GunMotion>();
        gun_->enimy = &enemy->transform();
        gun_->projector = projector;
        gun_->color = Engine::Color(0.2f, 0.6f, 1.0f, 1.0f);
        gun_->size = 1.0f;

        previous_ = RenderDecalForCollision;
        RenderDecalForCollision = [this](const DecalProjection& decal) {
            Red::DecalSystem::RenderDecalForCollision(decal.collider, decal.projector, decal.position, decal.normal,
                                                      decal.rotationAboutNormal, decal.size, decal.halfDepth, decal.textureName);
            ++painted_;
        };
    }
    ~DecalsScene() override { RenderDecalForCollision = previous_; }

    void Drive(int64_t frame) override {
        if (scripted_) PressEvery(frame, 30);
    }
    nlohmann::ordered_json Summary() const override {
        int painted = 0;   // decal textures of the walls and the enemy that hold a decal
        int fromImage = 0; // of those, the ones that began as a copy of their starting image
        for (const Red::DecalableItemInfo* item : Red::DecalSystem::items()) {
            painted += item->pixels().empty() ? 0 : 1;
            fromImage += item->startedFromImage() ? 1 : 0;
        }
        int onWall = 0; // vertices of the ground mark resting on the north wall's top
        if (const auto& mesh = groundMark_->renderMesh())
            for (const Vector3& v : mesh->vertices) onWall += groundMark_->transform()->TransformPoint(v).y > 1.5f ? 1 : 0;
        return {{"shooterDecals", shooter_->decals()}, {"gunShots", gun_->shots()}, {"gunHits", gun_->hits()},
                {"marks", painted_},
                {"paintedTextures", painted},
                {"startedFromImage", fromImage},
                {"groundMarkOnWall", onWall}};
    }

private:
    bool scripted_;
    DecalShooter* shooter_ = nullptr;
    TerrainDecal* groundMark_ = nullptr;
    GunMotion* gun_ = nullptr;
    int painted_ = 0;
    std::function<void(const DecalProjection&)> previous_;
};

constexpr const char* kHeroGunController = R"({
  "name": "HeroGun",
  "parameters": [
    {"name": "Moving", "type": "Trigger"}, {"name": "IsUseGun", "type": "Trigger"},
    {"name": "FireBrust", "type": "Bool"}, {"name": "GunFire", "type": "Int"}, {"name": "GunFireRotate", "type": "Float"}
  ],
  "layers": [{"name": "Base Layer", "states": [{"name": "Idle", "length": 1, "loop": true}]}]
})";

// The hero's gun aim: each press turns it 10 degrees; the label shows it.
class GunAimScene final : public SampleScene {
public:
    explicit GunAimScene(bool scripted) : scripted_(scripted) {
        SceneKit::Camera({0, 0, 0}, 16);
        SceneKit::Make(SceneKit::Ground({0, 0, 0}, 16));
        Engine::GameObject* hero = SceneKit::Make(SceneKit::Shape("Hero", "Capsule", "#E0C040", {0, 1, 0}));
        hero->transform().setRotation(Engine::Quaternion::Euler(0, 90, 0));  // facing heading 0
        animator_ = hero->AddComponent<Engine::Animator>();
        std::string error;
        animator_->setRuntimeAnimatorController(
            Engine::AnimatorController::FromJson(nlohmann::json::parse(kHeroGunController), &error));
        aim_ = hero->AddComponent<Test>();

        Engine::GameObject* canvas = Engine::GameObject::Create("SampleCanvas");
        canvas->AddComponent<Engine::UI::Canvas>();
        Engine::GameObject* label = SceneKit::Make(
            {{"name", "Aim"},
             {"components",
              {{{"type", "RectTransform"}, {"anchorMin", {0, 1}}, {"anchorMax", {0, 1}}, {"pivot", {0, 1}},
                {"anchoredPosition", {20, -20}}, {"sizeDelta", {2000, 100}}},
               {{"type", "Text"}, {"fontSize", 60}, {"alignment", "UpperLeft"}}}}},
            &canvas->transform());
        aim_->label = label->GetComponent<Engine::UI::Text>();
    }
    void Drive(int64_t frame) override {
        if (scripted_) PressEvery(frame, 20);
        if (aim_->aim() != lastAim_ && presses_.size() < 36) {
            const float a = aim_->RelativeAngle();
            presses_.push_back({{"aim", aim_->aim()}, {"class", Test::DirectionClass(a)}, {"ratio", Test::DirectionRatio(a)}});
        }
        lastAim_ = aim_->aim();
    }
    nlohmann::ordered_json Summary() const override {
        return {{"aim", aim_->aim()},
                {"gunFire", animator_->GetInteger("GunFire")},
                {"label", aim_->label->text()},
                {"presses", presses_}};
    }

private:
    bool scripted_;
    Engine::Animator* animator_ = nullptr;
    Test* aim_ = nullptr;
    float lastAim_ = 0.0f;
    nlohmann::ordered_json presses_ = nlohmann::ordered_json::array();
};

} // namespace

std::unique_ptr<SampleScene> BuildDecalsScene(bool scripted) { return std::make_unique<DecalsScene>(scripted); }
std::unique_ptr<SampleScene> BuildGunAimScene(bool scripted) { return std::make_unique<GunAimScene>(scripted); }

} // namespace Kestrune

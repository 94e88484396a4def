/*
 * Builds two sprite scenes whose constructors assemble everything through SceneKit and whose
 * Summary reads the components afterwards. The way-point scene hands its nodes and its enemy to
 * one ArtTest, which it later asks for progress. The tint scene gives its sprites one material and
 * counts those that carry a property block. The raw pointers kept here refer to scene objects, so
 * a summary needs those objects still alive.
 */
#include <vector>

#include "authoring/SampleScenes.h"
#include "authoring/art/ArtTests.h"
#include "authoring/scenes/SceneBuilders.h"
#include "authoring/scenes/SceneKit.h"
#include "battle/entities/roles/EnemyExtension.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Transform.h"

namespace Kestrune {

namespace {

// Only describes the sprite; it enters the scene when the result goes through SceneKit::Make.
nlohmann::json Sprite(const std::string& name, const std::string& art, Engine::Vector3 at) {
    return {{"name", name},
            {"position", SceneKit::Position(at)},
            {"components", {{{"type", "SpriteRenderer"}, {"sprite", art}, {"size", {1.5, 1.5}}}}}};
}

// A sprite enemy walking round three way points.
class ArtScene final : public SampleScene {
public:
    ArtScene() {
        SceneKit::Camera({0, 0, 0}, 24);
        SceneKit::Make(SceneKit::Ground({0, 0, 0}, 20));
        art_ = SceneKit::Make({{"name", "ArtTest"}})->AddComponent<ArtTest>();
        const Engine::Vector3 points[] = {{-2, 0, -1}, {2, 0, -1}, {0, 0, 2}};
        for (int i = 0; i < 3; ++i)
            art_->m_ListMoveNode.push_back(
                SceneKit::Make(SceneKit::Shape("MoveNode" + std::to_string(i), "Cylinder", "#4060C0", points[i], {0.4f, 0.05f, 0.4f})));
        // Stands outside the triangle of nodes at first, about 2.83 units from each of the first
        // two.
        art_->m_Sprite = SceneKit::Make(Sprite("Enemy", "Enemy", {0, 0, -3}))->AddComponent<EnemyExtension>();
    }
    nlohmann::ordered_json Summary() const override {
        return {{"wayPoints", art_->m_ListMoveNode.size()},
                {"reached", art_->reached()},
                {"walking", art_->m_Sprite->CurrentAnimation() == 1}};
    }

private:
    ArtTest* art_ = nullptr;
};

// Six sprites sharing one material, each tinted at random through the shared property block.
class MaterialScene final : public SampleScene {
public:
    MaterialScene() {
        // The shared tint state belongs to the class, not to a sprite, so it is cleared before the
        // first component is added and again when the scene goes.
        TestMaterialProperty::ResetShared();
        SceneKit::Camera({0, 0, 0}, 20);
        SceneKit::Make(SceneKit::Ground({0, 0, 0}, 20));
        auto material = Engine::Render::Material::Create("Standard");
        for (int i = 0; i < 6; ++i) {
            // The row is centred on the origin in steps of 2: i = 0 stands at x = -5 and i = 5 at
            // x = 5.
            Engine::GameObject* sprite = SceneKit::Make(Sprite("Tinted" + std::to_string(i), "Slime", {static_cast<float>(i) * 2.0f - 5.0f, 0, 0}));
            sprite->GetComponent<Engine::Render::SpriteRenderer>()->setSharedMaterial(material);
            sprite->AddComponent<TestMaterialProperty>();
            renderers_.push_back(sprite->GetComponent<Engine::Render::SpriteRenderer>());
        }
        material_ = material;
    }
    ~MaterialScene() override { TestMaterialProperty::ResetShared(); }
    nlohmann::ordered_json Summary() const override {
        int tinted = 0;
        for (const Engine::Render::SpriteRenderer* renderer : renderers_) tinted += renderer->HasPropertyBlock() ? 1 : 0;
        // Compares the material's texture with the first sprite's only; front() relies on the
        // constructor having made at least one.
        return {{"sprites", renderers_.size()},
                {"tinted", tinted},
                {"sharedTexture", material_->mainTexture().id == renderers_.front()->texture}};
    }

private:
    std::vector<Engine::Render::SpriteRenderer*> renderers_;
    std::shared_ptr<Engine::Render::Material> material_;
};

} // namespace

std::unique_ptr<SampleScene> BuildArtScene(bool) { return std::make_unique<ArtScene>(); }
std::unique_ptr<SampleScene> BuildMaterialScene(bool) { return std::make_unique<MaterialScene>(); }

} // namespace Kestrune

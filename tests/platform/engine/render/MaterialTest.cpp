/*
 * Checks how shader properties, materials and per-renderer overrides combine into the values a
 * draw uses. Values are stored by property id in sets held by materials and blocks; Resolve merges
 * a material with an optional block into a ResolvedLook, which the tests read instead of drawing
 * anything. The middle tests cover when a renderer stops sharing its material and how a painted
 * texture takes over from the main one. The last test ties these together by comparing a
 * renderer's kept look with a fresh Resolve after random edits.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "platform/engine/Random.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/Mesh.h"
#include "platform/engine/render/RenderTexture.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/World.h"

using namespace Engine;
using namespace Engine::Render;

TEST(MaterialTest, PropertyIdsAndShadersAreStableByName) {
    EXPECT_EQ(ShaderProperty::ToID("_HitColor"), ShaderProperty::ToID("_HitColor"));
    EXPECT_NE(ShaderProperty::ToID("_HitColor"), ShaderProperty::ToID("_State"));
    EXPECT_EQ(ShaderProperty::NameOf(ShaderProperty::ToID("_Fill")), "_Fill");
    EXPECT_EQ(Shader::Find("Sprites/Default"), Shader::Find("Sprites/Default"));
    EXPECT_EQ(Material::Create("Sprites/Default")->renderQueue(), 3000);
    EXPECT_EQ(Material::Create("Standard")->renderQueue(), 2000);

    Material m(Shader::Find("Standard"));
    m.SetInt("_State", 2);
    m.SetFloat("_State", 1.5f); // the same id: the value is replaced, whatever its kind
    EXPECT_FLOAT_EQ(m.GetFloat("_State"), 1.5f);
    // The stored 1.5f is cut to 1 when read as an int; 2 would mean that the old int survived or
    // that the read rounds.
    EXPECT_EQ(m.GetInt("_State"), 1);
    EXPECT_FALSE(m.HasProperty("_Missing"));
    EXPECT_EQ(m.GetColor("_Missing"), Color::white());
}

// Sets grow past the few values they keep in place: every order of inserts keeps the values sorted and found,
// and copies, clears and unchanged writes behave alike on both sides of that size.
TEST(MaterialTest, PropertySetsKeepTheirValuesAsTheyGrowPastAFew) {
    // Ascending keys land at the end, descending ones in front of all others, and the third order
    // mixes both. The two-key order stays small throughout.
    const std::vector<std::vector<int>> orders{{1, 2, 3, 4, 5, 6, 7}, {7, 6, 5, 4, 3, 2, 1}, {4, 1, 6, 2, 7, 3, 5}, {5, 3}};
    for (const auto& order : orders) {
        PropertySet set;
        for (size_t n = 0; n < order.size(); ++n) {
            set.Set(order[n], static_cast<float>(order[n]));
            ASSERT_EQ(set.size(), n + 1);
            // Every key inserted so far is read again after each insert, so a shift that loses or
            // overwrites a neighbour fails at the insert that caused it.
            for (size_t k = 0; k <= n; ++k) ASSERT_FLOAT_EQ(set.GetFloat(order[k]), static_cast<float>(order[k])) << n;
            EXPECT_FALSE(set.Has(100));
        }
        PropertySet copy = set;
        const uint64_t stamp = copy.stamp();
        copy.Set(order.front(), static_cast<float>(order.front())); // the same bits: the stamp holds
        EXPECT_EQ(copy.stamp(), stamp);
        copy.Set(order.front(), -1.0f);
        EXPECT_NE(copy.stamp(), stamp);
        const uint64_t changed = copy.stamp();
        copy.SetTyped(order.front(), -1.0f); // written in place by kind: the same bits hold the stamp
        EXPECT_EQ(copy.stamp(), changed);
        copy.SetTyped(order.front(), -0.0f);
        EXPECT_NE(copy.stamp(), changed);
        // -0.0f equals 0.0f in a float comparison, so only the sign bit shows that the exact value
        // was stored.
        EXPECT_TRUE(std::signbit(copy.GetFloat(order.front())));
        EXPECT_EQ(copy.size(), order.size());
        EXPECT_FLOAT_EQ(set.GetFloat(order.front()), static_cast<float>(order.front())); // the source is its own
        PropertySet target;
        // The target already holds one of the source's keys, as a colour. With {5, 3} it starts
        // with key 3 as red and must end with two floats: the overlay replaces the entry, kind
        // included, and adds no duplicate.
        target.Set(order.back(), Color::red());
        set.OverlayOnto(target);
        EXPECT_EQ(target.size(), order.size());
        EXPECT_FLOAT_EQ(target.GetFloat(order.back()), static_cast<float>(order.back()));
        set.Clear();
        EXPECT_TRUE(set.empty());
        EXPECT_FALSE(set.Has(order.front()));
        set.Set(9, 2);
        EXPECT_EQ(set.GetInt(9), 2);
        EXPECT_EQ(set.size(), 1u);
    }
}

TEST(MaterialTest, PropertyBlocksOverrideWithoutTouchingTheSharedMaterial) {
    auto shared = Material::Create("Sprites/Default");
    shared->SetColor("_BaseColor", {0.5f, 0.5f, 0.5f, 1});
    shared->SetInt("_State", 0);

    MaterialPropertyBlock hit;
    hit.SetInt("_State", 1);
    hit.SetColor("_HitColor", {1, 0, 0, 1});
    ResolvedLook flashed = Resolve(shared.get(), &hit);
    EXPECT_EQ(flashed.hitColor, (Color{1, 0, 0, 1}));
    EXPECT_EQ(flashed.tint, (Color{0.5f, 0.5f, 0.5f, 1}));
    // Without the block the flash is gone, which shows that resolving with it wrote nothing into
    // the shared material.
    EXPECT_EQ(Resolve(shared.get(), nullptr).hitColor, Color::clear());
    EXPECT_EQ(shared->GetInt("_State"), 0);

    MaterialPropertyBlock dissolve;
    dissolve.SetInt("_State", 2);
    dissolve.SetFloat("_DissolveClip", 0.75f);
    // In state 2 the clip value lowers the alpha: 1 - 0.75 = 0.25.
    EXPECT_FLOAT_EQ(Resolve(shared.get(), &dissolve).tint.a, 0.25f);
    dissolve.SetFloat("_DissloveFade", 0.5f); // the fade value wins when both are set
    EXPECT_FLOAT_EQ(Resolve(shared.get(), &dissolve).tint.a, 0.5f);

    MaterialPropertyBlock fill;
    fill.SetFloat("_Fill", 1.7f);
    // A null material is accepted, and a fill of 1.7 is limited to 1.
    EXPECT_FLOAT_EQ(Resolve(nullptr, &fill).fill, 1.0f);
}

TEST(MaterialTest, RendererSharesItsMaterialUntilItAsksForItsOwn) {
    auto shared = Material::Create("Standard");
    shared->setColor(Color::red());
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    auto* ra = a->AddComponent<MeshRenderer>();
    auto* rb = b->AddComponent<MeshRenderer>();
    ra->setSharedMaterial(shared);
    rb->setSharedMaterial(shared);

    // The first material() call gives this renderer its own copy and writes green there. From then
    // on its sharedMaterial() returns that copy too, while the other renderer keeps the red
    // original.
    ra->material()->setColor(Color::green());
    EXPECT_TRUE(ra->hasInstanceMaterial());
    EXPECT_NE(ra->sharedMaterial(), shared);
    EXPECT_EQ(ra->material(), ra->material()); // made once
    EXPECT_EQ(shared->color(), Color::red());
    EXPECT_EQ(rb->sharedMaterial(), shared);

    MaterialPropertyBlock block;
    block.SetColor("_BaseColor", Color::yellow());
    rb->SetPropertyBlock(block);
    MaterialPropertyBlock read;
    rb->GetPropertyBlock(read);
    EXPECT_EQ(read.GetColor("_BaseColor"), Color::yellow());
    // read still holds the yellow from the other renderer, so a renderer without a block must
    // empty it, not leave it as it was.
    ra->GetPropertyBlock(read);
    EXPECT_TRUE(read.isEmpty());
    // No fixture tears this test down, so it has to clear the objects it created itself.
    World::Reset();
}

TEST(MaterialTest, APaintedDecalMapIsDrawnInPlaceOfTheMainTexture) {
    Material m(Shader::Find("Standard"));
    m.setMainTexture({7});
    // An empty texture value counts as unset even though the property exists, so the main texture
    // 7 is still chosen.
    m.SetTexture("_DecalColorMap", {});
    EXPECT_EQ(Resolve(&m, nullptr).texture, 7) << "a receiver that has no decal texture yet shows its own";
    auto painted = RenderTexture::Create(16, 16, 0);
    m.SetTexture("_DecalColorMap", {painted->textureId()});
    EXPECT_EQ(Resolve(&m, nullptr).texture, painted->textureId());
}

TEST(MaterialTest, SoftwarePaintedTexturesAreFoundByNameAndReportWhatChanged) {
    auto texture = RenderTexture::Create(8, 4, 0);
    // The name is copied because it is looked up once more after the texture has been released.
    const std::string name = texture->name();
    EXPECT_EQ(RenderTexture::Find(name), texture);
    EXPECT_TRUE(texture->TakePainted().empty()) << "nothing painted yet";

    ASSERT_EQ(texture->EditPixels().size(), 8u * 4u * 4u);
    EXPECT_EQ(texture->pixels()[0], 255) << "white at first";
    // Drops whatever is recorded so far, so that the rectangle taken below comes from the two
    // marks alone.
    texture->TakePainted();
    texture->MarkPainted({1, 1, 2, 1});
    texture->MarkPainted({5, 0, 12, 2}); // clipped to the texture
    const PixelRect changed = texture->TakePainted();
    // Corners are inclusive: 12 is clipped to 7, the last column of a texture 8 wide. The union of
    // (1,1)-(2,1) and (5,0)-(7,2) is then (1,0)-(7,2).
    EXPECT_EQ(std::make_tuple(changed.x0, changed.y0, changed.x1, changed.y1), std::make_tuple(1, 0, 7, 2));
    EXPECT_TRUE(texture->TakePainted().empty()) << "taken once";

    texture.reset();
    // The lookup by name must not keep a texture alive: once its last owner lets go, nothing is
    // found.
    EXPECT_EQ(RenderTexture::Find(name), nullptr);
}

namespace {

// The using-declaration makes the inherited look() public here, so the test can call it on the
// probe.
struct LookProbe : SpriteRenderer {
    using Renderer::look;
};

} // namespace

// The look a renderer keeps equals a fresh resolve of its material and block after each of a seeded run of
// edits to shared, copied and own materials, queues and blocks (a few edits between reads).
TEST(MaterialTest, KeptRendererLookFollowsRandomMaterialAndBlockEdits) {
    Random random(5);
    std::vector<std::shared_ptr<Material>> shared{Material::Create("Standard"), Material::Create("Sprites/Default")};
    auto* probe = GameObject::Create("probe")->AddComponent<LookProbe>();
    MaterialPropertyBlock spare;
    auto anyColor = [&] { return Color{random.Range(0.0f, 1.0f), random.Range(0.0f, 1.0f), random.Range(0.0f, 1.0f), 1}; };
    for (int step = 0; step < 400; ++step) {
        // The upper bound of an integer Range is excluded, so one to three edits run before the
        // look is read. Several changes must therefore be caught by a single refresh.
        for (int edits = random.Range(1, 4); edits > 0; --edits) {
            Material& m = *shared[static_cast<size_t>(random.Range(0, 2))];
            switch (random.Range(0, 10)) {
                case 0: m.SetColor("_BaseColor", anyColor()); break;
                case 1: m.SetInt("_State", random.Range(0, 3)); break;
                case 2: probe->EditPropertyBlock().SetColor("_HitColor", anyColor()); break;
                case 3: probe->EditPropertyBlock().SetInt("_State", random.Range(0, 3)); break;
                case 4: probe->setSharedMaterial(shared[static_cast<size_t>(random.Range(0, 2))]); break;
                // The copy has equal values but is a separate object: later edits to m must no
                // longer reach the probe.
                case 5: probe->setSharedMaterial(std::make_shared<Material>(m)); break;
                case 6: probe->material()->SetFloat("_Opacity", random.Range(0.0f, 1.0f)); break;
                case 7: probe->EditPropertyBlock().Clear(); break;
                case 8:
                    spare.SetFloat("_DissolveClip", random.Range(0.0f, 1.0f));
                    probe->SetPropertyBlock(spare);
                    break;
                default: m.setRenderQueue(random.Range(0, 2) ? 2000 : 3000); break;
            }
        }
        const ResolvedLook kept = probe->look();
        // Resolved anew from the material and block the probe holds now, so a kept look that
        // missed an edit differs here, and the step number with the fixed seed makes it
        // repeatable.
        const ResolvedLook fresh = Resolve(probe->sharedMaterial().get(), probe->propertyBlock());
        ASSERT_EQ(std::make_tuple(kept.texture, kept.tint, kept.hitColor, kept.queue, kept.fill),
                  std::make_tuple(fresh.texture, fresh.tint, fresh.hitColor, fresh.queue, fresh.fill))
            << "step " << step;
    }
    World::Reset();
}

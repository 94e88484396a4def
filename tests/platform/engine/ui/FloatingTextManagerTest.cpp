/*
 * Drives the floating text manager in two ways: Advance moves its texts on directly, to check
 * stacking, rising and expiry, while Frame runs the full loop, to check the labels drawn on the
 * canvas. A text belongs to a transform and a group, and its height follows from its age and its
 * place in the stack. Labels additionally need a camera, which projects that point to the canvas.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/RenderTexture.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/World.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/FloatingTextManager.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UISystem.h"

namespace Engine::UI {
namespace {

// Both target objects and the manager are created in a freshly reset world, and the pointers here
// do not own them.
class FloatingTextManagerTest : public ::testing::Test {
protected:
    FloatingTextManagerTest() {
        World::Reset();
        Time::Reset();
        Screen::SetSize(540, 960);
        hero = GameObject::Create("Hero");
        other = GameObject::Create("Other");
        other->transform().setPosition({5, 0, 0});
        GameObject* go = GameObject::Create("Texts");
        go->AddComponent<Canvas>();
        texts = go->AddComponent<FloatingTextManager>();
        // With these values a text's height above its target is 2 * age + 0.5 * stack, and it is
        // gone at age 1.
        texts->lifetime = 1.0f;
        texts->riseSpeed = 2.0f;
        texts->stackSpacing = 0.5f;
        texts->styles["normal"] = {Color::red(), 40};
    }
    ~FloatingTextManagerTest() override { World::Reset(); }

    // A camera 10 units behind and above the hero looking at it, drawing into a texture of half the screen.
    Render::Camera* LookAtHero() {
        GameObject* go = GameObject::Create("Main Camera");
        // Ten up and ten back with a pitch of 45 degrees aims exactly at the origin, where the
        // hero stands. The texture has the same aspect ratio as the 540x960 screen.
        go->transform().setPosition({0, 10, -10});
        go->transform().setEulerAngles({45, 0, 0});
        auto* camera = go->AddComponent<Render::Camera>();
        camera->setTargetTexture(Render::RenderTexture::Create(270, 480, 24, "View"));
        return camera;
    }
    static void Frame(float dt) {
        Time::BeginFrame(dt);
        // Layout comes before the updates, so the canvas has its size by the time labels are
        // placed. A step of 0 refreshes the labels without ageing the texts.
        UISystem::UpdateLayout();
        World::Current().Update();
        World::Current().LateUpdateAndCleanup();
    }

    GameObject* hero = nullptr;
    GameObject* other = nullptr;
    FloatingTextManager* texts = nullptr;
};

TEST_F(FloatingTextManagerTest, AStackingTextPushesOnlyItsGroupOnItsTransformUpALineAndEachExpiresInTurn) {
    texts->AddStack("10", "normal", "role", &hero->transform());
    texts->Advance(0.25f);
    texts->AddStack("20", "normal", "role", &hero->transform());
    texts->AddStack("7", "normal", "role", &other->transform());  // another transform
    texts->AddStack("3", "normal", "enemy", &hero->transform());  // another group
    // Without a transform the text is dropped and does not count as added.
    texts->AddStack("lost", "normal", "role", nullptr);

    // A copy of the values, so a snapshot can still be compared after Advance has removed texts.
    struct Held {
        std::string text;
        int stack;
        float y;
    };
    auto held = [this] {
        std::vector<Held> out;
        for (const auto& t : texts->texts()) out.push_back({t.text, t.stack, texts->PositionOf(t).y});
        return out;
    };
    const std::vector<Held> first = held();
    ASSERT_EQ(first.size(), 4u);
    // "10" has aged 0.25 s and was pushed up one place by "20": 2 * 0.25 + 0.5 = 1. The others are
    // new and have nothing below them.
    const Held expected[] = {{"10", 1, 1.0f}, {"20", 0, 0.0f}, {"7", 0, 0.0f}, {"3", 0, 0.0f}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(first[i].text, expected[i].text);
        EXPECT_EQ(first[i].stack, expected[i].stack) << expected[i].text;
        EXPECT_FLOAT_EQ(first[i].y, expected[i].y) << expected[i].text;
    }

    // 0.25 and 0.75 are exact in binary, so the age is exactly 1: reaching the lifetime is enough
    // to expire.
    texts->Advance(0.75f);  // the first reaches its lifetime, the others rise
    const std::vector<Held> later = held();
    ASSERT_EQ(later.size(), 3u);
    EXPECT_EQ(later[0].text, "20");
    // 2 * 0.75, with no stack offset, since "20" is still the newest on its line.
    EXPECT_FLOAT_EQ(later[0].y, 1.5f);
    texts->Advance(0.25f);
    EXPECT_TRUE(texts->texts().empty());
    EXPECT_EQ(texts->addedCount(), 4);
}

TEST_F(FloatingTextManagerTest, LabelsStandWhereTheTextCameraShowsTheirPointAndHideWithoutIt) {
    texts->AddStack("12", "normal", "role", &hero->transform());
    Frame(0.0f);
    EXPECT_EQ(texts->LabelOf(0), nullptr) << "no camera: no label";

    Render::Camera* camera = LookAtHero();
    texts->SetCamera(camera);
    Frame(0.0f);
    GameObject* label = texts->LabelOf(0);
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->activeSelf());
    const auto* text = label->GetComponent<Text>();
    EXPECT_EQ(text->text(), "12");
    EXPECT_EQ(text->fontSize, 40);
    EXPECT_EQ(text->color(), Color::red());
    // The hero is in the middle of the camera's texture, which fills the screen: the label is in the middle of
    // the canvas.
    const Vector2 start = RectTransform::Of(label)->anchoredPosition();
    EXPECT_NEAR(start.x, 0.0f, 0.5f);
    EXPECT_NEAR(start.y, 0.0f, 0.5f);

    Frame(0.75f);  // it rises and fades in its second half
    EXPECT_GT(RectTransform::Of(label)->anchoredPosition().y, start.y + 20.0f);
    // At age 0.75 half of the fading time, 0.5 to 1, has passed.
    EXPECT_NEAR(text->color().a, 0.5f, 1e-4f);

    // The label is switched off rather than destroyed: the same pointer is active again once the
    // hero returns.
    hero->transform().setPosition({0, 0, -30});  // behind the camera
    Frame(0.0f);
    EXPECT_FALSE(label->activeSelf());
    hero->transform().setPosition({0, 0, 0});
    Frame(0.0f);
    EXPECT_TRUE(label->activeSelf());

    GameObject::Destroy(camera->gameObject());  // its scene went
    Frame(0.0f);
    EXPECT_EQ(texts->camera(), nullptr);
    EXPECT_FALSE(label->activeSelf());
    // Texts age without a camera too: 0.75 + 0.5 is past the lifetime.
    Frame(0.5f);
    EXPECT_TRUE(texts->texts().empty());
}

} // namespace
} // namespace Engine::UI

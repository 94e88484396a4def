/*
 * Drives an enemy item built from JSON and checks when its speech bubble appears, disappears and
 * is announced. The fixture creates a fresh world and holds the item and its bubble; Frame
 * advances the clock and updates the world, which is how the timed hiding is reached.
 * Announcements arrive through the event component of the base fixture.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "battle/presentation/forms/ShowBubbleItem.h"
#include "battle/progression/shop/ShopEvents.h"
#include "platform/engine/Time.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/ObjectTemplate.h"
#include "platform/engine/scene/World.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UIComponents.h"
#include "platform/framework/event/EventComponent.h"
#include "tests/battle/presentation/logic/PresentationFixture.h"

namespace Kestrune {
namespace {

class ShowBubbleItemTest : public Testing::PresentationFixture {
protected:
    ShowBubbleItemTest() {
        Engine::World::Reset();
        // Component types have to be registered before Instantiate, since the JSON refers to them
        // by name.
        Engine::UI::RegisterUIComponents();
        Engine::ComponentRegistry::Register<EnemyShowItem>("EnemyShowItem");
        std::string error;
        item = Engine::ObjectTemplate::Instantiate(nlohmann::json::parse(R"({"name": "Enemy", "components": [
            {"type": "Toggle"}, {"type": "EnemyShowItem"}], "children": [
            {"name": "Image_Bubble_BG", "active": false}, {"name": "Text_Special", "components": [{"type": "Text", "text": "x"}]},
            {"name": "Text_Enemy_Des", "components": [{"type": "Text"}]}]})"), nullptr, &error);
        EXPECT_TRUE(item) << error;
        bubble = item->transform().Find("Image_Bubble_BG")->gameObject();
    }
    // Runs before the base destructor, so the objects go while the event and table components
    // still exist.
    ~ShowBubbleItemTest() override { Engine::World::Reset(); }
    void Frame(float dt) {
        // The clock has to move first, so that components read this frame's dt during Update.
        Engine::Time::BeginFrame(dt);
        Engine::World::Current().Update();
    }
    Engine::GameObject* item = nullptr;
    Engine::GameObject* bubble = nullptr;
};

TEST_F(ShowBubbleItemTest, AClickShowsTheBubbleForFiveSecondsAndAnnouncesIt) {
    struct Listener {
        Engine::GameObject* bubble = nullptr;
        int announced = 0;
        void On(const void*, Framework::GameEventArgs& e) {
            // As gives null for another event type, and the comparison ignores bubbles of other
            // items.
            if (auto* shown = e.As<OnBubbleShowEventArgs>(); shown && shown->mShowGameObj == bubble) ++announced;
        }
    } listener{bubble};
    // The handler keeps the address of a local object, so it is unsubscribed at the end of the
    // test, before the listener goes out of scope.
    const auto count = Framework::EventHandler::Bind<&Listener::On>(&listener);
    events->Subscribe(OnBubbleShowEventArgs::EventId(), count);
    const int& announced = listener.announced;
    auto* enemy = item->GetComponent<EnemyShowItem>();
    enemy->OnClick();
    EXPECT_TRUE(bubble->activeSelf());
    // No event update has run since the click, so the announcement must be delivered within the
    // click itself.
    EXPECT_EQ(announced, 1);
    // Nine steps of 0.5 make 4.5 s, still short of the limit; the 0.6 that follows brings it to
    // 5.1 s.
    for (int i = 0; i < 9; ++i) Frame(0.5f);
    EXPECT_TRUE(bubble->activeSelf());
    Frame(0.6f);
    EXPECT_FALSE(bubble->activeSelf()) << "hidden after 5 s";
    enemy->ShowBubble();
    // No frame passes here, so the hiding must come from the toggle and not from the timer.
    enemy->OnValueChanged(false);
    EXPECT_FALSE(bubble->activeSelf()) << "turning the toggle off hides it";
    events->Unsubscribe(OnBubbleShowEventArgs::EventId(), count);
}

TEST_F(ShowBubbleItemTest, AnEnemyTagWithoutASpecialTraitShowsNoSpecialText) {
    auto* enemy = item->GetComponent<EnemyShowItem>();
    enemy->SetData("0||0");
    // The template starts this text as "x", so the check can pass only if SetData overwrote it.
    EXPECT_EQ(item->transform().Find("Text_Special")->gameObject()->GetComponent<Engine::UI::Text>()->text(), "");
    enemy->OnEnemyToggle(false);
    EXPECT_FALSE(bubble->activeSelf()) << "off while hidden changes nothing";
}

} // namespace
} // namespace Kestrune

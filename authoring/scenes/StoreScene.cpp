/*
 * Builds the sample shop scene from a tree of JSON nodes, then wires the widgets found in it to
 * UGUI_Item and UGUI_Store components. The helpers at the top only describe nodes; the scene's
 * constructor turns them into objects. Node names link the two, since both the lookups and the
 * scripted clicks go by path. In a scripted run Drive presses goods in a fixed order, and Summary
 * reports what the store shows as a result.
 */
#include <vector>

#include "app/widgets/ScrollControls.h"
#include "authoring/SampleScenes.h"
#include "authoring/scenes/SceneBuilders.h"
#include "authoring/scenes/SceneKit.h"
#include "authoring/store/SampleStore.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Transform.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiDriver.h"

namespace Kestrune {

namespace {

using nlohmann::json;

// nlohmann::json makes an object of a braced list whose elements are all pairs starting with a
// string, and an array of other lists, so {200, 200} stays an array of two numbers.
json Rect(json size, json position = {0, 0}) {
    return {{"type", "RectTransform"}, {"sizeDelta", std::move(size)}, {"anchoredPosition", std::move(position)}};
}

json Label(const std::string& name, json size, json position, int fontSize) {
    return {{"name", name}, {"components", {Rect(std::move(size), std::move(position)), {{"type", "Text"}, {"fontSize", fontSize}}}}};
}

// The index must be 0 to 3, the range of the colour table. The scene's constructor finds Icon,
// Name and Price by these names and uses the results directly, so a rename must be made in both
// places.
json Cell(int index) {
    const char* colours[] = {"#E07050", "#50A0E0", "#70C070", "#E0C050"};
    return {{"name", "StoreItem" + std::to_string(index)},
            {"components", {Rect({200, 200}), {{"type", "Image"}, {"color", colours[index]}}, {{"type", "Button"}}}},
            {"children",
             {{{"name", "Icon"}, {"components", {Rect({96, 96}, {0, 30}), {{"type", "Image"}, {"sprite", "Good" + std::to_string(index)}}}}},
              Label("Name", {190, 40}, {0, -50}, 24),
              Label("Price", {190, 40}, {0, -85}, 22)}}};
}

// A shop list of four goods: a press on a good centres it and describes it below the list.
class StoreScene final : public SampleScene {
public:
    explicit StoreScene(bool scripted) : scripted_(scripted) {
        Engine::GameObject* canvas = Engine::GameObject::Create("SampleCanvas");
        canvas->AddComponent<Engine::UI::Canvas>();
        Engine::GameObject::Create("EventSystem", &canvas->transform())->AddComponent<Engine::UI::EventSystem>();
        Engine::GameObject* store = SceneKit::Make(
            {{"name", "Store"},
             {"components", {Rect({540, 960})}},
             {"children",
              {{{"name", "View"},
                {"components",
                 {Rect({500, 260}, {0, 150}), {{"type", "Image"}, {"color", "#203040"}}, {{"type", "ScrollRect"}, {"content", "Content"}},
                  {{"type", "CenterOnChild_UGUI"}}}},
                {"children",
                 {{{"name", "Content"},
                   {"components", {Rect({0, 200}), {{"type", "HorizontalLayoutGroup"}, {"spacing", 20}}}},
                   {"children", {Cell(0), Cell(1), Cell(2), Cell(3)}}}}}},
               Label("GoodName", {500, 60}, {0, -60}, 36),
               Label("GoodDescribe", {500, 120}, {0, -150}, 24)}}},
            &canvas->transform());
        Engine::Transform& root = store->transform();
        Engine::Transform* content = root.Find("View/Content");
        // One price per cell, read by child index: another cell needs a fifth entry here, a fifth
        // colour in Cell and a fifth good in UGUI_Store::Start.
        const char* prices[] = {"120", "80", "60", "200"};
        for (int i = 0; i < content->childCount(); ++i) {
            Engine::GameObject* cell = content->GetChild(i)->gameObject();
            auto* item = cell->AddComponent<UGUI_Item>();
            item->ItemIndex = i;
            item->m_goodIcon = cell->transform().Find("Icon")->gameObject()->GetComponent<Engine::UI::Image>();
            item->m_goodName = cell->transform().Find("Name")->gameObject()->GetComponent<Engine::UI::Text>();
            item->m_goodPrice = cell->transform().Find("Price")->gameObject()->GetComponent<Engine::UI::Text>();
            item->m_goodName->setText("Good " + std::to_string(i + 1));
            item->m_goodPrice->setText(prices[i]);
            // The item reads its _OnItemClick at click time, so the store can set that callback
            // later, in Start.
            cell->GetComponent<Engine::UI::Button>()->onClick.AddListener([item] { item->onItemClick(); });
        }
        store_ = store->AddComponent<UGUI_Store>();
        store_->m_scrollView = root.Find("View");
        store_->m_grid = content;
        store_->m_goodName = root.Find("GoodName")->gameObject()->GetComponent<Engine::UI::Text>();
        store_->m_goodDescribe = root.Find("GoodDescribe")->gameObject()->GetComponent<Engine::UI::Text>();
    }
    void Drive(int64_t frame) override {
        // Acts on frames 30, 75, 120 and so on, and only in a scripted run.
        if (!scripted_ || frame % 45 != 30) return;
        // Goes through cells 2, 1, 0, 3 and round again: with clicks_ at 1, (3 + 2) % 4 gives 1.
        const int next = (clicks_ * 3 + 2) % 4;
        // A press that fails leaves clicks_ as it was, so the same cell is tried again 45 frames
        // later.
        if (Engine::UI::UiDriver::Click("SampleCanvas/Store/View/Content/StoreItem" + std::to_string(next))) ++clicks_;
    }
    nlohmann::ordered_json Summary() const override {
        const auto* centre = store_->m_scrollView->gameObject()->GetComponent<CenterOnChild_UGUI>();
        return {{"goods", store_->m_grid->childCount()},
                {"clicks", clicks_},
                {"centred", centre->currentIndex()},
                {"shownGood", store_->m_goodName->text()},
                {"goodsShown", store_->goodsShown()}};
    }

private:
    bool scripted_;
    UGUI_Store* store_ = nullptr;
    int clicks_ = 0;
};

} // namespace

std::unique_ptr<SampleScene> BuildStoreScene(bool scripted) { return std::make_unique<StoreScene>(scripted); }

} // namespace Kestrune

/*
 * Times two stages of the UI system on the same generated list: layout alone, and the building of
 * a draw list. Each benchmark builds the screen before its loop, so the building is not timed, and
 * resets the world afterwards, because the objects live in global state that would carry over into
 * the next benchmark. The rows are written as JSON and instantiated in one call under a canvas.
 */
#include <benchmark/benchmark.h>

#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/Screen.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/ObjectTemplate.h"
#include "platform/engine/scene/World.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/UIComponents.h"
#include "platform/engine/ui/UISystem.h"

using namespace Engine;
using nlohmann::json;

namespace {

// A screen of 500 widgets: 100 rows in a vertical layout, each a background, an icon, a name, a count and
// a button; half of the texts use rich-text colour spans.
void BuildScreen() {
    World::Reset();
    Screen::SetSize(1080, 1920);
    // Must come before Instantiate, because the JSON below names its components by type strings
    // such as "VerticalLayoutGroup".
    UI::RegisterUIComponents();
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<UI::Canvas>();
    canvas->AddComponent<UI::CanvasScaler>();
    json rows = json::array();
    for (int i = 0; i < 100; ++i) {
        // Odd rows get the colour span: 7 gives "Item <color=#FFD75E>7</color>", while 8 gives
        // plain "Item 8".
        std::string label = i % 2 ? "Item <color=#FFD75E>" + std::to_string(i) + "</color>" : "Item " + std::to_string(i);
        rows.push_back(
            {{"name", "Row" + std::to_string(i)},
             {"components", {{{"type", "RectTransform"}, {"sizeDelta", {1000, 90}}}, {{"type", "Image"}, {"color", "#263244"}}}},
             {"children",
              {{{"name", "Icon"}, {"components", {{{"type", "RectTransform"}, {"sizeDelta", {80, 80}}, {"anchoredPosition", {-440, 0}}}, {{"type", "Image"}}}}},
               {{"name", "Name"}, {"components", {{{"type", "RectTransform"}, {"sizeDelta", {400, 80}}, {"anchoredPosition", {-150, 0}}}, {{"type", "Text"}, {"text", label}, {"fontSize", 36}}}}},
               {{"name", "Count"}, {"components", {{{"type", "RectTransform"}, {"sizeDelta", {150, 80}}, {"anchoredPosition", {150, 0}}}, {{"type", "Text"}, {"text", "x" + std::to_string(i * 7)}}}}},
               {{"name", "Buy"}, {"components", {{{"type", "RectTransform"}, {"sizeDelta", {200, 80}}, {"anchoredPosition", {380, 0}}}, {{"type", "Image"}, {"color", "#3C7BD9"}}, {{"type", "Button"}}}}}}}});
    }
    std::string error;
    // Rows 90 high with a spacing of 4 add up to 100 * 90 + 99 * 4 = 9396 units, far more than the
    // screen height of 1920.
    ObjectTemplate::Instantiate({{"name", "List"},
                                 {"components", {{{"type", "RectTransform"}, {"stretch", true}}, {{"type", "VerticalLayoutGroup"}, {"spacing", 4}, {"childForceExpandHeight", false}}}},
                                 {"children", rows}},
                                &canvas->transform(), &error);
}

void BM_CanvasLayout(benchmark::State& state) {
    BuildScreen();
    // Nothing changes between iterations, so after the first one this times a repeated pass over a
    // tree that is already laid out.
    for (auto _ : state) UI::UISystem::UpdateLayout();
    World::Reset();
}
BENCHMARK(BM_CanvasLayout)->Unit(benchmark::kMicrosecond);

void BM_CanvasLayoutAndDrawList(benchmark::State& state) {
    BuildScreen();
    UI::DrawList list;
    for (auto _ : state) {
        UI::UISystem::BuildDrawList(list);
        benchmark::DoNotOptimize(list.vertices.data());
    }
    // Both counters are read after the loop and describe the last list built, not a sum over
    // iterations.
    state.counters["graphics"] = list.graphics;
    state.counters["batches"] = static_cast<double>(list.batches.size());
    World::Reset();
}
BENCHMARK(BM_CanvasLayoutAndDrawList)->Unit(benchmark::kMicrosecond);

} // namespace

/*
 * Sets up grid spawning and row sorting and reports where objects ended up. The spawn scene parses
 * its templates once, hands them to two components and leaves the filling to their Start, so its
 * constructor makes no grid cell itself. The sort scene makes its children first and lays them out
 * at once. Both summaries read local positions, which makes those numbers relative to the parent
 * object.
 */
#include <algorithm>
#include <limits>
#include <vector>

#include "authoring/SampleScenes.h"
#include "authoring/layout/Spawners.h"
#include "authoring/scenes/SceneBuilders.h"
#include "authoring/scenes/SceneKit.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/ObjectTemplate.h"
#include "platform/engine/scene/Transform.h"

namespace Kestrune {

namespace {

// A parse failure throws with the parser's message, so callers get a non-null template.
std::shared_ptr<const Engine::ObjectTemplate> Template(const nlohmann::json& description) {
    std::string error;
    auto parsed = Engine::ObjectTemplate::Parse(description, &error);
    if (!parsed) throw std::runtime_error("sample scene: " + error);
    return parsed;
}

// A 3 x 2 grid of one template from the origin, and a 5 x 4 grid of two templates round (10, 0, 0).
class SpawnScene final : public SampleScene {
public:
    SpawnScene() {
        SceneKit::Camera({5, 0, 0}, 30);
        SceneKit::Make(SceneKit::Ground({5, 0, 0}, 30));
        const auto cube = Template(SceneKit::Shape("Crate", "Cube", "#A07040", {0, 0.5f, 0}, {0.8f, 0.8f, 0.8f}));
        const auto ball = Template(SceneKit::Shape("Ball", "Sphere", "#40A0C0", {0, 0.5f, 0}, {0.8f, 0.8f, 0.8f}));
        manager_ = SceneKit::Make({{"name", "SpawnManager"}})->AddComponent<SpawnManager>();
        SpawnManager* manager = manager_;
        // The grid is filled in Start, so these have to be set before it runs; the default sizes
        // of 0 describe an empty grid.
        manager->spawnPrefab = cube;
        manager->gridWidth = 3;
        manager->gridHeight = 2;
        // At x = 10 its cells stay clear of the manager's, which cover x from 0 to 2.
        controller_ = SceneKit::Make({{"name", "SpawnController"}, {"position", {10, 0, 0}}});
        auto* spawner = controller_->AddComponent<SpawnController>();
        spawner->spawnPrefab = {cube, ball};
        spawner->gridWidth = 5;
        spawner->gridHeight = 4;
    }
    nlohmann::ordered_json Summary() const override {
        // The extremes start reversed so that the first child replaces all four; with no children
        // these starting values are what gets reported.
        float minX = std::numeric_limits<float>::max(), maxX = -minX, minZ = minX, maxZ = -minX;
        const Engine::Transform& cells = controller_->transform();
        for (int i = 0; i < cells.childCount(); ++i) {
            const Engine::Vector3 p = cells.GetChild(i)->localPosition();
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minZ = std::min(minZ, p.z), maxZ = std::max(maxZ, p.z);
        }
        return {{"managerObjects", manager_->spawned()},
                {"controllerObjects", cells.childCount()},
                {"controllerCells", {{"minX", minX}, {"maxX", maxX}, {"minZ", minZ}, {"maxZ", maxZ}}}};
    }

private:
    SpawnManager* manager_ = nullptr;
    Engine::GameObject* controller_ = nullptr;
};

// 25 children laid out in rows of 10.
class SortScene final : public SampleScene {
public:
    SortScene() {
        SceneKit::Camera({0, 0, 1}, 20);
        SceneKit::Make(SceneKit::Ground({0, 0, 0}, 20));
        parent_ = SceneKit::Make({{"name", "Sorted"}});
        for (int i = 0; i < 25; ++i)
            SceneKit::Make(SceneKit::Shape("Child" + std::to_string(i), "Cube", "#80C060", {0, 0.3f, 0}, {0.6f, 0.6f, 0.6f}),
                           &parent_->transform());
        auto* sort = parent_->AddComponent<Sort>();
        sort->dis = 1;
        sort->linecount = 10;
        // Sort overrides no Start, so the layout comes from this call, which has to follow the
        // creation of the children it arranges.
        sort->SortChild();
    }
    nlohmann::ordered_json Summary() const override {
        // With rows of 10, index 12 is the third place in the second row.
        const Engine::Vector3 p = parent_->transform().GetChild(12)->localPosition();
        return {{"children", parent_->transform().childCount()}, {"child12", {p.x, p.y, p.z}}};
    }

private:
    Engine::GameObject* parent_ = nullptr;
};

} // namespace

std::unique_ptr<SampleScene> BuildSpawnScene(bool) { return std::make_unique<SpawnScene>(); }
std::unique_ptr<SampleScene> BuildSortScene(bool) { return std::make_unique<SortScene>(); }

} // namespace Kestrune

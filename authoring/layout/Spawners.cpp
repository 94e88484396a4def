/*
 * Fills grids with objects made from templates and arranges existing children in rows. Both
 * spawners run once at Start and create objects through Place, which also sets their local
 * position and rotation; the sorter acts only when SortChild is called. All of them lay out on the
 * x and z axes.
 */
#include "authoring/layout/Spawners.h"

#include <algorithm>
#include <string>

#include "common/random/RandomUtil.h"
#include "platform/engine/Log.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/ObjectTemplate.h"
#include "platform/engine/scene/Transform.h"

namespace Kestrune {

namespace {

// A failed creation is logged and returns false, so the callers carry on with the next cell.
bool Place(const Engine::ObjectTemplate& prefab, Engine::Transform* parent, Engine::Vector3 at) {
    std::string error;
    Engine::GameObject* made = prefab.Create(parent, &error);
    if (!made) {
        Engine::Log::Error(error);
        return false;
    }
    made->transform().setLocalPosition(at);
    made->transform().setLocalRotation(Engine::Quaternion::identity());
    return true;
}

} // namespace

void SpawnManager::Start() {
    if (!spawnPrefab) return;
    for (int i = 0; i < gridWidth; ++i) {
        for (int j = 0; j < gridHeight; ++j) {
            if (Place(*spawnPrefab, nullptr, {static_cast<float>(i), 0.0f, static_cast<float>(j)})) ++spawned_;
        }
    }
}

void SpawnController::Start() {
    if (spawnPrefab.empty()) return;
    // Counts from minus half the width so the grid lies around the parent's origin: a width of 4
    // gives x from -2 to 1.
    for (int i = -(gridWidth / 2); i < gridWidth / 2; ++i) {
        for (int j = -(gridHeight / 2); j < gridHeight / 2; ++j) {
            const auto& prefab = spawnPrefab[static_cast<size_t>(RandomUtil::Random(0, static_cast<int>(spawnPrefab.size())))];
            // A null entry in the list leaves its cell empty.
            if (prefab) Place(*prefab, transform(), {static_cast<float>(i), 0.0f, static_cast<float>(j)});
        }
    }
}

void Sort::SortChild() {
    const int n = transform()->childCount();
    const int c = linecount;
    // Centres the columns for a positive linecount: 3 columns give an offset of -1 and x positions
    // of -1, 0 and 1 times dis. With fewer children than columns the child count is used, so 2
    // children sit at -0.5 and 0.5.
    const float offset = (1.0f - static_cast<float>(std::min(c, n))) * 0.5f;
    for (int i = 0; i < n; ++i) {
        // A linecount of 0 puts all children in one row, and -1 puts them in one column running
        // toward negative z. Otherwise rows wrap: with 3, child 4 lands in column 1 of row 1.
        const int column = c == 0 ? i : c == -1 ? 0 : i % c;
        const int row = c == 0 ? 0 : c == -1 ? -i : i / c;
        transform()->GetChild(i)->setLocalPosition(
            {(offset + static_cast<float>(column)) * static_cast<float>(dis), 0.0f, static_cast<float>(row * dis)});
    }
}

} // namespace Kestrune

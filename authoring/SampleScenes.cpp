/*
 * Keeps the table that ties each sample scene's name and description to the function that builds
 * it. Lookup and the name list both walk this table, so a new scene needs just one new row here.
 */
#include "authoring/SampleScenes.h"

#include "authoring/scenes/SceneBuilders.h"

namespace Kestrune {

std::span<const SampleSceneInfo> SampleScenes() {
    // Static because the returned span only refers to the array, as do the pointers
    // FindSampleScene hands out.
    static const SampleSceneInfo scenes[] = {
        {"rotate", "objects swinging between two orientations", &BuildRotateScene},
        {"spawn", "grids of objects spawned from templates", &BuildSpawnScene},
        {"sort", "children laid out in rows", &BuildSortScene},
        {"walkers", "enemies walking to random targets", &BuildWalkersScene},
        {"path", "an object moved along a curved path", &BuildPathScene},
        {"art", "a sprite enemy walking round its way points", &BuildArtScene},
        {"material", "sprites tinted through one shared property block", &BuildMaterialScene},
        {"decals", "decal shooters painting the walls", &BuildDecalsScene},
        {"gun-aim", "the hero's gun aim turned by presses", &BuildGunAimScene},
        {"store", "a shop list that centres and describes the pressed good", &BuildStoreScene},
    };
    return scenes;
}

// Compares the whole name, case included, and returns null for an unknown one.
const SampleSceneInfo* FindSampleScene(std::string_view name) {
    for (const SampleSceneInfo& scene : SampleScenes()) {
        if (scene.name == name) return &scene;
    }
    return nullptr;
}

std::string SampleSceneNames() {
    std::string names;
    for (const SampleSceneInfo& scene : SampleScenes()) names += (names.empty() ? "" : ", ") + std::string(scene.name);
    return names;
}

} // namespace Kestrune

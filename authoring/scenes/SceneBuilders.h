/*
 * Declares factories for the sample scenes, each handing ownership of the built scene to its
 * caller.
 */
#pragma once

#include <memory>

namespace Kestrune {

// Enough for declaring the factories; code that destroys a returned pointer needs the full
// SampleScene definition.
class SampleScene;

std::unique_ptr<SampleScene> BuildRotateScene(bool scripted);
std::unique_ptr<SampleScene> BuildSpawnScene(bool scripted);
std::unique_ptr<SampleScene> BuildSortScene(bool scripted);
std::unique_ptr<SampleScene> BuildWalkersScene(bool scripted);
std::unique_ptr<SampleScene> BuildPathScene(bool scripted);
std::unique_ptr<SampleScene> BuildArtScene(bool scripted);
std::unique_ptr<SampleScene> BuildMaterialScene(bool scripted);
std::unique_ptr<SampleScene> BuildDecalsScene(bool scripted);
std::unique_ptr<SampleScene> BuildGunAimScene(bool scripted);
std::unique_ptr<SampleScene> BuildStoreScene(bool scripted);

} // namespace Kestrune

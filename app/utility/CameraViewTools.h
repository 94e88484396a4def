#pragma once

#include <span>

#include "app/utility/ViewCamera.h"

// View and screen operations of the battle camera. The camera looks toward +Z and down onto the ground:
// the bottom screen edge shows the nearest ground (toward -Z), screen left is toward -X. Directions are the
// four unit axes back, forward, left and right; any other direction counts as none of them.
namespace Kestrune::AimTools {

// Whether `pos` shows on screen, the rectangle widened by `gap` pixels; true without a camera.
bool IsPosInCameraView(const IViewCamera* cam, Engine::Vector3 pos, float gap = 0.0f);
// The axis direction that leads from `pos` back into view; zero when it is in view or without a camera.
Engine::Vector3 GetOppositeDirOfViewEdge(const IViewCamera* cam, Engine::Vector3 pos, float gap = 0.0f);
// The z (back, forward) or x (left, right) of the visible ground's edge in direction `dir`; left and right
// give the X extent of the near edge. 0 for another direction or when the ground ray hits nothing.
float GetCameraViewEdgePos(const IViewCamera* cam, Engine::Vector3 dir);
// A random ground point inside the regions flagged in `randseed`: 0 the visible ground, 1 the arena bound
// (both: their overlap). With neither the point is the origin.
Engine::Vector3 GetRandSpawnPos(const IViewCamera* cam, std::span<const int> randseed);
// A random point on the border of a rectangle of the view's size centred on the hero, at the height of `pos`.
Engine::Vector3 GetRandPosOutCameraView(const IViewCamera* cam, Engine::Vector3 pos);
// The ground point on the screen edge in direction `dir` (widened by `gap`), level with `pos` on screen.
Engine::Vector3 GetMirrorPosInCameraView(const IViewCamera* cam, Engine::Vector3 pos, Engine::Vector3 dir,
                                         float gap = 0.0f);

} // namespace Kestrune::AimTools

namespace Kestrune::Tools {

// Whether a screen point lies outside the main camera's pixel rectangle; false without a main camera.
bool IsOutScreen(Engine::Vector3 screenPos);
// How far outside the screen a point lies, as a fraction of the screen size; 0 when it is not outside.
float GetOutScreenRatio(Engine::Vector3 screenPos);
// `origin` moved `pickDistance` in a random ground direction; `mask` takes no part.
Engine::Vector3 FindArriveablePlace(Engine::Vector3 origin, int mask, float pickDistance = 2.0f);

} // namespace Kestrune::Tools

#pragma once

namespace Kestrune {

class DirectorItem;

// Gives a ground warning its cone and line marks: terrain decals laid onto the battle's ground colliders, a
// translucent disc of the cone's radius and a strip of the line's width and length ahead of the warning.
void DressGroundWarning(DirectorItem& item);

} // namespace Kestrune

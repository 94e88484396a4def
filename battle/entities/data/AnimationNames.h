#pragma once

#include <string_view>

namespace Kestrune {

// Role animation states by id; the animator state of the same name plays them.
namespace AnimationInt {
inline constexpr int Idle = 0, Walk = 1, Skill1 = 2, Skill2 = 3, Skill3 = 4, Skill4 = 5, Skill5 = 6, Attack = 7,
                     Run = 8, Born = 9, Die = 10, Hit = 11, TurnLeft = 12, TurnRight = 13, Jump = 14, Fly = 15,
                     Arrive = 16, Walk_1 = 17, Walk_2 = 18, Walk_3 = 19, FallGround = 99;
} // namespace AnimationInt

namespace AnimationName {
// The animator state name of an id; empty for an id not in the table.
std::string_view FromId(int id);
// The id of a state name; -1 for a name not in the table.
int ToId(std::string_view name);
} // namespace AnimationName

} // namespace Kestrune

/*
 * Translates between role animation ids and animator state names by a linear search of one
 * constant table, so both directions agree and returned names stay valid for the whole run.
 */
#include "battle/entities/data/AnimationNames.h"

#include <array>
#include <utility>

namespace Kestrune::AnimationName {

namespace {

// Ids go from 0 to 19 and then jump to 99, so a position is not an id.
constexpr std::array<std::pair<int, std::string_view>, 21> kNames{{
    {0, "Idle"},   {1, "Walk"},     {2, "Skill1"},    {3, "Skill2"}, {4, "Skill3"},  {5, "Skill4"},
    {6, "Skill5"}, {7, "Attack"},   {8, "Run"},       {9, "Born"},   {10, "Die"},    {11, "Hit"},
    {12, "TurnLeft"}, {13, "TurnRight"}, {14, "Jump"}, {15, "Fly"},  {16, "Arrive"}, {17, "Walk_1"},
    {18, "Walk_2"}, {19, "Walk_3"}, {99, "FallGround"},
}};

} // namespace

std::string_view FromId(int id) {
    for (const auto& [key, name] : kNames)
        if (key == id) return name;
    return {};
}

int ToId(std::string_view name) {
    for (const auto& [key, text] : kNames)
        if (text == name) return key;
    return -1;
}

} // namespace Kestrune::AnimationName

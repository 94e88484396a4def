#pragma once

#include <string_view>

namespace Engine {
class Animator;
}

namespace Kestrune {

// The length in seconds of the first controller clip named exactly `name`; 0 when none is.
float GetClipLength(const Engine::Animator* animator, std::string_view name);

} // namespace Kestrune

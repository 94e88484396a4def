#pragma once

#include <string_view>

namespace Engine {
class Animator;
}

namespace Framework::Utility {

// The length in seconds of the first clip of the animator's controller named exactly `name`; 0 when none is
// (or without an animator or controller).
float GetAnimatorLength(const Engine::Animator* animator, std::string_view name);

} // namespace Framework::Utility

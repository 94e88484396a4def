#pragma once

#include <string_view>

#include "app/utility/UINodes.h"
#include "platform/engine/animation/Animator.h"

namespace Kestrune::Screens {

using UINodes::Node;
using UINodes::NodeComponent;
using UINodes::SetActive;
using UINodes::SetText;

// Plays a state of the node's animator when the node has one.
inline void PlayState(Engine::GameObject* node, std::string_view state) {
    if (auto* animator = node ? node->GetComponent<Engine::Animator>() : nullptr) animator->Play(state);
}

} // namespace Kestrune::Screens

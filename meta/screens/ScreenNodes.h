#pragma once

#include "app/utility/UINodes.h"

namespace Kestrune::Screens {

using UINodes::Node;
using UINodes::NodeComponent;
using UINodes::SetActive;
using UINodes::SetText;

} // namespace Kestrune::Screens

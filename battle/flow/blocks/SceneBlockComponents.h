#pragma once

#include <vector>

#include "battle/flow/blocks/SceneShapeInfo.h"
#include "platform/engine/scene/Component.h"

namespace Kestrune {

// On every map block: the block's id.
class SceneBlockObj final : public Engine::Component {
public:
    int blockId = 1;
    bool IsRecycled = false;

    void ApplyProperties(const nlohmann::json& properties) override;
};

// On a shape node below a block's "Shapes" child; the node's children are the spawn points.
class SceneShapeObj final : public Engine::Component {
public:
    int Id = 0;
    bool FreshInitBySelf = false;
    std::vector<SceneItemFreshTimePhase> ItemFreshTimePhase;

    void ApplyProperties(const nlohmann::json& properties) override;
};

} // namespace Kestrune

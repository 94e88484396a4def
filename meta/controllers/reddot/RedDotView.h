#pragma once

#include <functional>
#include <vector>

#include "meta/controllers/reddot/RedDotType.h"
#include "platform/engine/scene/Component.h"

namespace Kestrune {

// A dot with drawing logic of its own.
class IRedDotView {
public:
    virtual ~IRedDotView() = default;
    virtual void Refresh() = 0;
};

// Puts the badge of one node on its screen object. Without logic the node shows and hides the object; with
// logic the node asks the view to redraw and the view runs its listeners.
class RedDotView final : public Engine::Component, public IRedDotView {
public:
    RedDotType type = RedDotType::Email;
    bool hasLogic = false;

    // The listeners run by Refresh.
    std::vector<std::function<void()>>& onClick() { return m_OnRefresh; }

    void Refresh() override;
    void ApplyProperties(const nlohmann::json& properties) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    std::vector<std::function<void()>> m_OnRefresh;
};

} // namespace Kestrune

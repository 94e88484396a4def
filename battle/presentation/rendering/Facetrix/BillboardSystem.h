#pragma once

#include <cstdint>
#include <typeinfo>
#include <vector>

#include "platform/engine/jobs/JobHandle.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ObjectRef.h"

namespace Kestrune::Facetrix {

class Billboarder;

// A batch system that the DotsSystemManager ticks once a frame.
class DotsSystem {
public:
    virtual ~DotsSystem() = default;
    virtual void OnUpdate() {}
    Engine::JobHandle jobHandle; // the system's last job
};

// Orients every billboard handed to it during the frame toward the main camera with one parallel job (batches
// of 64), then forgets them: billboards are added again for each frame they are to be turned.
class BillboardSystem final : public DotsSystem {
public:
    static BillboardSystem& Instance();
    void AddItem(Billboarder* item);
    void OnUpdate() override;
    size_t itemCount() const { return items_.size(); }
    // 0 face the camera's direction, 1 the same about the vertical only, 2 along the camera-to-sprite line, 3 the
    // same about the vertical only.
    static uint8_t ModeOf(const Billboarder& item);

private:
    struct Item {
        Engine::ObjectRef object; // a billboard destroyed within the frame is skipped
        Billboarder* billboard = nullptr;
    };
    std::vector<Item> items_;
};

// Ticks its registered batch systems in order each frame; it registers the billboard system when it starts.
class DotsSystemManager final : public Engine::Component {
public:
    static DotsSystemManager* Instance();
    // The first registered system of exactly that type, or null.
    DotsSystem* GetSystem(const std::type_info& type) const;
    const std::vector<DotsSystem*>& systemList() const { return systemList_; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::vector<DotsSystem*> systemList_;
};

} // namespace Kestrune::Facetrix

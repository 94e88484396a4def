#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "meta/controllers/reddot/RedDotItem.h"

namespace Framework {
class ResourceComponent;
}

namespace Kestrune {

// The badge nodes by type, created on demand. The links between them come from the authored tree asset;
// the tests come from the controllers.
class RedDotManger {
public:
    static constexpr const char* dataPath = "Assets/Res/SAConfig/RedDotScript.asset";

    RedDotManger() = default;
    RedDotManger(const RedDotManger&) = delete;
    RedDotManger& operator=(const RedDotManger&) = delete;

    // The registry of the running game (the dots on screen find their nodes through it); null outside a run.
    static RedDotManger* Current() { return current_; }
    static void SetCurrent(RedDotManger* manager) { current_ = manager; }

    // Loads the tree asset asynchronously and links its records in order; a failure is logged and the nodes
    // stay unlinked.
    void InitRedDot(Framework::ResourceComponent& resources);
    // Applies the records of a tree asset's JSON text; false with the reason when the text is not a tree
    // (nothing is applied then).
    bool ApplyTree(std::string_view jsonText, std::string& error);

    RedDotItem& GetOrNew(RedDotType type, const std::vector<RedDotType>* childTypes = nullptr);
    // The node of `type`, or null when none was made.
    RedDotItem* Find(RedDotType type) const;
    void AddRedDotItem(RedDotType type, std::unique_ptr<RedDotItem> item);
    void RemoveRedType(RedDotType type);
    bool RefreshRed(RedDotType) { return false; }
    // Refreshes the node of `type` (creating it), returning its badge.
    bool Refresh(RedDotType type) { return GetOrNew(type).Refresh(); }

    // The nodes that no other node stands for, with their last badge values, in type order.
    std::vector<std::pair<RedDotType, bool>> RootStates() const;

private:
    inline static RedDotManger* current_ = nullptr;
    std::map<RedDotType, RedDotItem*> redDotItems_;
    // Every node ever made stays alive with the registry, so links held by other nodes never dangle.
    std::vector<std::unique_ptr<RedDotItem>> nodes_;
};

} // namespace Kestrune

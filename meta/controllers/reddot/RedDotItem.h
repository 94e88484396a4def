#pragma once

#include <functional>
#include <map>
#include <vector>

#include "meta/controllers/reddot/RedDotType.h"

namespace Engine {
class GameObject;
}

namespace Kestrune {

class IRedDotView;
class RedDotManger;

// One badge node: its own test, its gate, and links to the nodes it stands for and the nodes that stand for it.
class RedDotItem {
public:
    using ShowFunc = std::function<bool()>;  // something to collect here
    using CheckFunc = std::function<bool()>; // false darkens the node whatever it or its children hold

    RedDotItem(RedDotManger& manager, RedDotType type, const std::vector<RedDotType>* childTypes, ShowFunc showFunc,
               CheckFunc checkFunc);
    RedDotItem(const RedDotItem&) = delete;
    RedDotItem& operator=(const RedDotItem&) = delete;

    RedDotType RedType() const { return redType_; }
    const std::map<RedDotType, RedDotItem*>& ChildItems() const { return childItems_; }
    const std::map<RedDotType, RedDotItem*>& ParentItems() const { return parentItems_; }
    const std::map<Engine::GameObject*, IRedDotView*>& ViewItem() const { return viewItem_; }
    bool showValue() const { return showValue_; }
    bool checkValue() const { return checkValue_; }

    // Links the listed nodes as children, creating missing ones.
    void AddChildrenType(const std::vector<RedDotType>& types);
    void AddChildItem(RedDotItem& item);
    // Drops the child links; the children keep their parent link.
    void RemoveChildrenType(const std::vector<RedDotType>& types);
    void RemoveChildItem(const RedDotItem& item);
    // Replaces both tests (an empty one clears it).
    void Register(ShowFunc showFunc, CheckFunc checkFunc);
    // A dot on screen: with a view it is asked to redraw, without one its object is shown or hidden.
    void AddItemView(Engine::GameObject* redGo, IRedDotView* redDotView);
    void RemoveItemView(Engine::GameObject* redGo);
    // Recomputes the node; where the refresh started (no parent) it redraws its dots and climbs to its parents.
    bool Refresh(RedDotItem* parent = nullptr, RedDotItem* child = nullptr);
    // Unlinks the node from its parents and children and takes it out of the registry.
    void Dispose();

private:
    RedDotManger& manager_;
    RedDotType redType_;
    std::map<RedDotType, RedDotItem*> childItems_;
    std::map<RedDotType, RedDotItem*> parentItems_;
    std::map<Engine::GameObject*, IRedDotView*> viewItem_;
    ShowFunc showFunc_;
    CheckFunc checkFunc_;
    bool showValue_ = false;
    bool checkValue_ = false;
    bool isRunning_ = false;
};

} // namespace Kestrune

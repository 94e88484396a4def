/*
 * Keeps a badge's value in step across a graph of nodes. A refresh runs down through the children
 * to find a lit one, then from its starting node up through the parents, redrawing dots on the
 * way. Links are held on both sides, parent and child, and nodes refer to each other by plain
 * pointers that they do not own.
 */
#include "meta/controllers/reddot/RedDotItem.h"

#include "meta/controllers/reddot/RedDotManger.h"
#include "meta/controllers/reddot/RedDotView.h"
#include "platform/engine/scene/GameObject.h"

namespace Kestrune {

RedDotItem::RedDotItem(RedDotManger& manager, RedDotType type, const std::vector<RedDotType>* childTypes,
                       ShowFunc showFunc, CheckFunc checkFunc)
    : manager_(manager), redType_(type), showFunc_(std::move(showFunc)), checkFunc_(std::move(checkFunc)) {
    if (childTypes) AddChildrenType(*childTypes);
}

void RedDotItem::AddChildrenType(const std::vector<RedDotType>& types) {
    for (RedDotType type : types) AddChildItem(manager_.GetOrNew(type));
}

// Linking the same pair again changes nothing, since try_emplace keeps the entry already there.
void RedDotItem::AddChildItem(RedDotItem& item) {
    childItems_.try_emplace(item.redType_, &item);
    item.parentItems_.try_emplace(redType_, this);
}

void RedDotItem::RemoveChildrenType(const std::vector<RedDotType>& types) {
    for (RedDotType type : types) childItems_.erase(type);
}

void RedDotItem::RemoveChildItem(const RedDotItem& item) { childItems_.erase(item.redType_); }

void RedDotItem::Register(ShowFunc showFunc, CheckFunc checkFunc) {
    showFunc_ = std::move(showFunc);
    checkFunc_ = std::move(checkFunc);
}

void RedDotItem::AddItemView(Engine::GameObject* redGo, IRedDotView* redDotView) { viewItem_[redGo] = redDotView; }

void RedDotItem::RemoveItemView(Engine::GameObject* redGo) { viewItem_.erase(redGo); }

bool RedDotItem::Refresh(RedDotItem* parent, RedDotItem* child) {
    // A node met again while it is being refreshed answers with its last value (and is released).
    if (isRunning_) {
        isRunning_ = false;
        return showValue_;
    }
    isRunning_ = true;
    // A node without a gate counts as open.
    checkValue_ = checkFunc_ ? checkFunc_() : true;
    if (!checkValue_) {
        showValue_ = false;
    } else {
        if (showFunc_) {
            showValue_ = showFunc_();
        } else {
            // When the call climbs from a child, that child has just been computed, so its value
            // is taken as it is and the loop below skips it. If child A turned dark, its sibling B
            // is asked next and can still light this node.
            showValue_ = child ? child->showValue_ : false;
        }
        if (!showValue_) {
            for (auto& [type, item] : childItems_) {
                if (item == child) continue;
                // Passing itself as parent makes the child only recompute, without redrawing its
                // dots or climbing back here.
                if (item->Refresh(this, nullptr)) {
                    showValue_ = true;
                    // One lit child is enough; those after it are not asked and keep their last
                    // values.
                    break;
                }
            }
        }
    }
    if (!parent) {
        for (auto& [object, view] : viewItem_) {
            if (view) {
                view->Refresh();
            } else if (object) {
                object->SetActive(showValue_);
            }
        }
        // Each parent gets a null parent argument, so it redraws its own dots and climbs on in
        // turn.
        for (auto& [type, item] : parentItems_) item->Refresh(nullptr, this);
    }
    isRunning_ = false;
    return showValue_;
}

void RedDotItem::Dispose() {
    for (auto& [type, item] : childItems_) item->parentItems_.erase(redType_);
    for (auto& [type, item] : parentItems_) item->childItems_.erase(redType_);
    childItems_.clear();
    parentItems_.clear();
    viewItem_.clear();
    showFunc_ = nullptr;
    // This drops only the lookup entry; the registry's node list still owns the object, so it
    // outlives the call.
    manager_.RemoveRedType(redType_);
}

} // namespace Kestrune

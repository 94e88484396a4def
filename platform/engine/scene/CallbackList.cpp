#include "platform/engine/scene/CallbackList.h"

#include <algorithm>
#include <iterator>

namespace Engine {

void CallbackList::Join(Component* component) {
    if ((component->listed_ & bit_) || (component->inherited_ & inheritedMask_)) return;
    component->listed_ |= bit_;
    if (walking_ && component->sequence_ > cursor_)
        InsertDue(component);
    else
        joining_.push_back(component);
}

void CallbackList::InsertDue(Component* component) {
    due_.insert(std::upper_bound(due_.begin(), due_.end(), component, Earlier), component);
}

void CallbackList::MergeJoining() {
    if (joining_.empty()) return;
    std::sort(joining_.begin(), joining_.end(), Earlier);
    next_.clear();
    next_.reserve(items_.size() + joining_.size());
    std::merge(items_.begin(), items_.end(), joining_.begin(), joining_.end(), std::back_inserter(next_), Earlier);
    items_.swap(next_);
    joining_.clear();
}

void CallbackList::Purge() {
    auto destroyed = [](const Component* c) { return c->destroyed_; };
    std::erase_if(items_, destroyed);
    std::erase_if(joining_, destroyed);
}

} // namespace Engine

/*
 * Takes in the components that join a list at arbitrary moments and keeps its members in creation
 * order, sorting the newcomers alone and merging them into the already ordered rest.
 */
#include "platform/engine/scene/CallbackList.h"

#include <algorithm>
#include <iterator>

namespace Engine {

void CallbackList::Add(Component* component) {
    component->listed_ |= bit_;
    const Member member{component->sequence_, component};
    // With the cursor at 5 during a walk, a joiner numbered 8 goes to due_ and is still reached,
    // while number 3 waits in joining_.
    if (walking_ && member.sequence > cursor_)
        InsertDue(member);
    else
        joining_.push_back(member);
}

void CallbackList::InsertDue(Member member) {
    due_.insert(std::upper_bound(due_.begin(), due_.end(), member, Earlier), member);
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
    auto destroyed = [](const Member& m) { return m.component->destroyed_; };
    std::erase_if(items_, destroyed);
    std::erase_if(joining_, destroyed);
}

} // namespace Engine

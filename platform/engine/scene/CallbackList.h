#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Prefetch.h"
#include "platform/engine/scene/Component.h"

namespace Engine {

// The components that receive one per-frame callback, walked in creation order. A component joins when it may
// need the callback and is dropped by the walk once it does not (disabled, inactive, destroyed, or inheriting
// the default, or paused), so objects that are switched off cost nothing per frame.
class CallbackList {
public:
    // `bit` marks membership on the component; `inheritedMask` says which default makes joining pointless.
    CallbackList(uint8_t bit, uint8_t inheritedMask) : bit_(bit), inheritedMask_(inheritedMask) {}

    void Join(Component* component) {
        if (!(component->listed_ & bit_) && !(component->Skipped() & inheritedMask_)) Add(component);
    }
    // Calls `call` on each member for which `live` holds. A component that joins during the walk with a later
    // creation order is reached in this walk, one with an earlier order in the next.
    template <typename Live, typename Call>
    void Walk(Live live, Call call);
    // Drops destroyed components before they are freed.
    void Purge();
    size_t size() const { return items_.size() + joining_.size(); }

private:
    // A member with its creation order, so that lists are ordered and merged without reading the components.
    struct Member {
        uint64_t sequence;
        Component* component;
    };
    // A closure rather than a function, so that the sorts and merges inline the comparison.
    static constexpr auto Earlier = [](const Member& a, const Member& b) { return a.sequence < b.sequence; };
    // Members are fetched this far ahead of the walk, with the start of their object that a callback reads.
    static constexpr size_t kPrefetchAhead = 6;
    static constexpr size_t kPrefetchBytes = 256;
    static void Prefetch(const Component* component) { PrefetchBytes(component, kPrefetchBytes); }
    void Add(Component* component);
    void MergeJoining();
    void InsertDue(Member member);

    uint8_t bit_;
    uint8_t inheritedMask_;
    bool walking_ = false;
    uint64_t cursor_ = 0;
    std::vector<Member> items_;   // by creation order
    std::vector<Member> next_;    // the walk's survivors
    std::vector<Member> joining_; // joined outside a walk, or behind its cursor
    std::vector<Member> due_;     // joined ahead of the walk's cursor, by creation order
};

template <typename Live, typename Call>
void CallbackList::Walk(Live live, Call call) {
    // Drops a member without calling it; it joins again when it may need the callback.
    auto leaves = [&](Component* c) {
        if (live(c) && !(c->Skipped() & inheritedMask_)) return false;
        c->listed_ &= static_cast<uint8_t>(~bit_);
        return true;
    };
    // Joiners switched off again since they joined leave before the sort, as the walk would drop them: one that
    // is switched on again during the walk joins it again at its place.
    std::erase_if(joining_, [&](const Member& m) { return leaves(m.component); });
    MergeJoining();
    walking_ = true;
    next_.clear();
    size_t i = 0;
    size_t d = 0;
    while (i < items_.size() || d < due_.size()) {
        if (i + kPrefetchAhead < items_.size()) Prefetch(items_[i + kPrefetchAhead].component);
        bool fromDue = d < due_.size() && (i >= items_.size() || Earlier(due_[d], items_[i]));
        const Member member = fromDue ? due_[d++] : items_[i++];
        Component* c = member.component;
        cursor_ = member.sequence;
        if (leaves(c)) continue;
        next_.push_back(member);
        call(c);
        // The default ran (it is not overridden), or it paused or switched itself off.
        if (leaves(c)) next_.pop_back();
    }
    items_.swap(next_);
    due_.clear();
    walking_ = false;
}

} // namespace Engine

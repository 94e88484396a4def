/*
 * Delivers events to the handlers registered for their exact class and tracks registrations from
 * two sides. The receiver map owns one group per event class; the owner map lists the groups each
 * owner is in, so that all its registrations can be dropped without searching every class. Reg and
 * the two unregister calls must keep both sides in step. There is no locking around this shared
 * state.
 */
#include "sdk/core/dispatch/EventDispatch.h"

#include <algorithm>
#include <stdexcept>

#include "sdk/core/log/PlovyLog.h"

namespace Plovy::Tool {

const EventObject* EventGroup::Find(const void* owner) const {
    auto it = std::find_if(Delgates.begin(), Delgates.end(), [&](const EventObject& e) { return e.Target == owner; });
    return it == Delgates.end() ? nullptr : &*it;
}

void EventGroup::Remove(const void* owner) {
    std::erase_if(Delgates, [&](const EventObject& e) { return e.Target == owner; });
}

EventDispatch& EventDispatch::Eventdp() {
    // Never deleted, so objects destroyed late during exit can still unregister.
    static EventDispatch* sEventdp = new EventDispatch(); // created once under the static-init lock
    return *sEventdp;
}

void EventDispatch::Reg(const void* owner, std::type_index eventClass, TypedEventHandler handler) {
    if (!handler || owner == nullptr) return;
    EventDispatch& dispatch = Eventdp();
    std::unique_ptr<EventGroup>& group = dispatch.mReceiver[eventClass];
    if (!group) group = std::make_unique<EventGroup>(eventClass);
    // An owner has one handler per class: registering again keeps the first handler and ignores
    // the new one.
    if (group->Find(owner) == nullptr) group->Delgates.push_back(EventObject{owner, handler});
    ObjectGroupList& list = dispatch.objParentlists[owner];
    list.target = owner;
    // The raw pointer stays valid because groups are never erased from the receiver map, even when
    // their last registration goes.
    list.groups.emplace(eventClass, group.get());
}

void EventDispatch::UnReg(const void* owner, std::type_index eventClass) {
    if (owner == nullptr) return;
    EventDispatch& dispatch = Eventdp();
    auto list = dispatch.objParentlists.find(owner);
    if (list == dispatch.objParentlists.end()) return;
    if (auto group = list->second.groups.find(eventClass); group != list->second.groups.end()) {
        group->second->Remove(owner);
        list->second.groups.erase(group);
    }
    // An owner without groups is dropped at once, since HasOwner only checks for the entry.
    if (list->second.groups.empty()) dispatch.objParentlists.erase(list);
}

void EventDispatch::UnRegAllEvent(const void* owner) {
    if (owner == nullptr) return;
    EventDispatch& dispatch = Eventdp();
    auto list = dispatch.objParentlists.find(owner);
    if (list == dispatch.objParentlists.end()) return;
    for (auto& [eventClass, group] : list->second.groups) group->Remove(owner);
    dispatch.objParentlists.erase(list);
}

bool EventDispatch::HasOwner(const void* owner) {
    return Eventdp().objParentlists.contains(owner);
}

void EventDispatch::Send(std::type_index eventClass, const void* event) {
    EventDispatch& dispatch = Eventdp();
    try {
        auto found = dispatch.mReceiver.find(eventClass);
        if (found == dispatch.mReceiver.end()) return;
        EventGroup& group = *found->second;
        // Handlers may register or unregister while the event is sent, which can move the vector's
        // elements, so the loop walks a copy of the owners. Registered as A, B, C, they are called
        // C, B, A; an owner added during the send is not called for this event.
        std::vector<const void*> owners;
        owners.reserve(group.Delgates.size());
        for (const EventObject& registration : group.Delgates) owners.push_back(registration.Target);
        for (auto owner = owners.rbegin(); owner != owners.rend(); ++owner) {
            const EventObject* registration = group.Find(*owner);
            // Ends the whole send: if C's handler removes A, B still runs, then the outer catch
            // logs this error and owners before A are not reached.
            if (registration == nullptr) throw std::out_of_range("an owner's registration was removed during the send");
            if (!registration->EventDelgate.IsBound()) {
                UnReg(*owner, eventClass);
                continue;
            }
            // Copied because the handler may unregister its own owner, which would leave
            // `registration` dangling during the call.
            const TypedEventHandler handler = registration->EventDelgate;
            try {
                handler(event);
            } catch (...) {
                // An exception from one handler is logged here and the remaining owners still get
                // the event.
                PlovyLog::LogError(DescribeCurrentException());
            }
        }
    } catch (...) {
        PlovyLog::LogError("Event", "EventDispatch: " + CurrentExceptionMessage());
    }
}

} // namespace Plovy::Tool

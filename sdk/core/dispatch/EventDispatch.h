#pragma once

#include <map>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace Plovy::Tool {

// A handler of one event class, bound to an object: `void T::Method(const M& event)`.
class TypedEventHandler {
public:
    using Invoker = void (*)(void* target, const void* event);

    TypedEventHandler() = default;

    template <typename M, auto Method, typename T>
    static TypedEventHandler Bind(T* target) {
        return TypedEventHandler(static_cast<void*>(target), &MemberThunk<M, T, Method>);
    }
    // A free function `void Function(const M& event)`, bound to no object.
    template <typename M, auto Function>
    static TypedEventHandler BindStatic() {
        return TypedEventHandler(nullptr, &FunctionThunk<M, Function>);
    }

    explicit operator bool() const { return invoker_ != nullptr; }
    bool IsBound() const { return target_ != nullptr; }
    // `event` points at an object of the class the handler was bound for.
    void operator()(const void* event) const { invoker_(target_, event); }

private:
    TypedEventHandler(void* target, Invoker invoker) : target_(target), invoker_(invoker) {}

    template <typename M, typename T, auto Method>
    static void MemberThunk(void* target, const void* event) {
        (static_cast<T*>(target)->*Method)(*static_cast<const M*>(event));
    }
    template <typename M, auto Function>
    static void FunctionThunk(void*, const void* event) {
        Function(*static_cast<const M*>(event));
    }

    void* target_ = nullptr;
    Invoker invoker_ = nullptr;
};

// One registration: the owner and its handler.
struct EventObject {
    const void* Target = nullptr;
    TypedEventHandler EventDelgate;
};

// The registrations of one event class, one per owner, in registration order.
struct EventGroup {
    explicit EventGroup(std::type_index key) : Key(key) {}
    const EventObject* Find(const void* owner) const;
    void Remove(const void* owner);

    std::type_index Key;
    std::vector<EventObject> Delgates;
};

// The classes one owner is registered for.
struct ObjectGroupList {
    const void* target = nullptr;
    std::map<std::type_index, EventGroup*> groups;
};

// The dispatcher keyed by the event's class: handlers registered for that exact class receive it, the last
// registered first. Registrations and sends belong to the main thread.
class EventDispatch {
public:
    static EventDispatch& Eventdp();

    static void Reg(const void* owner, std::type_index eventClass, TypedEventHandler handler);
    static void UnReg(const void* owner, std::type_index eventClass);
    static void UnRegAllEvent(const void* owner);
    // `event` points at an object of `eventClass`.
    static void Send(std::type_index eventClass, const void* event);
    // Whether the owner has any registration left.
    static bool HasOwner(const void* owner);

private:
    EventDispatch() = default;

    std::map<std::type_index, std::unique_ptr<EventGroup>> mReceiver;
    std::map<const void*, ObjectGroupList> objParentlists;
};

// The entry points, each given the object on whose behalf it is called.
class EventStaticClass {
public:
    static void RegEvent(const void* owner, std::type_index eventClass, TypedEventHandler handler) {
        EventDispatch::Reg(owner, eventClass, handler);
    }
    template <typename M>
    static void RegEvent(const void* owner, TypedEventHandler handler) {
        EventDispatch::Reg(owner, typeid(M), handler);
    }
    static void UnRegEvent(const void* owner, std::type_index eventClass) { EventDispatch::UnReg(owner, eventClass); }
    template <typename M>
    static void UnRegEvent(const void* owner) {
        EventDispatch::UnReg(owner, typeid(M));
    }
    static void UnRegAllEvent(const void* owner) { EventDispatch::UnRegAllEvent(owner); }

    // To the handlers of the event's own (most derived) class; nothing for an absent event.
    template <typename E>
    static void SendEvent(const void* /*caller*/, const E* event) {
        if (event == nullptr) return;
        if constexpr (std::is_polymorphic_v<E>) {
            EventDispatch::Send(typeid(*event), dynamic_cast<const void*>(event));
        } else {
            EventDispatch::Send(typeid(E), event);
        }
    }
    // To the handlers of class M.
    template <typename M>
    static void Send(const void* /*caller*/, const M* event) {
        if (event != nullptr) EventDispatch::Send(typeid(M), event);
    }
};

} // namespace Plovy::Tool

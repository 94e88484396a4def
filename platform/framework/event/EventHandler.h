#pragma once

namespace Framework {

class GameEventArgs;

// A comparable delegate: the same operation on the same object makes an equal handler, so a handler built
// anew from the object and the operation finds the earlier subscription.
class EventHandler {
public:
    using Invoker = void (*)(void* target, const void* sender, GameEventArgs& e);

    EventHandler() = default;

    // Handler of a member function `void T::Method(const void* sender, GameEventArgs& e)`.
    template <auto Method, typename T>
    static EventHandler Bind(T* target) {
        return EventHandler(target, &MemberThunk<T, Method>);
    }
    // Handler of a free function with the same signature.
    template <void (*Function)(const void*, GameEventArgs&)>
    static EventHandler Bind() {
        return EventHandler(nullptr, &FunctionThunk<Function>);
    }

    explicit operator bool() const { return invoker_ != nullptr; }
    void operator()(const void* sender, GameEventArgs& e) const { invoker_(target_, sender, e); }
    bool operator==(const EventHandler& other) const = default;
    void* target() const { return target_; }

private:
    EventHandler(void* target, Invoker invoker) : target_(target), invoker_(invoker) {}

    template <typename T, auto Method>
    static void MemberThunk(void* target, const void* sender, GameEventArgs& e) {
        (static_cast<T*>(target)->*Method)(sender, e);
    }
    template <void (*Function)(const void*, GameEventArgs&)>
    static void FunctionThunk(void*, const void* sender, GameEventArgs& e) {
        Function(sender, e);
    }

    void* target_ = nullptr;
    Invoker invoker_ = nullptr;
};

} // namespace Framework

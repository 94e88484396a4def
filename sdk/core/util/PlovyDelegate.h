#pragma once

namespace Plovy {

// A comparable handler: the same operation bound to the same object makes an equal delegate, so a delegate
// built anew from the object and the operation finds an earlier registration.
template <typename... Args>
class PlovyDelegate {
public:
    using Invoker = void (*)(void* target, Args... args);

    PlovyDelegate() = default;

    // A member operation `void T::Method(Args...)` bound to `target`.
    template <auto Method, typename T>
    static PlovyDelegate Bind(T* target) {
        return PlovyDelegate(static_cast<void*>(target), &MemberThunk<T, Method>);
    }
    // A free function, bound to no object.
    template <auto Function>
    static PlovyDelegate BindStatic() {
        return PlovyDelegate(nullptr, &FunctionThunk<Function>);
    }

    explicit operator bool() const { return invoker_ != nullptr; }
    // Whether the delegate is bound to an object (free functions are not).
    bool IsBound() const { return target_ != nullptr; }
    void* Target() const { return target_; }
    void operator()(Args... args) const { invoker_(target_, args...); }
    bool operator==(const PlovyDelegate& other) const = default;

private:
    PlovyDelegate(void* target, Invoker invoker) : target_(target), invoker_(invoker) {}

    template <typename T, auto Method>
    static void MemberThunk(void* target, Args... args) {
        (static_cast<T*>(target)->*Method)(args...);
    }
    template <auto Function>
    static void FunctionThunk(void*, Args... args) {
        Function(args...);
    }

    void* target_ = nullptr;
    Invoker invoker_ = nullptr;
};

} // namespace Plovy

#pragma once

#include <string>
#include <string_view>
#include <typeindex>

#include "platform/framework/fsm/VariableStore.h"

namespace Framework {

class FsmComponent;

// The part of a state machine that does not depend on its owner type: name, state time and the data store.
class FsmBase {
public:
    virtual ~FsmBase() = default;
    FsmBase(const FsmBase&) = delete;
    FsmBase& operator=(const FsmBase&) = delete;

    const std::string& Name() const { return name_; }
    std::type_index OwnerType() const { return ownerType_; }
    virtual bool IsRunning() const = 0;
    bool IsDestroyed() const { return destroyed_; }
    // Game seconds spent in the current state.
    float CurrentStateTime() const { return currentStateTime_; }

    // Data store. Names must not be empty (GameFrameworkException); a variable set here is owned by the store
    // (a refused one stays the caller's).
    bool HasData(std::string_view name) const;
    Variable* GetData(std::string_view name) const;
    template <typename TVariable>
    TVariable* GetData(std::string_view name) const {
        return dynamic_cast<TVariable*>(GetData(name));
    }
    void SetData(std::string_view name, Variable* data);
    template <typename TVariable>
    void SetData(std::string_view name, typename TVariable::ValueType value) {
        CheckName(name);
        SetData(name, TVariable::Create(std::move(value)));
    }
    bool RemoveData(std::string_view name);

protected:
    FsmBase(std::string name, std::type_index ownerType) : name_(std::move(name)), ownerType_(ownerType) {}

    static void CheckName(std::string_view name);
    virtual void Update(float elapseSeconds, float realElapseSeconds) = 0;
    // Leaves the current state (as a shutdown), destroys every state and clears the data.
    virtual void Shutdown() = 0;

    std::string name_;
    std::type_index ownerType_;
    VariableStore data_;
    float currentStateTime_ = 0.0f;
    bool destroyed_ = false;

private:
    friend class FsmComponent;
};

} // namespace Framework

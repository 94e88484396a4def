#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/framework/core/FrameworkModule.h"
#include "platform/framework/fsm/Fsm.h"

namespace Framework {

// Creates, finds, updates and destroys state machines. A machine is known by its owner type and its name.
class FsmComponent final : public FrameworkModule {
public:
    static constexpr int kPriority = 60;
    int Priority() const override { return kPriority; }

    // Refuses a second machine of the same owner type and name; see Fsm for the checks on the states.
    template <typename T>
    Fsm<T>* CreateFsm(std::string name, T& owner, std::vector<std::unique_ptr<FsmState<T>>> states) {
        if (Find(typeid(T), name))
            throw GameFrameworkException("Already exist FSM '" + TypeName(typeid(T)) + "." + name + "'.");
        auto fsm = std::make_unique<Fsm<T>>(std::move(name), owner, std::move(states));
        Fsm<T>* raw = fsm.get();
        fsms_.push_back(std::move(fsm));
        return raw;
    }
    template <typename T>
    Fsm<T>* GetFsm(std::string_view name = {}) const {
        return static_cast<Fsm<T>*>(Find(typeid(T), name));
    }
    template <typename T>
    bool HasFsm(std::string_view name = {}) const {
        return Find(typeid(T), name) != nullptr;
    }
    // Shuts the machine down (OnLeave as a shutdown, OnDestroy of every state) and forgets it.
    bool DestroyFsm(FsmBase* fsm);
    template <typename T>
    bool DestroyFsm(std::string_view name = {}) {
        return DestroyFsm(Find(typeid(T), name));
    }
    int Count() const;

    // Machines created during the update start updating in the next frame.
    void Update(float elapseSeconds, float realElapseSeconds) override;
    void Shutdown() override;

private:
    FsmBase* Find(std::type_index ownerType, std::string_view name) const;

    std::vector<std::unique_ptr<FsmBase>> fsms_; // in order of creation; null while destroyed in an update
    std::vector<std::unique_ptr<FsmBase>> destroyedInUpdate_;
    bool updating_ = false;
};

} // namespace Framework

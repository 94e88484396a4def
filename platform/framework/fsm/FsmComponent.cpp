#include "platform/framework/fsm/FsmComponent.h"

#include <algorithm>

namespace Framework {

FsmBase* FsmComponent::Find(std::type_index ownerType, std::string_view name) const {
    for (const auto& fsm : fsms_)
        if (fsm && fsm->OwnerType() == ownerType && fsm->Name() == name) return fsm.get();
    return nullptr;
}

bool FsmComponent::DestroyFsm(FsmBase* fsm) {
    if (!fsm) return false;
    auto it = std::find_if(fsms_.begin(), fsms_.end(), [&](const auto& f) { return f.get() == fsm; });
    if (it == fsms_.end()) return false;
    // Out of the list first, so the states' leave and destroy steps see it gone.
    std::unique_ptr<FsmBase> owned = std::move(*it);
    if (updating_)
        *it = nullptr;
    else
        fsms_.erase(it);
    owned->Shutdown();
    // A machine may be destroyed from its own update: it stays alive until the update ends.
    if (updating_) destroyedInUpdate_.push_back(std::move(owned));
    return true;
}

int FsmComponent::Count() const {
    return static_cast<int>(std::count_if(fsms_.begin(), fsms_.end(), [](const auto& f) { return f != nullptr; }));
}

void FsmComponent::Update(float elapseSeconds, float realElapseSeconds) {
    updating_ = true;
    size_t count = fsms_.size();
    for (size_t i = 0; i < count; ++i)
        if (fsms_[i]) fsms_[i]->Update(elapseSeconds, realElapseSeconds);
    updating_ = false;
    std::erase(fsms_, nullptr);
    destroyedInUpdate_.clear();
}

void FsmComponent::Shutdown() {
    while (!fsms_.empty()) {
        std::unique_ptr<FsmBase> last = std::move(fsms_.back());
        fsms_.pop_back();
        if (last) last->Shutdown();
    }
}

} // namespace Framework

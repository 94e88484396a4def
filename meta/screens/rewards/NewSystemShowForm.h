#pragma once

#include <deque>
#include <functional>

#include "app/ui/UGuiForm.h"
#include "common/types/ModuleName.h"
#include "platform/framework/event/GameEventArgs.h"

namespace Kestrune {

// The presentation of a new feature has closed; `OldCoin` holds the feature.
struct UnlockSystemOverEventArgs : Framework::GameEventArgsOf<UnlockSystemOverEventArgs> {
    ModuleName OldCoin = ModuleName::Fight;
    static UnlockSystemOverEventArgs* Create(ModuleName module) {
        auto* e = Acquire();
        e->OldCoin = module;
        return e;
    }
};

// Presents newly unlocked features one after another: the first waits in the pop-up queue, each later one
// opens when the one before closes; closing runs the feature's callback (the home screen completes the
// unlock there) and sends UnlockSystemOverEventArgs.
class NewSystemShowForm final : public UGuiForm {
public:
    struct ShowItem {
        ModuleName moduleId = ModuleName::Fight;
        std::function<void(ModuleName)> finishShow;
        void FinishedShow() const {
            if (finishShow) finishShow(moduleId);
        }
    };

    static void AddNewSystem(ModuleName moduleId, std::function<void(ModuleName)> finishShow);
    static size_t waiting() { return newSystemsQueue.size(); }
    // A new run starts with nothing announced.
    static void ClearQueue() { newSystemsQueue.clear(); }

protected:
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;

private:
    inline static std::deque<ShowItem> newSystemsQueue;
    bool showing_ = false;
};

// Blocks the screen while an advertisement loads; the user data is the text shown.
class LoadingLockForm final : public UGuiForm {
protected:
    void OnOpen(const std::any& userData) override;
};

} // namespace Kestrune

#pragma once

#include <any>
#include <deque>

#include "app/pools/ISingleton.h"

namespace Framework {
class GameEventArgs;
}

namespace Kestrune {

// One queued pop-up request.
struct UIFormData {
    int formId;
    std::any userData;
    UIFormData(int id, std::any data) : formId(id), userData(std::move(data)) {}
};

// Opens queued pop-up forms one at a time: the next one opens when the previous one has finished closing.
class UIQueueCtrl : public ISingleton<UIQueueCtrl> {
public:
    // Opens the form now when the queue is idle, otherwise queues it.
    void AddUIEnQueue(int id, std::any userData = {});
    // Requests still waiting; the form open now is not counted.
    int GetUIQueueCount() const { return static_cast<int>(uIFormDatas.size()); }
    bool isShowing() const { return isInOpenQueue; }
    // Serial id of the queued form open now (0 when none).
    int openSerialId() const { return openingId; }
    // Back to idle with nothing queued (a new run in the same process).
    void Reset();

    void OnLastClose(const void* sender, Framework::GameEventArgs& e);

private:
    friend class ISingleton<UIQueueCtrl>;
    UIQueueCtrl() = default;
    // Opens the oldest waiting request; without one the queue becomes idle.
    void OnPopNext();
    void Open(int id, std::any userData);

    std::deque<UIFormData> uIFormDatas;
    bool isInOpenQueue = false;
    int openingId = 0;
};

} // namespace Kestrune

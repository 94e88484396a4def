/*
 * Shows queued forms one after another, driven by the close-complete event. The first request
 * subscribes and opens; each matching close pops the next, and an empty queue unsubscribes and
 * goes idle.
 */
#include "app/ui/UIQueueCtrl.h"

#include "app/ui/UIExtension.h"
#include "platform/framework/core/FrameworkEntry.h"
#include "platform/framework/event/EventComponent.h"
#include "platform/framework/ui/UIComponent.h"
#include "platform/framework/ui/UIFormEvents.h"

namespace Kestrune {

namespace {

// Built afresh for both subscribing and unsubscribing; the same method and object identify the
// same handler.
Framework::EventHandler Handler(UIQueueCtrl* self) { return Framework::EventHandler::Bind<&UIQueueCtrl::OnLastClose>(self); }

Framework::EventComponent* Events() { return Framework::FrameworkEntry::Get<Framework::EventComponent>(); }

} // namespace

void UIQueueCtrl::AddUIEnQueue(int id, std::any userData) {
    if (isInOpenQueue) {
        uIFormDatas.emplace_back(id, std::move(userData));
        return;
    }
    if (auto* events = Events()) events->SafeSubscribe(Framework::CloseUIFormCompleteEventArgs::EventId(), Handler(this));
    // Set before Open, which may fail at once and return the queue to idle through OnPopNext; set
    // afterwards, the flag would stay true with nothing open.
    isInOpenQueue = true;
    Open(id, std::move(userData));
}

void UIQueueCtrl::Open(int id, std::any userData) {
    Framework::UIComponent* ui = UIExtension::Manager();
    std::optional<int> serial = ui ? UIExtension::OpenUIForm(*ui, id, std::move(userData)) : std::nullopt;
    // A form that did not open is not waited for.
    if (!serial) {
        // Skips on to the next request, so a run of failing forms drains the queue.
        OnPopNext();
        return;
    }
    openingId = *serial;
}

void UIQueueCtrl::OnLastClose(const void*, Framework::GameEventArgs& e) {
    auto* closed = e.As<Framework::CloseUIFormCompleteEventArgs>();
    // Other forms close too; only the awaited serial id advances the queue.
    if (closed && closed->serialId == openingId) OnPopNext();
}

void UIQueueCtrl::OnPopNext() {
    if (!uIFormDatas.empty()) {
        UIFormData next = std::move(uIFormDatas.front());
        uIFormDatas.pop_front();
        Open(next.formId, std::move(next.userData));
        return;
    }
    isInOpenQueue = false;
    openingId = 0;
    if (auto* events = Events()) events->SafeUnsubscribe(Framework::CloseUIFormCompleteEventArgs::EventId(), Handler(this));
}

void UIQueueCtrl::Reset() {
    uIFormDatas.clear();
    isInOpenQueue = false;
    openingId = 0;
    if (auto* events = Events()) events->SafeUnsubscribe(Framework::CloseUIFormCompleteEventArgs::EventId(), Handler(this));
}

} // namespace Kestrune

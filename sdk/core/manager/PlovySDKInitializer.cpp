#include "sdk/core/manager/PlovySDKInitializer.h"

#include "sdk/core/event/PlovyEventDispatch.h"
#include "sdk/core/manager/PlovySDKEventKey.h"

namespace Plovy {

namespace {

PlovyEventHandler HandlerOf(PlovySDKInitializer* initializer) {
    return PlovyEventHandler::Bind<&PlovySDKInitializer::ReceiveEventMessage>(initializer);
}

} // namespace

void PlovySDKInitializer::RegEvent() {
    if (isRegEvent_) return;
    const PlovyEventHandler handler = HandlerOf(this);
    PlovyEventDispatch::Register(PlovySDKEventKey::PlovyInitializerStartInit, handler, true);
    PlovyEventDispatch::Register(PlovySDKEventKey::PlovyInitializerInitEnd, handler, true);
    PlovyEventDispatch::Register(eventList(), handler);
    isRegEvent_ = true;
}

void PlovySDKInitializer::ClearEvent() {
    if (!isRegEvent_) return;
    const PlovyEventHandler handler = HandlerOf(this);
    PlovyEventDispatch::UnRegister(PlovySDKEventKey::PlovyInitializerStartInit, handler);
    PlovyEventDispatch::UnRegister(PlovySDKEventKey::PlovyInitializerInitEnd, handler);
    PlovyEventDispatch::UnRegister(eventList(), handler);
    isRegEvent_ = false;
}

} // namespace Plovy

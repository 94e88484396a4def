#pragma once

#include "meta/screens/ScreenServices.h"
#include "platform/framework/event/EventComponent.h"

namespace Kestrune::Screens {

// Subscribes (or, with `on` false, unsubscribes) a form's member handler to a game event.
template <auto Handler, typename Form>
void Listen(Form* form, int eventId, bool on) {
    Framework::EventComponent* events = Events();
    if (!events) return;
    const auto handler = Framework::EventHandler::Bind<Handler>(form);
    if (on) events->SafeSubscribe(eventId, handler);
    else events->SafeUnsubscribe(eventId, handler);
}

} // namespace Kestrune::Screens

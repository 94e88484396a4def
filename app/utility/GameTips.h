#pragma once

#include "platform/framework/event/EventHandler.h"

// Toasts of the game and the forms that a scene change closes, through the framework's event component and
// UI manager; without them nothing is sent or closed.
namespace Kestrune::AimTools {

// Queues a toast of the Language text `tipsId`.
void ShowFightTips(int tipsId);
// Queues a toast announcing `count` of item `id` gained (game tip 11 and the item's name), sent by `sender`;
// an id without an item row sends nothing.
void ShowGetItemTips(int id, int count, const void* sender = nullptr);
// Closes every open form whose Form row has CloseChangeScene set, in table order.
void CloseLastSceneForm();
// Removes `handler` from event `id` only when it is subscribed there.
void SafeUnsubscribe(int id, const Framework::EventHandler& handler);

} // namespace Kestrune::AimTools

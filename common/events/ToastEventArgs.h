#pragma once

#include <string>
#include <string_view>

#include "platform/framework/event/GameEventArgs.h"

namespace Kestrune {

// A toast text for the common toast form, which shows `ToastInfo` when `Message` holds.
struct ToastEventArgs : Framework::GameEventArgsOf<ToastEventArgs> {
    std::string ToastInfo;
    bool Notice = false;
    bool Message = false;

    static ToastEventArgs* CreateMessage(std::string_view text) {
        auto* e = Acquire();
        e->ToastInfo = std::string(text);
        e->Message = true;
        return e;
    }
    // The Language text of that id in the current language, as a message (defined with the localization, in app/).
    static ToastEventArgs* CreateMessageById(int id);
    void Clear() override {
        ToastInfo.clear();
        Notice = false;
    }
};

} // namespace Kestrune

#pragma once

#include <functional>
#include <string_view>

#include "sdk/core/log/PlovyLog.h"
#include "sdk/core/util/ReentrantList.h"

namespace Plovy::Http {

// An event of a REST manager: handlers added and removed by handle, each raised inside a guard that logs a
// failure under the manager's tag and goes on.
template <typename... Args>
class HttpEvent {
public:
    using Handler = std::function<void(Args...)>;
    using Handle = typename ReentrantList<Handler>::Handle;

    Handle Add(Handler handler) { return handlers_.Add(std::move(handler)); }
    void Remove(Handle handle) { handlers_.Remove(handle); }
    size_t Count() const { return handlers_.Count(); }

    void Raise(std::string_view tag, Args... args) {
        handlers_.ForEach([&](Handler& handler, Handle) {
            if (!handler) return;
            try {
                handler(args...);
            } catch (...) {
                PlovyLog::LogError(tag, DescribeCurrentException());
            }
        });
    }

private:
    ReentrantList<Handler> handlers_;
};

} // namespace Plovy::Http

#pragma once

#include <string>

namespace Kestrune {

// A step of the procedure chain that can never finish (a table, a font or a scene that does not load)
// reports here; the program shows the reason and stops instead of waiting for ever. The first report wins.
class FatalError {
public:
    static void Report(std::string message) {
        if (message_.empty()) message_ = std::move(message);
    }
    static bool raised() { return !message_.empty(); }
    static const std::string& message() { return message_; }
    static void Reset() { message_.clear(); }

private:
    inline static std::string message_;
};

} // namespace Kestrune

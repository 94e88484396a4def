#pragma once

#include <functional>
#include <string>

namespace Plovy {

// module type, action, code, message
using PlovyTrackEvent =
    std::function<void(const std::string&, const std::string&, const std::string&, const std::string&)>;

// The optional hook through which the modules report request steps to the host. Main thread only.
class PlovyTrackHelp {
public:
    static bool CanTrack();
    static void SetTrackEvent(PlovyTrackEvent handler);
    static void Track(const std::string& moduleType, const std::string& action, const std::string& code,
                      const std::string& message);

private:
    static PlovyTrackEvent& OnTrackEvent();
};

} // namespace Plovy

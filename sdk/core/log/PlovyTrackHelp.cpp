#include "sdk/core/log/PlovyTrackHelp.h"

#include "sdk/core/log/PlovyLog.h"

namespace Plovy {

PlovyTrackEvent& PlovyTrackHelp::OnTrackEvent() {
    static PlovyTrackEvent handler;
    return handler;
}

bool PlovyTrackHelp::CanTrack() { return static_cast<bool>(OnTrackEvent()); }

void PlovyTrackHelp::SetTrackEvent(PlovyTrackEvent handler) { OnTrackEvent() = std::move(handler); }

void PlovyTrackHelp::Track(const std::string& moduleType, const std::string& action, const std::string& code,
                           const std::string& message) {
    if (!CanTrack()) return;
    try {
        OnTrackEvent()(moduleType, action, code, message);
    } catch (...) {
        PlovyLog::LogError("Track", DescribeCurrentException());
    }
}

} // namespace Plovy

#include "sdk/core/http/HttpClientResponse.h"

namespace Plovy::Http {

std::string_view OutcomeName(HttpRequestOutcome outcome) {
    switch (outcome) {
    case HttpRequestOutcome::Initial: return "Initial";
    case HttpRequestOutcome::Queued: return "Queued";
    case HttpRequestOutcome::Processing: return "Processing";
    case HttpRequestOutcome::Finished: return "Finished";
    case HttpRequestOutcome::Error: return "Error";
    case HttpRequestOutcome::Aborted: return "Aborted";
    case HttpRequestOutcome::ConnectionTimedOut: return "ConnectionTimedOut";
    case HttpRequestOutcome::TimedOut: return "TimedOut";
    }
    return "Unknown";
}

} // namespace Plovy::Http

/*
 * Decides whether a configured server address may be used, by scheme and host, and returns it
 * without trailing slashes or as an empty text.
 */
#include "sdk/services/common/ServerAddress.h"

#include <algorithm>
#include <cctype>

#include "sdk/core/log/PlovyLog.h"

namespace Plovy::Services {

namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// The host part of "scheme://[user@]host[:port][/...]".
std::string HostOf(std::string_view rest) {
    // The path is cut first, so an "@" or ":" inside it cannot be taken for part of the host.
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (size_t at = rest.rfind('@'); at != std::string_view::npos) rest.remove_prefix(at + 1);
    // The colons of an IPv6 address are not port separators: "[::1]:8080" gives "[::1]". Without a
    // closing bracket, npos + 1 wraps to 0 and the host is empty.
    if (!rest.empty() && rest.front() == '[') return std::string(rest.substr(0, rest.find(']') + 1));
    return std::string(rest.substr(0, rest.find(':')));
}

bool IsLoopbackHost(const std::string& host) {
    if (host == "localhost" || host == "[::1]") return true;
    if (host.rfind("127.", 0) != 0) return false;
    // Four decimal parts: "127.evil.example" is a name, not an address.
    int dots = 0;
    for (char c : host) {
        if (c == '.') {
            ++dots;
        } else if (!std::isdigit(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    // A short form such as "127.1" is refused.
    return dots == 3;
}

} // namespace

bool IsAllowedServerUrl(std::string_view url) {
    const std::string lower = Lower(url);
    constexpr std::string_view https = "https://";
    constexpr std::string_view http = "http://";
    // Any non-empty host will do over https, while http also requires loopback.
    if (lower.rfind(https, 0) == 0) return !HostOf(std::string_view(lower).substr(https.size())).empty();
    if (lower.rfind(http, 0) == 0) return IsLoopbackHost(HostOf(std::string_view(lower).substr(http.size())));
    return false;
}

// Absent or empty input gives an empty result without a log line, whereas a refused address is
// logged.
std::string CheckedServerUrl(const std::optional<std::string>& url, std::string_view tag) {
    if (!url || url->empty()) return {};
    if (!IsAllowedServerUrl(*url)) {
        PlovyLog::LogError(tag, "Server address refused: use https, or plain http on the loopback interface only.");
        return {};
    }
    // Starts from the given text, not the lower-cased copy, so the path keeps its case.
    std::string checked = *url;
    while (!checked.empty() && checked.back() == '/') checked.pop_back();
    return checked;
}

} // namespace Plovy::Services

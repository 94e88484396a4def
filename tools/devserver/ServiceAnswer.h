#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace DevServer {

using Json = nlohmann::ordered_json;

// What a handler answers: an HTTP status and a JSON body.
struct ServiceAnswer {
    int status = 200;
    Json body;
    // Extra response headers, in order.
    std::vector<std::pair<std::string, std::string>> headers;

    // The services' envelope {code, message, data}; data is left out when null.
    static ServiceAnswer Envelope(int code, const std::string& message, Json data = nullptr, int status = 200);
    static ServiceAnswer Ok(Json data) { return Envelope(0, "ok", std::move(data)); }
    // A refusal: the HTTP status and the envelope's own code.
    static ServiceAnswer Refuse(int status, int code, const std::string& message) {
        return Envelope(code, message, nullptr, status);
    }
};

// The JSON object of a request body; none when it is not one.
std::optional<Json> BodyObject(const std::string& body);
// A text member of an object, or none.
std::optional<std::string> TextMember(const Json& object, const char* key);

} // namespace DevServer

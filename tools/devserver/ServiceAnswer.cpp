/*
 * Builds the JSON envelope of answers and reads request bodies without throwing on malformed
 * input.
 */
#include "tools/devserver/ServiceAnswer.h"

namespace DevServer {

ServiceAnswer ServiceAnswer::Envelope(int code, const std::string& message, Json data, int status) {
    ServiceAnswer answer;
    answer.status = status;
    answer.body = Json::object();
    answer.body["code"] = code;
    answer.body["message"] = message;
    // An empty object or array is not null and is still sent.
    if (!data.is_null()) answer.body["data"] = std::move(data);
    return answer;
}

std::optional<Json> BodyObject(const std::string& body) {
    // With false as third argument a syntax error yields a discarded value instead of an
    // exception.
    Json parsed = Json::parse(body, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
    return parsed;
}

std::optional<std::string> TextMember(const Json& object, const char* key) {
    auto it = object.find(key);
    // A number under the key counts as missing; an empty text counts as present.
    if (it == object.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

} // namespace DevServer

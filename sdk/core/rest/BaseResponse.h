#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "sdk/core/json/JsonRecord.h"

namespace Plovy::Http {

// The response envelope of every service: code 0 is success.
template <typename T>
struct BaseResponse {
    int32_t code = 0;
    std::optional<std::string> message;
    std::optional<T> data;
};

// Any envelope record {code, message, data} to and from JSON; `recordName` names it in read errors.
template <typename BasicJsonType, typename Envelope>
void EnvelopeToJson(BasicJsonType& j, const Envelope& response) {
    j = BasicJsonType::object();
    j["code"] = response.code;
    j["message"] = response.message;
    j["data"] = response.data;
}

template <typename BasicJsonType, typename Envelope>
void EnvelopeFromJson(const BasicJsonType& j, Envelope& response, std::string_view recordName) {
    JsonRecord::RequireObject(j, recordName);
    JsonRecord::Read(j, "code", response.code);
    JsonRecord::Read(j, "message", response.message);
    JsonRecord::Read(j, "data", response.data);
}

template <typename BasicJsonType, typename T>
    requires ::nlohmann::detail::is_basic_json<BasicJsonType>::value
void to_json(BasicJsonType& j, const BaseResponse<T>& response) {
    EnvelopeToJson(j, response);
}

template <typename BasicJsonType, typename T>
    requires ::nlohmann::detail::is_basic_json<BasicJsonType>::value
void from_json(const BasicJsonType& j, BaseResponse<T>& response) {
    EnvelopeFromJson(j, response, "BaseResponse");
}

// Reads the code of a failure body; a body without "code" leaves -1.
struct HttpBaseResponse {
    int32_t code = -1;
    std::optional<std::string> message;
};

PLOVY_JSON_RECORD(HttpBaseResponse, code, message)

// Whether a body is a JSON object carrying an integer "code": only such a body passes as an answer.
bool HasEnvelopeCode(std::string_view body);

} // namespace Plovy::Http

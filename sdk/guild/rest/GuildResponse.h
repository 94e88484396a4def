#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "sdk/core/json/JsonRecord.h"
#include "sdk/core/rest/BaseResponse.h"
#include "sdk/guild/core/BaseData.h"

namespace Plovy::Guild {

// The typed envelope of a guild answer {code, message, data}.
template <typename T>
struct DefaultResponse : BaseData {
    int32_t code = 0;
    std::optional<std::string> message;
    std::optional<T> data;

    void JsonToData(const std::string& text) {
        if (!data) data.emplace();
        BaseData::MergeFromJson(*data, text);
    }
    std::optional<std::string> DataToJson() const { return BaseData::ToJson(data); }
};

template <typename BasicJsonType, typename T>
    requires ::nlohmann::detail::is_basic_json<BasicJsonType>::value
void to_json(BasicJsonType& j, const DefaultResponse<T>& response) {
    Http::EnvelopeToJson(j, response);
}

template <typename BasicJsonType, typename T>
    requires ::nlohmann::detail::is_basic_json<BasicJsonType>::value
void from_json(const BasicJsonType& j, DefaultResponse<T>& response) {
    Http::EnvelopeFromJson(j, response, "DefaultResponse");
}

// The completion of one guild request: code (0 success), the response record and the error text.
template <typename T>
using GuildHttpResponseEvent =
    std::function<void(int32_t code, const T* response, const std::optional<std::string>& errorMsg)>;

// The record of answers that carry no data.
struct EmptyData : BaseData {};
PLOVY_GUILD_EMPTY_RECORD(EmptyData)

// Declared; the guild client does not fill it.
struct ErrorResponse : BaseData {
    int32_t code = 0;
    std::optional<std::string> errMsg;
    std::optional<std::string> url;
};
PLOVY_JSON_RECORD(ErrorResponse, code, errMsg, url)

// The client description of the "clientData" header.
struct GuildClientData {
    std::string deviceId;
    std::string appVersion;
    std::string osVersion;
    std::string systemLanguage;
    std::string appBundle;
    std::string deviceModel;
    std::string protocolVersion;
};
PLOVY_JSON_RECORD(GuildClientData, deviceId, appVersion, osVersion, systemLanguage, appBundle, deviceModel, protocolVersion)

} // namespace Plovy::Guild

#include "sdk/core/json/DataConvert.h"

#include "sdk/core/log/PlovyLog.h"

namespace Plovy {

void DataConvert::RemoveNullMembers(Json& value) {
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end();) {
            if (it->is_null()) {
                it = value.erase(it);
            } else {
                RemoveNullMembers(*it);
                ++it;
            }
        }
    } else if (value.is_array()) {
        for (Json& element : value) RemoveNullMembers(element);
    }
}

std::string DataConvert::Dump(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void DataConvert::LogError(const std::string& text) {
    PlovyLog::LogError("DataConvert", text);
}

} // namespace Plovy

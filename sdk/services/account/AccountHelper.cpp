#include "sdk/services/account/AccountHelper.h"

#include <limits>

#include "sdk/core/json/DataConvert.h"

namespace Plovy::Account {

std::optional<Http::HttpErrorObject> AccountHelper::GetErrorObject(const std::optional<std::string>& text) {
    if (!text || text->empty()) return std::nullopt;
    if (auto record = DataConvert::FromJsonNoLog<Http::HttpErrorObject>(*text)) return record;
    Http::HttpErrorObject record;
    record.errorMessage = *text;
    return record;
}

std::string AccountHelper::ForLog(const std::optional<std::string>& text) {
    if (!text) return "Null";
    if (auto record = DataConvert::FromJsonNoLog<Http::HttpErrorObject>(*text)) return record->ToLogString();
    return *text;
}

int32_t AccountHelper::GetCode(LoginResult result, int32_t code, const std::optional<Http::HttpErrorObject>& error) {
    const int64_t requestCode = error ? error->requestCode : 0;
    int64_t wide = static_cast<int64_t>(result) * 100000000 + static_cast<int64_t>(code) * 10 + requestCode;
    if (wide == 0 && (result != LoginResult::OK || code != 0)) wide = -1;
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
    if (wide > kMax) return static_cast<int32_t>(kMax);
    if (wide < kMin) return static_cast<int32_t>(kMin);
    return static_cast<int32_t>(wide);
}

} // namespace Plovy::Account

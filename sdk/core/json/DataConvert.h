#pragma once

#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "sdk/core/json/JsonRecord.h"
#include "sdk/core/log/ExceptionText.h"
#include "sdk/core/util/TypeName.h"

namespace Plovy {

// A map of text keys to JSON values, in insertion order.
using JsonDictionary = Json::object_t;

// The SDK's JSON conversion. No failure escapes: each is logged with the tag "DataConvert" and gives none.
// Records declare their members with PLOVY_JSON_RECORD; members whose value is null are left out when
// written; a type-name member in the text never chooses the class that is read.
class DataConvert {
public:
    // Null pointers and empty optionals are absent objects.
    template <typename T>
    static bool IsAbsent(const T& obj);

    // The object's JSON text; a text is returned unchanged; none for an absent object or a failure.
    template <typename T>
    static std::optional<std::string> ToJson(const T& obj);

    // A T read from the text; none for an empty text, the text type itself, "null" or a failure.
    template <typename T>
    static std::optional<T> FromJson(std::string_view json) {
        return Read<T>(json, true);
    }
    // As FromJson, without logging (for bodies that may not be JSON).
    template <typename T>
    static std::optional<T> FromJsonNoLog(std::string_view json) {
        return Read<T>(json, false);
    }

    // Overwrites the members present in the text; the others keep their values. On failure the target is
    // left as it was.
    template <typename T>
    static void MergeFromJson(T& target, std::string_view json);

    template <typename T>
    static std::optional<T> FromDictionary(const JsonDictionary& map);
    template <typename T>
    static std::optional<JsonDictionary> ToDictionary(const T& obj);

    // The elements of a JSON array as T; none for a null value or a failure.
    template <typename T>
    static std::optional<std::vector<T>> ConvertToArray(const Json& value);

    // Drops object members whose value is null, at every depth.
    static void RemoveNullMembers(Json& value);
    // Compact JSON text; invalid UTF-8 in texts is replaced rather than failing.
    static std::string Dump(const Json& value);

private:
    template <typename T>
    static std::optional<T> Read(std::string_view json, bool log);
    static void LogError(const std::string& text);
};

namespace DataConvertDetail {

template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <typename T>
concept PointerLike = std::is_pointer_v<T> || requires(const T& p) {
    typename T::element_type;
    { static_cast<bool>(p) };
    *p;
};

template <typename T>
concept TextLike = std::is_convertible_v<const T&, std::string_view> && !std::is_pointer_v<T> &&
                   !nlohmann::detail::is_basic_json<T>::value;

} // namespace DataConvertDetail

template <typename T>
bool DataConvert::IsAbsent(const T& obj) {
    if constexpr (DataConvertDetail::IsOptional<T>::value) {
        return !obj.has_value();
    } else if constexpr (std::is_same_v<T, std::nullptr_t>) {
        return true;
    } else if constexpr (DataConvertDetail::PointerLike<T>) {
        return obj == nullptr;
    } else {
        return false;
    }
}

template <typename T>
std::optional<std::string> DataConvert::ToJson(const T& obj) {
    if constexpr (std::is_same_v<T, std::nullptr_t>) {
        return std::nullopt;
    } else if constexpr (std::is_same_v<std::decay_t<T>, const char*> || std::is_same_v<std::decay_t<T>, char*>) {
        if (obj == nullptr) return std::nullopt;
        return std::string(obj);
    } else if constexpr (DataConvertDetail::TextLike<T>) {
        return std::string(std::string_view(obj));
    } else if constexpr (DataConvertDetail::IsOptional<T>::value || DataConvertDetail::PointerLike<T>) {
        if (IsAbsent(obj)) return std::nullopt;
        return ToJson(*obj);
    } else {
        try {
            Json value = obj;
            RemoveNullMembers(value);
            return Dump(value);
        } catch (...) {
            LogError("ToJson: error=" + CurrentExceptionMessage() + ", Json=" + TypeName<T>());
            return std::nullopt;
        }
    }
}

template <typename T>
std::optional<T> DataConvert::Read(std::string_view json, bool log) {
    if (json.empty()) return std::nullopt;
    if constexpr (std::is_same_v<T, std::string>) {
        return std::nullopt;
    } else {
        try {
            const Json parsed = Json::parse(json);
            if (parsed.is_null()) return std::nullopt;
            T value{};
            parsed.get_to(value);
            return value;
        } catch (...) {
            if (log) LogError("FromJson:error=" + CurrentExceptionMessage() + ", json=" + std::string(json));
            return std::nullopt;
        }
    }
}

template <typename T>
void DataConvert::MergeFromJson(T& target, std::string_view json) {
    if (json.empty()) return;
    try {
        const Json parsed = Json::parse(json);
        T merged = target;
        parsed.get_to(merged);
        target = std::move(merged);
    } catch (...) {
        LogError("MergeFromJson:error=" + CurrentExceptionMessage() + ", Json = " + std::string(json));
    }
}

template <typename T>
std::optional<T> DataConvert::FromDictionary(const JsonDictionary& map) {
    if (map.empty()) return std::nullopt;
    try {
        Json value(map);
        RemoveNullMembers(value);
        return FromJson<T>(Dump(value));
    } catch (...) {
        LogError("FromDictionary:error=" + CurrentExceptionMessage() + ", Dic=" + Dump(Json(map)));
        return std::nullopt;
    }
}

template <typename T>
std::optional<JsonDictionary> DataConvert::ToDictionary(const T& obj) {
    if (IsAbsent(obj)) return std::nullopt;
    try {
        const std::optional<std::string> json = ToJson(obj);
        if (!json) return std::nullopt;
        std::optional<Json> value = FromJson<Json>(*json);
        if (!value) return std::nullopt;
        if (!value->is_object()) throw std::invalid_argument("not a JSON object");
        return value->template get_ref<const JsonDictionary&>();
    } catch (...) {
        LogError("ToDictionary:error=" + CurrentExceptionMessage() + ", pData = " + TypeName<T>());
        return std::nullopt;
    }
}

template <typename T>
std::optional<std::vector<T>> DataConvert::ConvertToArray(const Json& value) {
    if (value.is_null()) return std::nullopt;
    try {
        return value.get<std::vector<T>>();
    } catch (...) {
        LogError(DescribeCurrentException());
        return std::nullopt;
    }
}

} // namespace Plovy

#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "sdk/core/json/DataConvert.h"

namespace Plovy::Guild {

// The JSON base of the guild records: public members under their own names, null members left out.
struct BaseData {
    // A new M read from the text; none for an empty text or one that does not parse (logged).
    template <typename M>
    static std::optional<M> FromJson(std::string_view text) {
        return DataConvert::FromJson<M>(text);
    }
    template <typename T>
    static std::optional<std::string> ToJson(const T& object) {
        return DataConvert::ToJson(object);
    }
    // Overwrites the members present in the text.
    template <typename T>
    static void MergeFromJson(T& object, std::string_view text) {
        DataConvert::MergeFromJson(object, text);
    }
    // The guild records have no binary form.
    template <typename M>
    static std::optional<M> FromBytes(std::string_view) {
        return std::nullopt;
    }
};

} // namespace Plovy::Guild

// The JSON form of a record without members: an empty object; reading needs an object.
#define PLOVY_GUILD_EMPTY_RECORD(Type)                                                   \
    template <typename BasicJsonType>                                                    \
        requires ::nlohmann::detail::is_basic_json<BasicJsonType>::value                 \
    void to_json(BasicJsonType& j, const Type&) {                                        \
        j = BasicJsonType::object();                                                     \
    }                                                                                    \
    template <typename BasicJsonType>                                                    \
        requires ::nlohmann::detail::is_basic_json<BasicJsonType>::value                 \
    void from_json(const BasicJsonType& j, Type&) {                                      \
        ::Plovy::JsonRecord::RequireObject(j, #Type);                                    \
    }

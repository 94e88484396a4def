#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "sdk/core/json/JsonSerializer.h"

namespace Plovy {

// The SDK's JSON value: objects keep their members in the order written; integers are range-checked when read.
using Json = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t, std::uint64_t,
                                  double, std::allocator, JsonSerializer>;

namespace JsonRecord {

// Reading a record needs a JSON object.
template <typename BasicJsonType>
void RequireObject(const BasicJsonType& j, std::string_view record) {
    if (!j.is_object()) {
        throw std::invalid_argument("expected a JSON object for " + std::string(record) + ", got " +
                                    std::string(j.type_name()));
    }
}

// Sets `member` from the value of `key` when the object has it; otherwise the member keeps its value.
template <typename BasicJsonType, typename Member>
void Read(const BasicJsonType& j, const char* key, Member& member) {
    if (auto it = j.find(key); it != j.end()) it->get_to(member);
}

} // namespace JsonRecord
} // namespace Plovy

#define PLOVY_JSON_RECORD_WRITE(member) nlohmann_json_j[#member] = nlohmann_json_t.member;
#define PLOVY_JSON_RECORD_READ(member) ::Plovy::JsonRecord::Read(nlohmann_json_j, #member, nlohmann_json_t.member);

// Declares a record's JSON form once: its members under their own names, in the order given. Writing keeps
// that order; reading sets the members present in the object and leaves the others as they are, so the same
// reader fills a new record or merges into an existing one. Members of other names (such as "$type") are
// ignored: the record read is always the declared type. Use it in the record's namespace.
#define PLOVY_JSON_RECORD(Type, ...)                                                                         \
    template <typename BasicJsonType>                                                                        \
        requires ::nlohmann::detail::is_basic_json<BasicJsonType>::value                                   \
    void to_json(BasicJsonType& nlohmann_json_j, const Type& nlohmann_json_t) {                              \
        nlohmann_json_j = BasicJsonType::object();                                                           \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(PLOVY_JSON_RECORD_WRITE, __VA_ARGS__))                     \
    }                                                                                                        \
    template <typename BasicJsonType>                                                                        \
        requires ::nlohmann::detail::is_basic_json<BasicJsonType>::value                                   \
    void from_json(const BasicJsonType& nlohmann_json_j, Type& nlohmann_json_t) {                            \
        ::Plovy::JsonRecord::RequireObject(nlohmann_json_j, #Type);                                          \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(PLOVY_JSON_RECORD_READ, __VA_ARGS__))                      \
    }

#pragma once

#include <charconv>
#include <cmath>
#include <concepts>
#include <limits>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/save/DateTime.h"

// The JSON form of the save records. A record (or any object inside one) lists its members once:
//
//     KESTRUNE_SAVE_MEMBERS(level, playTimes, talentData)
//
// and that one list drives both writing and reading. Members are written under their names; enumerations
// as integers, floats in their shortest round-trip form, dates as ISO 8601 text with their clock kind, maps
// as objects keyed by the decimal key. Reading fills the existing object: members missing from the text keep
// their values, unknown members are ignored, and malformed values throw (nlohmann::json::exception or
// std::invalid_argument).
namespace Kestrune::SaveJson {

using Json = nlohmann::ordered_json; // members keep their declared order

template <typename T, typename = void>
struct Codec;

template <typename T>
void Write(Json& out, const T& value) {
    Codec<T>::Write(out, value);
}
template <typename T>
void Read(const Json& in, T& value) {
    Codec<T>::Read(in, value);
}

// Visitors handed to a class's VisitMembers.
struct Writer {
    Json& out;
    template <typename T>
    void operator()(const char* name, const T& value) {
        Write(out[name], value);
    }
    // A read-only member: written, never read back.
    template <typename T>
    void ReadOnly(const char* name, const T& value) {
        Write(out[name], value);
    }
};

struct Reader {
    const Json& in;
    template <typename T>
    void operator()(const char* name, T& value) {
        if (auto it = in.find(name); it != in.end()) Read(*it, value);
    }
    template <typename T>
    void ReadOnly(const char*, const T&) {}
};

template <typename T>
concept HasMembers = requires(T& t, Writer& w) { T::VisitMembers(t, w); };

template <typename T>
Json ToJson(const T& value) {
    Json j;
    Write(j, value);
    return j;
}

// Writes a float so that it reads back to the same float in the fewest digits.
inline double ShortestDouble(float value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    double d = value;
    if (ec == std::errc{}) std::from_chars(buffer, end, d);
    return d;
}

template <>
struct Codec<bool> {
    static void Write(Json& out, bool v) { out = v; }
    static void Read(const Json& in, bool& v) { v = in.get<bool>(); }
};

template <std::integral T>
    requires(!std::same_as<T, bool>)
struct Codec<T> {
    static void Write(Json& out, T v) { out = v; }
    // A number outside the member's range is refused, not wrapped.
    static void Read(const Json& in, T& v) {
        using Limits = std::numeric_limits<T>;
        if (in.is_number_unsigned()) {
            const auto u = in.get<uint64_t>();
            if (u > static_cast<uint64_t>(Limits::max())) throw std::invalid_argument("number out of range");
            v = static_cast<T>(u);
        } else if (in.is_number_integer()) {
            const auto i = in.get<int64_t>();
            if constexpr (std::is_unsigned_v<T>) {
                if (i < 0) throw std::invalid_argument("number out of range");
            }
            if (i < static_cast<int64_t>(Limits::min()) ||
                (sizeof(T) < sizeof(int64_t) && i > static_cast<int64_t>(Limits::max())))
                throw std::invalid_argument("number out of range");
            v = static_cast<T>(i);
        } else if (in.is_number_float()) {
            const double d = in.get<double>();
            if (!(d >= static_cast<double>(Limits::min()) && d < static_cast<double>(Limits::max()) + 1.0))
                throw std::invalid_argument("number out of range");
            v = static_cast<T>(d);
        } else {
            throw std::invalid_argument("number expected");
        }
    }
};

template <>
struct Codec<float> {
    static void Write(Json& out, float v) { out = ShortestDouble(v); }
    static void Read(const Json& in, float& v) {
        if (!in.is_number()) throw std::invalid_argument("number expected");
        const double d = in.get<double>();
        if (!(std::abs(d) <= std::numeric_limits<float>::max())) throw std::invalid_argument("number out of range");
        v = static_cast<float>(d);
    }
};

template <typename T>
    requires std::is_enum_v<T>
struct Codec<T> {
    using U = std::underlying_type_t<T>;
    static void Write(Json& out, T v) { out = static_cast<U>(v); }
    static void Read(const Json& in, T& v) {
        U u{};
        Codec<U>::Read(in, u);
        v = static_cast<T>(u);
    }
};

template <>
struct Codec<std::string> {
    static void Write(Json& out, const std::string& v) { out = v; }
    static void Read(const Json& in, std::string& v) { v = in.is_null() ? std::string() : in.get<std::string>(); }
};

template <>
struct Codec<DateTime> {
    static void Write(Json& out, const DateTime& v) { out = v.ToIsoText(); }
    static void Read(const Json& in, DateTime& v) { v = DateTime::Parse(in.get<std::string>()); }
};

template <typename T>
struct Codec<std::vector<T>> {
    static void Write(Json& out, const std::vector<T>& v) {
        out = Json::array();
        for (const auto& item : v) SaveJson::Write(out.emplace_back(), item);
    }
    static void Read(const Json& in, std::vector<T>& v) {
        v.clear();
        if (in.is_null()) return;
        if (!in.is_array()) throw std::invalid_argument("array expected");
        v.reserve(in.size());
        for (const auto& item : in) SaveJson::Read(item, v.emplace_back());
    }
};

template <typename T>
struct Codec<std::set<T>> {
    static void Write(Json& out, const std::set<T>& v) {
        out = Json::array();
        for (const auto& item : v) SaveJson::Write(out.emplace_back(), item);
    }
    static void Read(const Json& in, std::set<T>& v) {
        v.clear();
        if (in.is_null()) return;
        if (!in.is_array()) throw std::invalid_argument("array expected");
        for (const auto& item : in) {
            T value{};
            SaveJson::Read(item, value);
            v.insert(value);
        }
    }
};

template <typename K>
std::string KeyText(const K& key) {
    if constexpr (std::is_same_v<K, std::string>) {
        return key;
    } else {
        return std::to_string(key);
    }
}

template <typename K>
K KeyFromText(const std::string& text) {
    if constexpr (std::is_same_v<K, std::string>) {
        return text;
    } else {
        K key{};
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), key);
        if (ec != std::errc{} || end != text.data() + text.size()) throw std::invalid_argument("bad map key");
        return key;
    }
}

// Maps are read into the existing map: stored entries are added or filled in place.
template <typename K, typename V>
struct Codec<std::map<K, V>> {
    static void Write(Json& out, const std::map<K, V>& v) {
        out = Json::object();
        for (const auto& [key, value] : v) SaveJson::Write(out[KeyText(key)], value);
    }
    static void Read(const Json& in, std::map<K, V>& v) {
        if (in.is_null()) return;
        if (!in.is_object()) throw std::invalid_argument("object expected");
        for (const auto& [key, value] : in.items()) SaveJson::Read(value, v[KeyFromText<K>(key)]);
    }
};

// An absent value is written as null.
template <typename T>
struct Codec<std::optional<T>> {
    static void Write(Json& out, const std::optional<T>& v) {
        if (v) {
            SaveJson::Write(out, *v);
        } else {
            out = nullptr;
        }
    }
    static void Read(const Json& in, std::optional<T>& v) {
        if (in.is_null()) {
            v.reset();
            return;
        }
        if (!v) v.emplace();
        SaveJson::Read(in, *v);
    }
};

// A shared object: null when absent; read into the object held, or a new one.
template <typename T>
struct Codec<std::shared_ptr<T>> {
    static void Write(Json& out, const std::shared_ptr<T>& v) {
        if (v) {
            SaveJson::Write(out, *v);
        } else {
            out = nullptr;
        }
    }
    static void Read(const Json& in, std::shared_ptr<T>& v) {
        if (in.is_null()) {
            v.reset();
            return;
        }
        if (!v) v = std::make_shared<T>();
        SaveJson::Read(in, *v);
    }
};

template <typename T>
    requires HasMembers<T>
struct Codec<T> {
    static void Write(Json& out, const T& v) {
        out = Json::object();
        Writer writer{out};
        T::VisitMembers(v, writer);
    }
    static void Read(const Json& in, T& v) {
        if (!in.is_object()) throw std::invalid_argument("object expected");
        Reader reader{in};
        T::VisitMembers(v, reader);
    }
};

} // namespace Kestrune::SaveJson

#define KESTRUNE_SAVE_MEMBER(member) visitor(#member, self.member);
// Declares the persisted members of a class, in order, for writing and reading.
#define KESTRUNE_SAVE_MEMBERS(...)                                          \
    template <typename Self, typename Visitor>                              \
    static void VisitMembers(Self& self, Visitor& visitor) {                \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(KESTRUNE_SAVE_MEMBER, __VA_ARGS__)) \
    }

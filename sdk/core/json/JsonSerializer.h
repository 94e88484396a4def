#pragma once

#include <cmath>
#include <concepts>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

#include "sdk/core/json/JsonOptional.h"

namespace Plovy {

// How the SDK's JSON value converts C++ values: as the library does, except that a number read into an
// integer (or an enumeration) must be a whole number that the type holds. The library would wrap
// 4294967296 into an int32_t as 0 and cut 1.5 to 1; here such a read fails with std::out_of_range.
template <typename T, typename = void>
struct JsonSerializer : nlohmann::adl_serializer<T> {};

template <typename T>
    requires std::integral<T> && (!std::same_as<T, bool>)
struct JsonSerializer<T, void> {
    template <typename BasicJsonType>
    static void from_json(const BasicJsonType& j, T& value) {
        // Unsigned first: the library also hands out a stored unsigned value as a signed one.
        if (const auto* positive = j.template get_ptr<const typename BasicJsonType::number_unsigned_t*>()) {
            value = Checked(*positive, j);
        } else if (const auto* whole = j.template get_ptr<const typename BasicJsonType::number_integer_t*>()) {
            value = Checked(*whole, j);
        } else if (const auto* real = j.template get_ptr<const typename BasicJsonType::number_float_t*>()) {
            value = CheckedReal(*real, j);
        } else {
            nlohmann::adl_serializer<T>::from_json(j, value);  // the library's own answer for other kinds
        }
    }
    template <typename BasicJsonType>
    static void to_json(BasicJsonType& j, T value) {
        nlohmann::adl_serializer<T>::to_json(j, value);
    }

private:
    template <typename N, typename BasicJsonType>
    static T Checked(N number, const BasicJsonType& j) {
        if (!std::in_range<T>(number)) Fail(j);
        return static_cast<T>(number);
    }
    template <typename BasicJsonType>
    static T CheckedReal(double number, const BasicJsonType& j) {
        // Bounds as doubles: the lower one is exact, the upper one is exactly one past the largest value.
        constexpr double lowest = static_cast<double>(std::numeric_limits<T>::min());
        constexpr double pastLargest = (static_cast<double>(std::numeric_limits<T>::max() / 2 + 1)) * 2.0;
        if (!std::isfinite(number) || std::trunc(number) != number || number < lowest || number >= pastLargest) Fail(j);
        return static_cast<T>(number);
    }
    template <typename BasicJsonType>
    [[noreturn]] static void Fail(const BasicJsonType& j) {
        throw std::out_of_range("the number " + j.dump() + " does not fit an integer of " +
                                std::to_string(std::numeric_limits<T>::digits + (std::is_signed_v<T> ? 1 : 0)) +
                                (std::is_signed_v<T> ? " bits" : " bits without sign"));
    }
};

// Enumerations written as numbers are read through their underlying integer, with the same check.
template <typename T>
    requires std::is_enum_v<T>
struct JsonSerializer<T, void> {
    template <typename BasicJsonType>
    static void from_json(const BasicJsonType& j, T& value) {
        if (!j.is_number()) {
            nlohmann::adl_serializer<T>::from_json(j, value);
            return;
        }
        std::underlying_type_t<T> raw{};
        JsonSerializer<std::underlying_type_t<T>>::from_json(j, raw);
        value = static_cast<T>(raw);
    }
    template <typename BasicJsonType>
    static void to_json(BasicJsonType& j, T value) {
        nlohmann::adl_serializer<T>::to_json(j, value);
    }
};

} // namespace Plovy

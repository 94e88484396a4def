#pragma once

#include <cstddef>
#include <type_traits>
#include <typeinfo>

namespace Framework {

// Base of records that are read through their base kind (a receiver asks for a base and gets any record
// derived from it).
class UserRecord {
public:
    virtual ~UserRecord() = default;
};

// A record handed through the entity manager together with its kind, so that a receiver that expects another
// kind reads nullptr instead of a reinterpreted pointer.
class UserData {
public:
    UserData() = default;
    UserData(std::nullptr_t) {} // NOLINT: reads like a null pointer
    template <typename T>
    UserData(T* record) // NOLINT: any record pointer converts
        : record_(const_cast<std::remove_cv_t<T>*>(record)), kind_(record ? &typeid(T) : nullptr) {
        if constexpr (std::is_base_of_v<UserRecord, T>) base_ = const_cast<std::remove_cv_t<T>*>(record);
    }

    // The record as a T, or nullptr when there is none or it is of another kind.
    template <typename T>
    T* As() const {
        // Asked as the kind it was handed as, the record needs no cast.
        if (kind_ && *kind_ == typeid(T)) return static_cast<T*>(record_);
        if constexpr (std::is_base_of_v<UserRecord, T>) {
            if (base_) return dynamic_cast<T*>(base_);
        }
        return nullptr;
    }
    bool empty() const { return record_ == nullptr; }
    explicit operator bool() const { return record_ != nullptr; }
    bool operator==(const UserData& other) const { return record_ == other.record_; }

private:
    void* record_ = nullptr;
    const std::type_info* kind_ = nullptr;
    UserRecord* base_ = nullptr;
};

} // namespace Framework

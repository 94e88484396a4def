#pragma once

#include <stdexcept>
#include <string>
#include <typeinfo>

namespace Kestrune {

// Key of a data module: its class and a name (empty when none is given).
class TypeNamePair {
public:
    explicit TypeNamePair(const std::type_info* type, std::string name = {}) : type_(type), name_(std::move(name)) {
        if (!type_) throw std::invalid_argument("Type is invalid.");
    }
    const std::type_info& Type() const { return *type_; }
    const std::string& Name() const { return name_; }
    bool operator==(const TypeNamePair& other) const { return *type_ == *other.type_ && name_ == other.name_; }

private:
    const std::type_info* type_;
    std::string name_;
};

} // namespace Kestrune

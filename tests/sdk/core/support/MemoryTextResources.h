#pragma once

#include <map>
#include <optional>
#include <string>

#include "sdk/core/platform/TextResources.h"

namespace Plovy::Testing {

// Text resources held in a map from path to text.
class MemoryTextResources final : public Platform::TextResources {
public:
    std::optional<std::string> LoadText(std::string_view path) const override {
        auto it = texts.find(std::string(path));
        if (it == texts.end()) return std::nullopt;
        return it->second;
    }
    std::map<std::string, std::string> texts;
};

} // namespace Plovy::Testing

#pragma once

#include <string>

#include "platform/framework/core/FrameworkModule.h"

namespace Framework {

// The current language of the game's texts, by name ("English", "ChineseSimplified", ...).
class LocalizationComponent final : public FrameworkModule {
public:
    const std::string& Language() const { return language_; }
    void SetLanguage(std::string language) { language_ = std::move(language); }

private:
    std::string language_ = "English";
};

} // namespace Framework

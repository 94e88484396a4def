#pragma once

#include <functional>
#include <string>

namespace Kestrune {

// Localized texts for the forms and labels: the Language row of an id in the current language's column
// (Simplified, Traditional Chinese and Spanish have their own, every other language reads English). A
// missing row logs and gives "null<id>". The localization service may install its own lookup instead.
class UIText {
public:
    using Lookup = std::function<std::string(int id)>;
    static std::string Localized(int id);
    static void SetLookup(Lookup lookup) { lookup_() = std::move(lookup); }
    // The current language's name ("English" until set).
    static const std::string& Language() { return language_(); }
    static void SetLanguage(std::string language) { language_() = std::move(language); }

private:
    static Lookup& lookup_() {
        static Lookup l;
        return l;
    }
    static std::string& language_() {
        static std::string language = "English";
        return language;
    }
};

} // namespace Kestrune

/*
 * Builds two kinds of event from lists of text parts, reading each number by its position. Each
 * Create checks the length of the list before it indexes into it.
 */
#include <charconv>

#include "common/events/HeroEvents.h"
#include "common/events/WeaponEvents.h"

namespace Kestrune {

namespace {

// Numbers in table texts use the invariant (en-US) form; a malformed part reads as 0.
template <typename T>
T ParseNumber(const std::string& text) {
    T value{};
    // On failure from_chars leaves value untouched, so the zero above is returned. Text after a
    // leading number is ignored: "12abc" gives 12, but "+5" gives 0.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

} // namespace

UIFlashEventArgs* UIFlashEventArgs::Create(const std::vector<std::string>& parts) {
    auto* e = Acquire();
    if (parts.size() < 3) return e;
    e->startTime = ParseNumber<float>(parts[0]);
    e->stayTime = ParseNumber<float>(parts[1]);
    e->endTime = ParseNumber<float>(parts[2]);
    e->myColor = Engine::Color::white();
    // A colour needs all three channels, so four or five parts still give white.
    if (parts.size() >= 6) {
        e->myColor = {ParseNumber<float>(parts[3]), ParseNumber<float>(parts[4]), ParseNumber<float>(parts[5]), 1.0f};
        if (parts.size() >= 7) e->myColor.a = ParseNumber<float>(parts[6]);
    }
    return e;
}

UpgradeWeaponEventArgs* UpgradeWeaponEventArgs::Create(const std::vector<std::string>& parts) {
    auto* e = Acquire();
    if (parts.size() >= 1) e->cardCount = ParseNumber<int>(parts[0]);
    if (parts.size() >= 2) e->pickCount = ParseNumber<int>(parts[1]);
    return e;
}

} // namespace Kestrune

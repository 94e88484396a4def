#pragma once

#include <optional>
#include <string>

namespace Kestrune::Screens {

// The first float of a value buff (buff type 1 with a property) and whether its property is a percentage.
struct BuffValue {
    float value = 0.0f;
    bool percent = false;
};

// The value buff behind a sub-attribute row, or nothing when the row has none.
std::optional<BuffValue> ValueBuffOfAttr(int equipSubAttrId);
// "+5%" for a percentage, "+5" otherwise.
std::string SignedValueText(float value, bool percent);
// The localized description of a sub-attribute row, empty without the row.
std::string AttrDesc(int equipSubAttrId);

} // namespace Kestrune::Screens

#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "data/config/ScriptableConfigAsset.h"

namespace Kestrune {

// A config asset file that cannot be read: bad JSON, a member of the wrong kind, an unknown item kind.
class ConfigAssetFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads a config asset file: a JSON object whose "type" names the asset kind and which holds "config" (one
// record), "configs" (a list of records) or "items" (the root collection's list of assets, null for an
// empty slot). Record members carry their field names; missing ones keep their defaults. Curves are lists
// of [time, value]; colours are HTML colour texts or [r, g, b(, a)]; a colour over time is
// {"mode": "Color" | "TwoColors" | "Gradient" | "TwoGradients", "color", "colorMin", "colorMax",
// "gradient", "gradientMin", "gradientMax"} with gradients as lists of [time, colour].
// Returns null when "type" names no config asset kind; throws ConfigAssetFormatError on a bad file.
std::shared_ptr<IScriptableConfigeAsset> ReadConfigAsset(std::string_view text);

} // namespace Kestrune

#pragma once

#include <vector>

#include <nlohmann/json.hpp>

namespace Kestrune {

// What the shop and the card picks did in the run, for the summary.
class ShopRecords {
public:
    static ShopRecords& Instance();

    int bought = 0;
    int merged = 0;
    int sold = 0;
    int rerolls = 0;
    std::vector<int> cards;  // card ids picked, in order

    void Reset() { *this = ShopRecords(); }
};

// {"bought", "merged", "sold", "rerolls", "weaponsHeld"}: the shop's figures and the weapons held at the end.
nlohmann::ordered_json ShopSummary();
// The card ids picked, in order.
nlohmann::ordered_json CardsSummary();

} // namespace Kestrune

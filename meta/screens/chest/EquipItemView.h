#pragma once

#include "data/save/records/MetaRecords.h"
#include "platform/engine/scene/Component.h"

namespace Kestrune {

// The card of one weapon as the chest screen shows it: name, level, rarity, the quality frame and the count
// of pieces received. A card item that is no weapon's card shows the item's name.
class EquipItemView final : public Engine::Component {
public:
    // Shows the weapon whose card item is `cardItemId`.
    void ShowCard(int cardItemId);
    void SetCardCount(int count);
    // The frame in the card's own quality colour.
    void ResetCardBg();
    int quality() const { return quality_; }

private:
    int quality_ = 0;
};

} // namespace Kestrune

#pragma once

#include "app/ui/UGuiForm.h"
#include "data/save/records/MetaRecords.h"

namespace Kestrune {

// The weapon detail pop-up: name, level, card-piece progress and level-up cost, with the level-up control
// and the control that picks the weapon for an equipped slot. The user data is the weapon's WeaponItemData.
class WeaponShowTipsForm final : public UGuiForm {
public:
    // Buys one level through the weapon controller, which pays both costs itself, and redraws.
    void Upgrade();
    // Closes the pop-up and hands the weapon to the open weapon screen's pick.
    void Equip();
    void ShowFormInfo();

    const WeaponItemData& weapon() const { return weaponItemData; }

protected:
    void OnOpen(const std::any& userData) override;

private:
    WeaponItemData weaponItemData;
};

} // namespace Kestrune

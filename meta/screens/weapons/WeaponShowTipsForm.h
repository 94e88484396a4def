#pragma once

#include <string>

#include "app/ui/UGuiForm.h"
#include "data/save/records/MetaRecords.h"

namespace Engine::UI {
class Image;
class Selectable;
class Slider;
class Text;
}
namespace Engine {
class Transform;
}

namespace Kestrune {

struct PropLevelData;

// The weapon detail pop-up: name, quality, introduction, level, the properties with their next-level gains,
// the card-piece progress, the level-up with its cost and the control that picks the weapon for an equipped
// slot. The user data is the weapon's WeaponItemData.
class WeaponShowTipsForm final : public UGuiForm {
public:
    static constexpr int kShortText = 500087;

    // Buys one level through the weapon controller, which pays both costs itself, and redraws; a refusal
    // toasts the missing item.
    void Upgrade();
    // Closes the pop-up and hands the weapon to the open weapon screen's pick.
    void Equip();
    void ShowFormInfo();
    // Fills the property lines below "PropContent" and hides the lines past the weapon's properties.
    void ShowPropInfo();

    // A property line's value: percent for a percentage property, the next level's gain in green.
    static std::string PropValueText(const PropLevelData& data, bool percentage, bool showGain);

    const WeaponItemData& weapon() const { return weaponItemData; }

protected:
    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;

private:
    Engine::UI::Text* mName_Weapon = nullptr;
    Engine::UI::Image* mQualityBackground = nullptr;
    Engine::UI::Text* mName_WeaponQuality = nullptr;
    Engine::UI::Image* mImage_Weapon = nullptr;
    Engine::UI::Image* mImage_WeaponIcon = nullptr;
    Engine::UI::Text* mText_DetailMail = nullptr;
    Engine::Transform* mPropContent = nullptr;
    Engine::GameObject* maxSlider = nullptr;
    Engine::UI::Slider* upgradeSlider = nullptr;
    Engine::UI::Text* upgradeText = nullptr;
    Engine::UI::Slider* canUpgradeSlider = nullptr;
    Engine::UI::Text* canUpgradeText = nullptr;
    Engine::UI::Image* mCostIcon = nullptr;
    Engine::UI::Text* mText_ConstNum = nullptr;
    Engine::UI::Selectable* mButton_Upgrade = nullptr;
    Engine::UI::Selectable* mButton_Equip = nullptr;
    Engine::GameObject* upgradeMask = nullptr;
    Engine::GameObject* equipMask = nullptr;
    Engine::UI::Text* mText_Level = nullptr;
    Engine::GameObject* mLevel_BG = nullptr;
    WeaponItemData weaponItemData;
};

} // namespace Kestrune

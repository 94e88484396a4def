#pragma once

#include <vector>

#include "data/save/records/MetaRecords.h"
#include "platform/engine/scene/Component.h"

namespace Engine {
class GameObject;
}
namespace Engine::UI {
class Image;
class Slider;
class Text;
}

namespace Kestrune {

// The card of one weapon: name, level, card-piece progress and the equipped mark; on the top row it stands
// for an equipped slot.
class WeaponCardItem final : public Engine::Component {
public:
    // pos: the slot of a top-row card, -1 for a list card; isTop hides the progress.
    void SetData(int pos, const WeaponItemData& data, bool isTop);
    void SetShake(bool isSelect);
    // Opens the weapon detail pop-up.
    void OnShowDowmTips();
    // Asks the open weapon screen to put the picked weapon into this card's slot.
    void OnUpWeapon();

    int pos() const { return mPos; }
    const WeaponItemData& data() const { return mData; }

private:
    void Bind();

    Engine::GameObject* mLight = nullptr;
    Engine::UI::Text* mText_Name = nullptr;
    Engine::GameObject* mLevel_BG = nullptr;
    Engine::UI::Text* mText_Level = nullptr;
    int mPos = -1;
    WeaponItemData mData;
    Engine::GameObject* HasEquip = nullptr;
    Engine::GameObject* maxSlider = nullptr;
    Engine::UI::Slider* upgradeSlider = nullptr;
    Engine::UI::Text* upgradeText = nullptr;
    Engine::UI::Slider* canUpgradeSlider = nullptr;
    Engine::UI::Text* canUpgradeText = nullptr;
    Engine::UI::Image* shadowImage = nullptr;
    Engine::GameObject* mGreenArrow = nullptr;
    bool bound_ = false;
};

// One list row of up to five weapon cards.
class WeaponShowRowItem final : public Engine::Component {
public:
    void SetItemCard(const std::vector<WeaponItemData>& weaponData, int type);

private:
    std::vector<WeaponCardItem*> cardItems;
    int type = 0;
};

// The header row: the weapons' total level and their health and attack bonuses.
class WeaponInfoItem final : public Engine::Component {
public:
    void SetData();
};

// The pieces and coins of a weapon's next level as the cards and the detail pop-up show them.
struct WeaponProgress {
    bool atMax = false;
    int held = 0, needed = 0, coins = 0;
    bool canUpgrade() const { return !atMax && held >= needed; }
};
WeaponProgress ProgressOf(const WeaponItemData& weapon);

// The equipped weapons on the top row's cards, in slot order; cards past the last equipped one hide.
void ShowEquippedWeapons(const std::vector<WeaponCardItem*>& cards, bool isTop);

} // namespace Kestrune

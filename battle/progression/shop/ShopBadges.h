#pragma once

#include <string>
#include <vector>

#include "battle/progression/shop/ShopBubbles.h"
#include "platform/engine/scene/Component.h"

namespace Kestrune {

// A tip bubble of the shop form ("ShopCombainBubble", "ShopTarotBubble"): a text shown for `showTime` seconds.
class BubbleItem final : public Engine::Component {
public:
    // "Text_Weapon_Des" shows the localized text `descId` and the bubble shows.
    void ShowBubble(int descId);
    void HideBubble() { bubble_.Hide(); }
    bool IsShown() const { return bubble_.IsShown(); }
    void Advance(float dt) { bubble_.Advance(dt); }

    float showTime = 3.0f;

private:
    TimedBubble bubble_;
};

// One combination badge under "Buff_Weapon": the combination's colour, icon and count, and a bubble with the
// bonus of that count and the weapons of the combination that are equipped.
class WeaponCombineItem final : public Engine::Component {
public:
    void SetData(int id, int count);
    // The row of "Weapon_Fetter_Manager": one icon per equipped weapon of the combination, the rest hidden
    // (redrawn only when those weapons change).
    void ShowWeaponIcons(int id);
    // A click shows the bubble for 5 s.
    void OnClick();
    void ShowBubble();
    void HideBubble() { Bubble().Hide(); }
    // The badge's toggle: switched off hides the bubble.
    void OnValueChanged(bool isOn);
    void Advance(float dt) { bubble_.Advance(dt); }

    int combineId() const { return id_; }
    int count() const { return count_; }
protected:
    void Start() override;

private:
    // The badge's "Image_Bubble_BG" (found on first use: the badges wait inactive in the template).
    TimedBubble& Bubble();

    TimedBubble bubble_;
    int id_ = 0;
    int count_ = 0;
    std::vector<int> shownWeapons_;
    bool iconsShown_ = false;
};

void RegisterShopBadges();

} // namespace Kestrune

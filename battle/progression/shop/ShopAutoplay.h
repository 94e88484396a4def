#pragma once

namespace Kestrune {

class CombatChest;

// The scripted player in the shop between stages, a moment after the panel showed (after opening the chest
// picked up in the stage and buying the chest's cards it can pay for): it rerolls when it can
// pay, buys the offered weapons of the gun groups it carries (merging them into equal ones), merges equal
// equipped weapons, spends a rogue-buff chance when it has one and can pay, and goes on to the next stage. A
// merge show closes as soon as it may.
class ShopAutoplay {
public:
    static constexpr float kActSeconds = 0.5f;
    static constexpr float kChestLookSeconds = 1.5f;

    ShopAutoplay();
    ~ShopAutoplay();
    ShopAutoplay(const ShopAutoplay&) = delete;
    ShopAutoplay& operator=(const ShopAutoplay&) = delete;

    void Step(float realSeconds);
    // One visit: everything above at once.
    static void Shop();
    // One step at an open chest: tap it, or once its cards show, buy those it can pay for and close it.
    static void OpenChest(CombatChest& chest);

private:
    float seconds_ = 0.0f;
};

} // namespace Kestrune

#pragma once

#include "battle/presentation/BattleFormsAutoplay.h"
#include "battle/progression/shop/ShopAutoplay.h"
#include "platform/engine/scene/Component.h"

namespace Program {

// The scripted player of headless runs: plays each battle's pass with the scripted hero to its success or
// failure, then goes to the menu and starts the next pass from there (a main pass with the home screen's
// start button), so that a run walks the whole procedure chain again and again.
class Autoplay final : public Engine::Component {
public:
    // Seconds on the battle screen after a pass has ended, before the menu.
    static constexpr float kSecondsAfterPass = 1.0f;
    static constexpr float kSecondsInMenu = 1.5f;
    static constexpr float kSecondsOnPopup = 0.5f;

    int runsStarted() const { return runsStarted_; }
    int menusReached() const { return menusReached_; }

protected:
    void Update() override;

private:
    static constexpr int kMainPass = 1;

    // Announces the features that have become unlockable and unlocks them.
    void UnlockAnnouncedFeatures();
    // Takes the idle reward once its waiting time is over.
    static void ClaimIdleReward();
    // The energy of a run, bought with gems when short; false when it cannot be had now.
    static bool PayForRun(int energyCost);
    static bool HasRunEnergy(int energyCost);
    // Taps away the reward or level-up panel the pop-up queue shows (in the menu any queued pop-up), one per
    // answer delay; true while one is showing.
    bool CloseQueuedPopup(bool anyForm);

    const void* procedure_ = nullptr; // the procedure the timer belongs to
    float secondsInProcedure_ = 0.0f;
    bool asked_ = false;
    int runsStarted_ = 0;
    int menusReached_ = 0;
    int nextPass_ = 0;
    Kestrune::BattleFormsAutoplay battleForms_;
    Kestrune::ShopAutoplay shop_;
    int passesEndedAtEntry_ = 0;
    float secondsAfterPass_ = 0.0f;
    float secondsOnPopup_ = 0.0f;
};

} // namespace Program

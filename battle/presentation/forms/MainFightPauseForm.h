#pragma once

#include <string>
#include <vector>

#include "app/ui/UGuiForm.h"
#include "battle/presentation/FightStatus.h"

namespace Kestrune {

// The pause form: the pass and stage, the rogue buffs taken with a tip for each, the weapons held with their
// levels and the sound switch; it resumes the battle or, once confirmed, gives the pass up.
class MainFightPauseForm final : public UGuiForm {
public:
    static constexpr int kBuffSlots = 6;
    static constexpr int kWeaponSlots = 6;

    void GoPlay();
    void GoHome();
    void OnSoundMuteClick();
    void CloseTip();
    // The tip of buff slot `index`.
    void OpenBuffTip(int index);
    bool isMute() const { return isMute_; }
    // A switch that was never stored counts as on.
    static bool SoundSwitchOn(const char* setting);

protected:
    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;

private:
    void ShowSkillBuff();
    void ShowSoundIcons();

    std::vector<int> buffIds_;
    std::vector<WeaponCountData> weaponsCountData_;
    bool isMute_ = false;
};

} // namespace Kestrune

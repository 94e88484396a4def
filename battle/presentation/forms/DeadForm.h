#pragma once

#include <functional>
#include <string>

#include "app/ui/UGuiForm.h"

namespace Kestrune {

// The open argument of the death form: the fight's part of a revive, and the way out of the pass.
struct DeadFormArgs {
    std::function<void()> revive;
    std::function<void()> leave;
};

// The death form: pauses the battle and offers a free revive while the pass holds one, else one paid by a
// rewarded advertisement while advertisement revives are left; with neither the pass ends as lost at once.
class DeadForm final : public UGuiForm {
public:
    static constexpr int kReviveAdvertisement = 3;
    static constexpr int kReviveSkill = 9004;
    static constexpr int kReviveEffect = 50055;

    void BringBackToLifeFree();
    void BringBackToLifeAds();
    // A revive that counts none: a debug-console operation only.
    void BringBackToLife();
    void BackToMenu();
    void BringBackToLifeAdsCallBack(bool isOk);
    // "stageId_1" during a boss fight, "stageId_2" otherwise: the record of the last revive.
    static std::string RebornRecord(int stageId, bool bossFight);
    static int AdvertisementReviveCount();
    const std::string& lastRebornRecord() const { return rebornRecord_; }

protected:
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;

private:
    void Relive();

    std::string rebornRecord_;
    DeadFormArgs args_;
};

} // namespace Kestrune

#pragma once

#include <functional>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ui/UGuiForm.h"
#include "data/save/records/PlayerItemData.h"
#include "platform/engine/scene/Component.h"

namespace Kestrune {

// One pass of the per-pass idle screen: its name, icon, lock and the chest of its away reward. The pass is
// set in the template ("passId").
class StageItemBase final : public Engine::Component {
public:
    using OnItemClick = std::function<void(int passId)>;

    void ApplyProperties(const nlohmann::json& properties) override;
    // The entry's button.
    void OnClicked();
    void OnInitData();
    bool GetChestState() const;
    void SetChestState(bool show);

    int passId() const { return passId_; }
    OnItemClick onItemClick;

private:
    int passId_ = 0;
};

// The older idle screen: a chest per cleared pass that fills over whole hours, a tip with a pass's hourly
// yield, a collect-all button and a quick pick-up of twelve hours per pass paid by advertisements. The
// collections are the away-reward controller's.
class IdleRewardForm final : public UGuiForm {
public:
    static constexpr int kLockedPassText = 500109;

    void OnClickedStageItem(int passId);
    void PickAllReward();
    void QuickReward();
    void QuickReward_Ok();
    void QuickReward_Cancle();
    void CloseTip();
    void ShowRewardItems(const std::vector<ItemData>& items);

    const std::vector<StageItemBase*>& stageItems() const { return stageItems_; }

protected:
    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    void RefreshTop();
    void RefreshQuickPanel();
    void ToastNow(const std::string& text);

    std::vector<StageItemBase*> stageItems_;
};

} // namespace Kestrune

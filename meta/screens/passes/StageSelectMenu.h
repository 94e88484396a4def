#pragma once

#include <functional>
#include <map>

#include <nlohmann/json.hpp>

#include "app/ui/UGuiForm.h"
#include "platform/engine/scene/Component.h"

namespace Kestrune {

class CenterOnChild_UGUI;
class DataTable_Pass;

// One row of the pass chooser: the pass's name, index text, coming-soon text and lock.
class StageItem final : public Engine::Component {
public:
    static constexpr int kComingSoonText = 500091;
    static constexpr int kPassIndexText = 500092;

    const DataTable_Pass* m_Data = nullptr;
    int ItemIndex = 0;
    std::function<void(int index)> OnItemClick;

    // The row's button.
    void onItemClick();
    // Draws the row; `currentPassId` is the player's progress.
    void OnInitData(int currentPassId);
};

// The pass chooser: a carousel of the main passes up to one beyond the player's progress. Confirming makes
// the centred pass the home screen's chosen pass; a pass beyond the progress cannot be confirmed.
class StageSelectMenu final : public UGuiForm {
public:
    static constexpr int kLockedPassText = 500109;
    static constexpr int kCenterSound = 1114;

    void OnCenterChanged(int index);
    void OnClickItem(int index);
    // The confirm button.
    void SelectStage();

    int currentSelectPassID() const { return currentSelectPassID_; }
    int rowCount() const { return static_cast<int>(shopDic.size()); }
    void ApplyProperties(const nlohmann::json& properties) override;

protected:
    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;

private:
    void ShowConfirm();

    nlohmann::json rowTemplate_;
    CenterOnChild_UGUI* centerOnChild_UGUI = nullptr;
    Engine::GameObject* content_ = nullptr;
    Engine::GameObject* btn_go = nullptr;
    int currentSelectPassID_ = 0;
    int currentPassId = 0;
    std::map<int, StageItem*> shopDic;
    int ShowIndex = 0;
};

} // namespace Kestrune

#pragma once

#include <vector>

#include "app/ui/UGuiForm.h"

namespace Engine::UI {
class Scrollbar;
class Text;
}

namespace Kestrune {

class AchivementView;
class DailyMissionView;
class DataTable_MissionActive;
class WeeklyMissionView;

// The mission screen: daily quests, weekly quests and achievements on three pages side by side, moved by
// the tabs or by dragging, with the top bar of coins, gems and energy.
class MissionForm final : public UGuiForm {
public:
    static constexpr float kSmoothTime = 0.2f;
    static constexpr float kPageWidth = 1080.0f;

    // Tab buttons 1, 2, 3: daily, weekly, achievements; any other index keeps the target.
    void JumpTo(int index);
    // Closes this form and opens the shop on `shopValue`.
    void JumpToShop(int shopValue);
    void OnPointerDown();
    void OnPointerUp();
    void InitPagesView();
    void RefreshTop();

    float targetValue() const { return mTargetValue; }
    bool needMove() const { return mNeedMove; }
    Engine::UI::Scrollbar* scrollbar() const { return m_Scrollbar; }
    DailyMissionView* dailyView() const { return dailyMissionView; }
    WeeklyMissionView* weeklyView() const { return weeklyMissionView; }
    AchivementView* achievementView() const { return achivementView; }

protected:
    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    void InitData();
    void RecolourTabs();
    void PlacePages();

    bool mNeedMove = false;
    Engine::UI::Scrollbar* m_Scrollbar = nullptr;
    float mTargetValue = 0.0f;
    float mMoveSpeed = 0.0f;
    Engine::UI::Text* m_GoldText = nullptr;
    Engine::UI::Text* m_GemText = nullptr;
    Engine::UI::Text* m_EnergyText = nullptr;
    DailyMissionView* dailyMissionView = nullptr;
    WeeklyMissionView* weeklyMissionView = nullptr;
    AchivementView* achivementView = nullptr;
    std::vector<const DataTable_MissionActive*> dailyActiveData;
    std::vector<const DataTable_MissionActive*> weeklyActiveData;
    Engine::UI::Text* m_Text_Daily = nullptr;
    Engine::UI::Text* m_Text_Week = nullptr;
    Engine::UI::Text* m_Text_Achivement = nullptr;
    Engine::Transform* pages_ = nullptr;
};

} // namespace Kestrune

#pragma once

#include <optional>
#include <vector>

#include "app/ui/UGuiForm.h"
#include "common/types/ModuleName.h"
#include "meta/screens/home/MenuHeroAnimation.h"

namespace Engine {
class Animator;
class GameObject;
}
namespace Engine::UI {
class Slider;
class Text;
}
namespace Framework {
class GameEventArgs;
}

namespace Kestrune {

class DataTable_Pass;
class ProMenu;
class TaiTanView;

// The home screen: the top bar (energy with its countdown, gems, coins, talent cores, keys, the level),
// the chosen pass with its cost and the start button, the three pages and the openers of the other meta
// screens. Rules live in the controllers; the form draws their state and calls their operations.
class MainMenuForm final : public UGuiForm {
public:
    // The home screen's endless switch; nothing sets it.
    static inline bool isEndlessGame = false;
    static constexpr int kLockedText = 500088;
    static constexpr int kPassIndexText = 500092;

    // Openers bound to the template's buttons; a remembering one redraws the pass panel when its form closes.
    void OpenSettingForm();
    void OpenEmailBoxForm();
    void OpenIdleRewardsForm();
    // The older per-pass idle screen, once a pass has been reached.
    void OpenIdleRewardForm();
    void OpenSevenDayLogin();
    void OpenSevenDayTask();
    void OpenEnergyExchangeForm();
    void OpenMissionForm();
    // The talent pages, the skill groups and the in-fight talents, each once its feature is unlocked.
    void OpenTalentForm();
    void OpenSkillForm();
    void OpenFightTalentForm();
    void OpenTalentLineForm();
    // The online reward: the countdown to the due reward, and its claim button.
    void ResetOnlineReward();
    void RefreshOnlineRwdTip();
    void GetOnlineReward();
    // Shows the one of the three idle-reward icons that tells how full the idle reward is.
    void RefreshIdleRewardState();
    void OpenChallengeForm();
    void OpenCommonTextForm();
    void OpenGMFrom();
    // The pass chooser, given the chosen pass and the endless switch.
    void ChangeStage();
    void OpenPassBuff();
    // The start button (the run's rules are the run-start controller's).
    void StartGame();

    // Page operations: weapons (1), home (2), shop (3).
    void ChangeGold();
    void ChangeMainMenuForm();
    void ChangeZhenhux();
    // Records the page target of a page number 1 to 3.
    void OnButtonClick(int value);
    // A tab was clicked: records its page target and highlights it.
    void OnClickFunction(Engine::GameObject* obj);
    // Plays a show move of the menu hero.
    void PlayOutRoleShow();

    // Completes a feature's unlock (after its presentation, when it has one) and switches its lock overlays.
    void DoUnLockModule(ModuleName module);

    // Draws the pass panel from the chosen pass.
    void RefreshCurrentData();
    void RefreshTopData();

    int currentSelect() const { return m_CurrentSelect; }
    void SetCurrentSelect(int passId) { m_CurrentSelect = passId; }
    int currentPos() const { return m_currentPos; }
    float targetValue() const { return mTargetValue; }
    int energyLimit() const { return energyLimit_; }
    TaiTanView* taiTanView() const { return m_TaiTanView; }
    // Index of the highlighted tab in "Button_Mask", "Button_Home", "Button_Talent".
    int highlightedTab() const { return currentPage; }

protected:
    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    void Subscribe(bool on);
    void OnItemChanged(const void* sender, Framework::GameEventArgs& e);
    void OnFormClosed(const void* sender, Framework::GameEventArgs& e);
    void OnFormOpened(const void* sender, Framework::GameEventArgs& e);
    void OnModuleUnLock(const void* sender, Framework::GameEventArgs& e);
    void OnTopDataChanged(const void* sender, Framework::GameEventArgs& e);
    void OnRefreshActivityEnter(const void* sender, Framework::GameEventArgs& e);
    // A feature's presentation closed: the weapons' and the shop's tutorial hands, until each has been used.
    void OnUnlockSystemOver(const void* sender, Framework::GameEventArgs& e);
    // The seven-day entries, when the template has them.
    void InitActivityEntries();
    // Announces the features that have become unlockable when no pop-up is over the home screen.
    void CheckIsActive();
    void SetLockOverlays();
    void ChangePos(int pos);
    // The three tabs: each click also highlights its tab.
    void BuildTabs();
    // Raises the clicked tab and lowers the one highlighted before; the current tab changes nothing.
    void OnButtomButtonShow(Engine::GameObject* obj);
    Engine::Animator* HeroAnimator() const;
    // Opens a form and remembers its serial id.
    void OpenRemembered(int formId, std::any userData);
    bool Unlocked(int module) const;
    void ToastNow(int textId);
    void CloseIfOpen(int formId);
    void UpdateOnLineReward(float delayTime);
    void ToastTextNow(const std::string& text);

    ProMenu* m_ProMenu = nullptr;
    int m_CurrentSelect = 1;
    const DataTable_Pass* m_Data = nullptr;
    std::optional<int> m_OpenUIID;
    int m_currentPos = 2;
    float mTargetValue = 0.5f;
    int energyLimit_ = 0;
    Engine::UI::Text* energyText_ = nullptr;
    Engine::UI::Text* onlineRewardText = nullptr;
    int onlineRewardTimeSpan = 0;
    float onlineLifeTime = 0.0f;
    int onlineGetIndex = 0;
    int onLineTimeUnit = 0;
    bool onlineOver = false;
    Engine::UI::Text* energyTime_ = nullptr;
    Engine::UI::Slider* levelBar_ = nullptr;
    TaiTanView* m_TaiTanView = nullptr;
    Engine::GameObject* HandGuide = nullptr;
    Engine::GameObject* HandGuideTalent = nullptr;
    std::vector<Engine::GameObject*> mButtonList;
    int currentPage = 1;
    MenuHeroAnimation heroAnimation_;
};

} // namespace Kestrune

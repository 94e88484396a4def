#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/ui/UGuiForm.h"
#include "battle/presentation/hud/KillCombo.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector2.h"

namespace Engine::UI {
class Image;
class Joystick;
class Text;
}
namespace Framework {
class GameEventArgs;
}

namespace Kestrune {

class EnemyEntity;

// The battle HUD, open for the whole fight: the joystick and the swipe to roll, the stage panel, the hero and
// boss health, the experience bar and level, the roll gauge and the screen flash.
class MainFightForm final : public UGuiForm {
public:
    enum class StageState { None = 0, Starting = 1, PlayingNormal = 2, PlayingKill = 3, PlayingBoss = 4 };

    // Joystick and swipe input: each becomes one queued JoystickEventArgs.
    void OnMoveStart();
    void OnMove(Engine::Vector2 vector);
    void OnMoveEnd();
    void OnTouchDown();
    void OnTouchUp();
    // The same at given screen points and game clock (the touch area and scripted players).
    void TouchDownAt(Engine::Vector2 screen, float clock);
    void TouchUpAt(Engine::Vector2 screen, float clock);

    // Opens the pause form.
    void OnStopFight();

    void StageStartBegin();
    void FreshKillNumber(bool normalStart, bool stageOverStart);
    void FreshStageTime();
    void UpdateStageInfo();
    void RefreshHeroHpBar();
    void RefreshBossHp(bool refreshMax);
    void OnRefreshLevelExp();
    void OnUIFlash(float start, float stay, float end, Engine::Color colour);
    // The chest pointers take the fight's chests again: pointer i shows chest i, pointers past the last chest
    // show none.
    void OnUpdateChestIcon();
    // The chest (entity id, 0 for none) each pointer shows, in the pointers' order.
    const std::vector<int>& chestTargets() const { return chestTargets_; }

    // The kill combo: one step, the next tier for the current count, and the coins of a finished combo.
    void OnRefreshCombie();
    void RefrehshNextCombie();
    void GetCombieReword();
    const KillCombo& combo() const { return combo_; }

    // The weapon cooldown slots: filled from the weapons with talents, their levels redrawn on weapon changes
    // (a level that rose also shows a toast).
    void InitWeaponData();
    void OnUpdateWeaponCount();
    // The equip ids of the weapons with talents, from the meta-game (none without).
    inline static std::function<std::vector<int>()> upWeaponTalents;

    // The debug panel, offered only while the debug console is on; every operation checks it again.
    void OnShowDebug();
    void OnCloseDebug();
    void OnAddWaveDebug();
    void OnAddAllWaveDebug();
    void OnAddBuffNew();
    void OnTianxiawudi();
    void OnClearTianxiawudi();
    void OnChangeNextStage();
    void OnChangeNextPass();
    void ChangeToCostomStage();
    void UnlockAllPass();
    void OnAddWeapon();
    void OnAddWeaponPickable();
    void OnAddRougeBuff();
    void OnTestAllSkillBuff();
    void OnAddRougeTest();
    void OnAddRougeTestNext();
    void OnAddRougeTestNextLv();
    void OnCleanWeapon();
    void OnCloseAutoDropWeapon();
    void OnOpenAutoDropWeapon();
    void OnAddReward();
    void DebugAddKey();
    void OnSelectRogue();
    void CloseSpriteManager();
    void CloseOnAliveUpdate();
    void CloseIsUpdasAlive();
    void PlaySaving128() { PlaySaving(0); }
    void PlaySaving110() { PlaySaving(3); }
    void PlaySaving100() { PlaySaving(2); }
    void PlaySaving90() { PlaySaving(1); }
    int debugTestRogueLv = 0; // the card preview's level, 0 to 4
    // The walk animation and speed of the enemies of entity asset 901.
    inline static int m_Showsdjoe = 0;

    // The first stage's tutorial tips: a tip shown takes `txt` and cancels a pending auto-hide; a `delay` above 0
    // hides both tips after that many seconds of game time (the hand stays as it is).
    void ShowTTWeaponTip(bool show, const std::string& txt, float delay);
    void ShowTTBossTip(bool show, const std::string& txt, float delay);
    void ShowTTBossHand(bool show);
    // Freezes the tutorial's enemy (entity time scale 0) until UnpauseTTBoss, which also restarts the hero's skills.
    void PauseTTBoss(EnemyEntity* enemy);
    void UnpauseTTBoss();
    // Runs a pending auto-hide of the tips on by the frame's game time (called by the form's update).
    void UpdateTTTips(float deltaTime);

    StageState stageState() const { return stageState_; }
    // The HUD of the open fight, or nullptr.
    static MainFightForm* Open();

protected:
    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    void Subscribe(bool on);
    void OnStageStart(const void*, Framework::GameEventArgs&);
    void OnStageOver(const void*, Framework::GameEventArgs& e);
    void OnKill(const void*, Framework::GameEventArgs&);
    void OnHeroHp(const void*, Framework::GameEventArgs& e);
    void OnBossHp(const void*, Framework::GameEventArgs&);
    void OnUpgradeWeapon(const void*, Framework::GameEventArgs&);
    void OnBossHpMax(const void*, Framework::GameEventArgs&);
    void OnLevelExp(const void*, Framework::GameEventArgs&);
    void OnFightState(const void*, Framework::GameEventArgs& e);
    void OnRollCd(const void*, Framework::GameEventArgs& e);
    void OnFlash(const void*, Framework::GameEventArgs& e);
    void OnSkillChange(const void*, Framework::GameEventArgs&);
    void OnChestIcon(const void*, Framework::GameEventArgs&) { OnUpdateChestIcon(); }
    void ReduceHeroHp();
    void UpdateHeroHpPos();
    void SetStickImages(bool shown);
    // The mission panel: 0 the whole mission, 1 its progress, 2 hidden.
    void RefreshTask(int taskType);
    // The pointers of the chests off screen, with their distance from the hero.
    void UpdateChestPointers();
    void UpdateCombine(float elapseSeconds);
    // Each reward flies as `icons` icons, each adding the reward's value as it arrives.
    void PayCombo(KillCombo::Reward reward, int icons = 1);
    std::optional<int> DebugField(const char* name) const;
    void InsertRogueBuffForTest(int buffId);
    void PlaySaving(int walk);
    void UpdateDebugStatistics();
    void PlayFeel(const std::string& name, const Engine::GameObject* at);

    Engine::UI::Joystick* m_Joystick = nullptr;
    Engine::GameObject* touchBackground = nullptr;
    Engine::GameObject* touchThumbDir = nullptr;
    Engine::GameObject* touchThumb = nullptr;
    Engine::Vector2 touchStartPos, touchEndPos;
    bool isTouchDown = false;
    float touchDownTime = 0.0f;

    Engine::GameObject* HeroHp_Obj = nullptr;
    Engine::UI::Text* HeroHp_Value = nullptr;
    Engine::UI::Image* HeroHp_Image = nullptr;
    Engine::UI::Image* HeroSheild_Image = nullptr;
    Engine::UI::Image* Hit_Bg = nullptr;
    float hitBlink = 0.0f; // seconds of game time left of the hit overlay's blinks

    Engine::GameObject* BossHp_Obj = nullptr;
    Engine::UI::Image* BossHp_Image = nullptr;
    Engine::UI::Text* BossHp_Left = nullptr;
    float currentBossHpValue = 0.0f, maxBossHpValue = 0.0f;

    Engine::GameObject* LevelExp_bg = nullptr;
    Engine::UI::Image* Image_ExpSlider = nullptr;
    Engine::UI::Text* ExpLevelValue = nullptr;

    Engine::UI::Image* RollMoveCD_Image = nullptr;
    Engine::UI::Image* RollMoveCDOut_Image = nullptr;

    Engine::UI::Image* Flash_Bg = nullptr;
    Engine::Color flashColour;
    float flashStart = 0.0f, flashStay = 0.0f, flashEnd = 0.0f, flashAge = -1.0f;

    StageState stageState_ = StageState::None;
    int stageSuccessType = 0;
    Engine::UI::Text* stage_Desc = nullptr;
    Engine::GameObject* stageTarget_Time = nullptr;
    Engine::UI::Text* stageTarget_Time_Left = nullptr;
    Engine::GameObject* stageTarget_KillNumber = nullptr;
    Engine::UI::Text* stageTarget_KillNumber_Left = nullptr;
    Engine::UI::Image* stageTarget_KillNumber_Slider = nullptr;
    Engine::GameObject* stageTip_Over = nullptr;
    float stageTipOverLeft = 0.0f;
    void ShowTTTip(const char* tip, const char* text, bool show, const std::string& txt, float delay);
    bool queueToHideTTip = false;
    float queueToHideTTime = 0.0f;
    int ttBoss = 0; // the frozen enemy's entity id, 0 for none
    bool subscribed_ = false;
    std::vector<int> chestTargets_;

    std::vector<int> slotLevels_; // the total level each weapon slot showed last
    KillCombo combo_;
    Engine::GameObject* combieTextRoot = nullptr;
    Engine::UI::Text* combieText = nullptr;
    Engine::UI::Image* Image_combie = nullptr;
    Engine::UI::Text* Coin_Value = nullptr;
};

} // namespace Kestrune

/*
 * Pauses the battle, fills the panel from the current fight and leaves either through GoPlay,
 * which resumes, or through GoHome, which asks before failing the pass. ShowSkillBuff copies the
 * buffs and weapons on opening, and OpenBuffTip later indexes that copy, so a tip matches the slot
 * on screen. The mute state is worked out from two stored settings and then drives both the icons
 * and what the next click does.
 */
#include "battle/presentation/forms/MainFightPauseForm.h"

#include <fmt/format.h>

#include "app/Game.h"
#include "app/ui/CommonForms.h"
#include "app/ui/UIExtension.h"
#include "app/utility/LocalizationExtension.h"
#include "battle/presentation/FormNodes.h"
#include "battle/presentation/forms/RogueCards.h"
#include "data/tables/DataTables.h"
#include "platform/engine/ui/Text.h"
#include "platform/framework/base/BaseComponent.h"
#include "platform/framework/setting/SettingComponent.h"
#include "platform/framework/sound/SoundComponent.h"
#include "platform/framework/sound/SoundGroup.h"
#include "platform/framework/ui/UIComponent.h"

namespace Kestrune {

namespace {

using Engine::UI::Text;
constexpr int kGiveUpQuestion = 500100;

// The value serves as both stored switch and volume: 1 stores "on" and sets the group to 1.0, 0
// stores "off" and silences it. A missing setting component or sound group skips just its own
// half.
void SetSwitch(const char* setting, const char* group, int value) {
    if (Game::Setting) Game::Setting->SetInt(setting, value);
    if (auto* g = Game::Sound ? Game::Sound->GetSoundGroup(group) : nullptr) g->SetVolume(static_cast<float>(value));
}

} // namespace

// Only a stored 0 counts as off; a missing component, an unstored setting or another number gives
// true.
bool MainFightPauseForm::SoundSwitchOn(const char* setting) {
    return !Game::Setting || !Game::Setting->HasSetting(setting) || Game::Setting->GetInt(setting, 1) != 0;
}

void MainFightPauseForm::OnInit(const std::any& userData) { UGuiForm::OnInit(userData); }

void MainFightPauseForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    if (Game::Base) Game::Base->PauseGame();
    IFightStatus& fight = IFightStatus::Current();
    // Pass 3 at stage position 5 reads "3-5".
    FormNodes::SetText(FormNodes::NodeComponent<Text>(gameObject(), "SceneInfo"),
                       fmt::format("{0}-{1}", fight.passId(), fight.stagePos()));
    ShowSkillBuff();
    // Muted means both switches are off. With music off and effects on the form shows the sound
    // icon, and the next click turns both off.
    isMute_ = !SoundSwitchOn("setting_Music") && !SoundSwitchOn("setting_SoundEffect");
    ShowSoundIcons();
    // The tip stays hidden until a buff is picked, even if it was active when the form was last
    // used.
    CloseTip();
}

void MainFightPauseForm::ShowSoundIcons() {
    FormNodes::SetActive(FormNodes::Node(gameObject(), "Sound_Icon"), !isMute_);
    FormNodes::SetActive(FormNodes::Node(gameObject(), "SoundClose_Icon"), isMute_);
}

void MainFightPauseForm::ShowSkillBuff() {
    IFightStatus& fight = IFightStatus::Current();
    buffIds_ = fight.skillBuffIds();
    weaponsCountData_ = fight.weapons();
    Engine::GameObject* root = gameObject();
    for (int i = 0; i < kBuffSlots; ++i) {
        // Node names count from 1 and the list from 0, so buffIds_[0] fills Buff_1.
        Engine::GameObject* slot = FormNodes::Node(root, fmt::format("CombatWeaponBuff/Buff_{0}", i + 1));
        // An id without a row hides its slot but doesn't shift the later ones, so slot and list
        // positions stay equal, which OpenBuffTip relies on. Buffs past kBuffSlots are not shown.
        const DataTable_SkillBuff* row = i < static_cast<int>(buffIds_.size()) ? RogueCards::Row(buffIds_[static_cast<size_t>(i)]) : nullptr;
        FormNodes::SetActive(slot, row != nullptr);
        if (row)
            FormNodes::SetText(FormNodes::NodeComponent<Text>(slot, "Label"), LocalizationExtension::GetInfoById(row->Name()));
    }
    for (int i = 0; i < kWeaponSlots; ++i) {
        Engine::GameObject* view = FormNodes::Node(root, fmt::format("WeaponStrip/Weapon_{0}", i + 1));
        // Level 0 hides the weapon slot, as does a position past the end of the list.
        const bool shown = i < static_cast<int>(weaponsCountData_.size()) && weaponsCountData_[static_cast<size_t>(i)].level != 0;
        FormNodes::SetActive(view, shown);
        if (!shown) continue;
        const WeaponCountData& w = weaponsCountData_[static_cast<size_t>(i)];
        Engine::GameObject* level = FormNodes::Node(view, "Text_Weapon_Level");
        // A negative level still shows the weapon, but without a level label; level 3 shows
        // "Lv.3".
        FormNodes::SetActive(level, w.level > 0);
        if (w.level > 0) FormNodes::SetText(level->GetComponent<Text>(), fmt::format("Lv.{0}", w.level));
    }
}

void MainFightPauseForm::OpenBuffTip(int index) {
    // The index counts from 0. With two buffs taken, 0 and 1 open a tip, while 2 or -1 leaves the
    // form as it is.
    if (index < 0 || index >= static_cast<int>(buffIds_.size())) return;
    const DataTable_SkillBuff* row = RogueCards::Row(buffIds_[static_cast<size_t>(index)]);
    if (!row) return;
    Engine::GameObject* tip = FormNodes::Node(gameObject(), "ButtonTips");
    FormNodes::SetActive(tip, true);
    FormNodes::SetText(FormNodes::NodeComponent<Text>(tip, "nameTxt"), LocalizationExtension::GetInfoById(row->Name()));
    FormNodes::SetText(FormNodes::NodeComponent<Text>(tip, "descTxt"),
                       RogueCards::DescribeText(*row, RogueCards::ShownLevel(row->Id())));
}

void MainFightPauseForm::CloseTip() { FormNodes::SetActive(FormNodes::Node(gameObject(), "ButtonTips"), false); }

void MainFightPauseForm::OnSoundMuteClick() {
    // Taken from the state before the flip below: a muted form writes 1 to both switches, an
    // unmuted one writes 0. Both always get the same value, so one click ends a mixed setting.
    const int v = isMute_ ? 1 : 0;
    SetSwitch("setting_Music", "Music", v);
    SetSwitch("setting_SoundEffect", "Sound", v);
    isMute_ = !isMute_;
    ShowSoundIcons();
}

void MainFightPauseForm::GoPlay() {
    Close();
    if (Game::Base) Game::Base->ResumeGame();
}

void MainFightPauseForm::GoHome() {
    if (!Game::UI) return;
    MessegeTipData question;
    question.MessegeId = kGiveUpQuestion;
    // Runs later, when the question calls it, so it captures nothing and looks the form up again.
    // A form that is already gone is skipped, but the pass is failed either way.
    question.mAction = [] {
        auto* form = Game::UI ? dynamic_cast<MainFightPauseForm*>(UIExtension::GetUIForm(*Game::UI, UIFormId::MainFightPauseForm)) : nullptr;
        if (form) form->Close();
        IFightStatus::Current().PassFailed(1);
    };
    // The pause form stays open beneath the question; nothing is given up until mAction runs.
    UIExtension::OpenUIForm(*Game::UI, UIFormId::MessegeTipForm, question);
}

} // namespace Kestrune

/*
 * Keeps four places in step for each option: the field, the settings store, the nodes that show
 * the state and, for music and sound, the volume of the sound group. OnOpen reads the stored
 * values and pushes them through the same setters the buttons use, with `force` set. Language
 * takes a different path: a choice is only held in the field while the confirmation panel is up,
 * then ResertGame stores it or CloseResert drops it.
 */
#include "meta/screens/rewards/SettingForm.h"

#include <algorithm>

#include "app/Game.h"
#include "meta/screens/ScreenNodes.h"
#include "platform/engine/ui/Text.h"
#include "platform/framework/debugger/DebuggerComponent.h"
#include "platform/framework/setting/SettingComponent.h"
#include "platform/framework/sound/SoundComponent.h"
#include "platform/framework/sound/SoundGroup.h"

namespace Kestrune {

namespace {

// Without a settings component the default is returned and Store does nothing, so the form still
// works for the session but keeps nothing.
int Stored(const char* key, int defaultValue) { return Game::Setting ? Game::Setting->GetInt(key, defaultValue) : defaultValue; }
void Store(const char* key, int value) {
    if (Game::Setting) Game::Setting->SetInt(key, value);
}
// Switching off sets the volume of the group to 0 and does not stop its sounds.
void SetGroupVolume(const char* group, int on) {
    if (auto* g = Game::Sound ? Game::Sound->GetSoundGroup(group) : nullptr) g->SetVolume(on ? 1.0f : 0.0f);
}
// Folds any stored or passed number into the two states the nodes know: -1 gives 0, 5 gives 1.
int OnOff(int value) { return value <= 0 ? 0 : 1; }

} // namespace

Engine::GameObject* SettingForm::NodeOf(const char* name) const { return Screens::Node(gameObject(), name); }

void SettingForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    Text_userId = Screens::NodeComponent<Engine::UI::Text>(gameObject(), "Text_userId");
    Screens::SetActive(NodeOf("resertGame_Panel"), false);
}

void SettingForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    // The language list starts closed at each opening, even if it was left open before.
    OnShowLanguage(false);
    // Forced, because a field may already equal the stored value: music starts at 1, and a stored
    // 1 would return early, leaving nodes and volume unset.
    SetLanguage(Stored("setting_Language", kDefaultLanguage), true);
    SetQuality(Stored("setting_Quality", kDefaultQuality), true);
    SetMusic(Stored("setting_Music", 1), true);
    SetShake(Stored("setting_Shake", 1), true);
    SetSoundEffect(Stored("setting_SoundEffect", 1), true);
    // The user id is shown only while the debugger window is active.
    if (Text_userId) Text_userId->gameObject()->SetActive(Framework::DebuggerComponent::IsActiveWindow());
}

void SettingForm::OnClose(bool isShutdown, const std::any& userData) {
    if (Game::Setting) Game::Setting->Save();
    UGuiForm::OnClose(isShutdown, userData);
}

void SettingForm::SetQuality(int quality, bool force) {
    // Out-of-range values move to the nearest level, so 7 becomes 2, and exactly one of the three
    // nodes below is active.
    quality = std::clamp(quality, 0, 2);
    // Pressing the current level again neither writes to the store nor touches the nodes.
    if (!force && quality == setting_Quality) return;
    setting_Quality = quality;
    Store("setting_Quality", quality);
    Screens::SetActive(NodeOf("quality_Low"), quality == 0);
    Screens::SetActive(NodeOf("quality_Mid"), quality == 1);
    Screens::SetActive(NodeOf("quality_High"), quality == 2);
}

void SettingForm::SetMusic(int music, bool force) {
    music = OnOff(music);
    if (!force && music == setting_Music) return;
    setting_Music = music;
    Store("setting_Music", music);
    Screens::SetActive(NodeOf("music_Close"), music == 0);
    Screens::SetActive(NodeOf("music_Open"), music == 1);
    SetGroupVolume("Music", music);
}

void SettingForm::SetShake(int shake, bool force) {
    shake = OnOff(shake);
    if (!force && shake == setting_shake) return;
    setting_shake = shake;
    Store("setting_Shake", shake);
    Screens::SetActive(NodeOf("shake_Close"), shake == 0);
    Screens::SetActive(NodeOf("shake_Open"), shake == 1);
}

void SettingForm::SetSoundEffect(int soundEffect, bool force) {
    soundEffect = OnOff(soundEffect);
    if (!force && soundEffect == setting_SoundEffect) return;
    setting_SoundEffect = soundEffect;
    Store("setting_SoundEffect", soundEffect);
    Screens::SetActive(NodeOf("soundEffect_Close"), soundEffect == 0);
    Screens::SetActive(NodeOf("soundEffect_Open"), soundEffect == 1);
    SetGroupVolume("Sound", soundEffect);
}

void SettingForm::ShowLanguageNodes() {
    // Language 1 shows only the English node, 2 only the Chinese one, and any other value, such as
    // the default 0, shows both.
    Screens::SetActive(NodeOf("language_English"), setting_Language != 2);
    Screens::SetActive(NodeOf("language_China"), setting_Language != 1);
}

void SettingForm::SetLanguage(int language, bool force) {
    // The choice is written to the field before it is confirmed. If the form closes with the
    // question open, the next OnOpen overwrites it with the stored language.
    setting_Language = language;
    if (force) {
        ShowLanguageNodes();
        return;
    }
    // A choice by the player stores nothing yet and leaves the language nodes alone; it only
    // raises the question.
    Screens::SetActive(NodeOf("resertGame_Panel"), true);
}

void SettingForm::OnShowLanguage(bool isShow) { Screens::SetActive(NodeOf("language_Panel"), isShow); }

void SettingForm::CloseResert() {
    // The store still holds the last confirmed language, so reading it back undoes the pending
    // choice.
    setting_Language = Stored("setting_Language", kDefaultLanguage);
    Screens::SetActive(NodeOf("resertGame_Panel"), false);
}

void SettingForm::ResertGame() {
    Store("setting_Language", setting_Language);
    // Saved right away instead of waiting for OnClose, so the confirmed language is kept even if
    // the game ends with the form open.
    if (Game::Setting) Game::Setting->Save();
    ShowLanguageNodes();
    Screens::SetActive(NodeOf("resertGame_Panel"), false);
    OnShowLanguage(false);
}

} // namespace Kestrune

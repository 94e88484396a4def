#pragma once

#include "app/ui/UGuiForm.h"

namespace Engine::UI {
class Text;
}

namespace Kestrune {

// The settings: quality, music, shake, sound effects and the language. Every change is stored in the
// settings store at once and the store is saved when the form closes; a language change waits for its
// confirmation, which stores it.
class SettingForm final : public UGuiForm {
public:
    static constexpr int kDefaultLanguage = 0;
    static constexpr int kDefaultQuality = 1;

    void SetQuality(int quality) { SetQuality(quality, false); }
    void SetMusic(int music) { SetMusic(music, false); }
    void SetShake(int shake) { SetShake(shake, false); }
    void SetSoundEffect(int soundEffect) { SetSoundEffect(soundEffect, false); }
    void SetPanelLanguage(int language) { SetLanguage(language, false); }
    void SetQuality(int quality, bool force);
    void SetMusic(int music, bool force);
    void SetShake(int shake, bool force);
    void SetSoundEffect(int soundEffect, bool force);
    void SetLanguage(int language, bool force);
    void ShowLanguage() { OnShowLanguage(true); }
    void HideLanguage() { OnShowLanguage(false); }
    void OnShowLanguage(bool isShow);
    // The restart confirmation: cancel, or store the chosen language (it applies from the next start).
    void CloseResert();
    void ResertGame();

    int quality() const { return setting_Quality; }
    int music() const { return setting_Music; }
    int shake() const { return setting_shake; }
    int soundEffect() const { return setting_SoundEffect; }
    int language() const { return setting_Language; }

protected:
    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;

private:
    void ShowLanguageNodes();
    Engine::GameObject* NodeOf(const char* name) const;

    inline static int setting_Language = kDefaultLanguage;
    inline static int setting_Quality = kDefaultQuality;
    inline static int setting_shake = 1;
    inline static int setting_SoundEffect = 1;
    int setting_Music = 1;
    Engine::UI::Text* Text_userId = nullptr;
};

} // namespace Kestrune

#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/scene/Coroutine.h"
#include "platform/framework/ui/UIFormLogic.h"

namespace Engine::UI {
class Canvas;
class CanvasGroup;
class Text;
}

namespace Kestrune {

class UGuiFormExtension;

// Base of every form of the game: prepares the form's canvas at the first build, keeps the form's own
// sorting order under the manager's depth changes, swaps its text fonts for the current language's main
// fonts and forwards open, close and update to an optional animation component. A derived form calls the
// base step first in every step it overrides.
class UGuiForm : public Framework::UIFormLogic {
public:
    static constexpr int DepthFactor = 100;
    static constexpr float FadeTime = 0.3f;

    // The sorting order the form's canvas had in its asset.
    int OriginalDepth() const { return originalDepth_; }
    void SetOriginalDepth(int depth) { originalDepth_ = depth; }
    // The current sorting order of the form's canvas.
    int Depth() const;
    Engine::UI::Canvas* cachedCanvas() const { return m_CachedCanvas; }
    Engine::UI::CanvasGroup* canvasGroup() const { return m_CanvasGroup; }

    // Closes the form at once (`ignoreFade` changes nothing), after stopping its routines.
    void Close();
    void Close(bool ignoreFade);
    // Fades the form out over `duration`, then closes it.
    Engine::Routine CloseCo(float duration);
    // Does nothing: forms call it where a click sound was once planned.
    void PlayUISound(int uiSoundId) { (void)uiSoundId; }

    uint64_t StartCoroutine(Engine::Routine routine);
    void StopAllCoroutines();

    // The main fonts of the current language, by key: a font name from its first "_" on ("_" without one).
    static std::string FontKey(std::string_view fontName);
    // Keeps the first font of each key.
    static void AddMainFont(const std::string& fontName);
    static void ClearMainFont();
    static void ReplaceFont(Engine::UI::Text* text);
    static const std::map<std::string, std::string>& MainFonts() { return m_MainFontAssets; }

protected:
    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;
    void OnResume() override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnDepthChanged(int uiGroupDepth, int depthInUIGroup) override;

    UGuiFormExtension* _extension = nullptr;
    Engine::UI::Canvas* m_CachedCanvas = nullptr;
    Engine::UI::CanvasGroup* m_CanvasGroup = nullptr;

private:
    std::vector<Engine::UI::Canvas*> m_CachedCanvasContainer;
    int originalDepth_ = 0;
    inline static std::map<std::string, std::string> m_MainFontAssets;
};

} // namespace Kestrune

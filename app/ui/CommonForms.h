#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/ui/UGuiForm.h"
#include "platform/engine/scene/ObjectRef.h"

namespace Engine::UI {
class Text;
}
namespace Framework {
class GameEventArgs;
}

namespace Kestrune {

class ObjectCache;

// Shows each ToastEventArgs message for 1.5 s of game time at one place; toasts sent close together overlap.
class CommonToast final : public UGuiForm {
public:
    static constexpr float kShowSeconds = 1.5f;
    static constexpr float kToastHeight = 850.0f;

    void OnShow(const void* sender, Framework::GameEventArgs& e);
    void ShowMessege(const std::string& tips);
    // Opens the debug console when the debugger window is active.
    void ShowGM();

    void ApplyProperties(const nlohmann::json& properties) override;
    CommonToast();
    ~CommonToast() override;

protected:
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;

private:
    Engine::Routine HideLater(Engine::ObjectRef toast);

    std::string noticeRootPath_;
    Engine::ObjectRef m_NoticeRoot;
    std::unique_ptr<ObjectCache> m_ObjectMessageCache;
};

// The request of a confirm dialog.
struct MessegeTipData {
    int MessegeId = 0;           // Language text of the question
    std::string MessegeDesc;     // the question as ready text; wins when not empty
    std::function<void()> mAction;
    std::function<void()> mCancelAction;
};

// A yes-or-no question: both buttons close the dialog first, then run their callback.
class MessegeTipForm final : public UGuiForm {
public:
    void OnClick();
    void OnCancel();
    Engine::UI::Text* text() const { return mText_Name; }

protected:
    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;

private:
    Engine::UI::Text* mText_Name = nullptr;
    std::function<void()> mConfimFunc;
    std::function<void()> mCancelAction;
};

// Forms whose whole content is their template.
class CommonTips final : public UGuiForm {};
class CommonTextForm final : public UGuiForm {};

} // namespace Kestrune

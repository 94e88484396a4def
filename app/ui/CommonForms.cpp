/*
 * Shows short toasts and asks confirm questions. The toast form listens for ToastEventArgs from
 * open to close; an event with its Message set goes to ShowMessege, which takes an instance from a
 * cache built on the first message, fills and places it, and starts the routine that hides it. The
 * dialog takes its text and callbacks from the MessegeTipData passed at open, and its buttons
 * close the form before they run a callback.
 */
#include "app/ui/CommonForms.h"

#include "common/events/ToastEventArgs.h"
#include "app/pools/ObjectCache.h"
#include "app/ui/UIExtension.h"
#include "app/utility/AssetUtility.h"
#include "app/utility/LocalizationExtension.h"
#include "app/utility/TransformSearch.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UIProperties.h"
#include "platform/framework/core/FrameworkEntry.h"
#include "platform/framework/debugger/DebuggerComponent.h"
#include "platform/framework/event/EventComponent.h"
#include "platform/framework/ui/UIComponent.h"

namespace Kestrune {

namespace {

Framework::EventComponent* Events() { return Framework::FrameworkEntry::Get<Framework::EventComponent>(); }

} // namespace

// Constructor and destructor are defined here because the header only forward-declares
// ObjectCache, and the unique_ptr member needs the complete type to delete it.
CommonToast::CommonToast() = default;
CommonToast::~CommonToast() = default;

void CommonToast::ApplyProperties(const nlohmann::json& p) { Engine::UI::Read(p, "noticeRoot", noticeRootPath_); }

void CommonToast::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    if (!m_NoticeRoot.get()) m_NoticeRoot = Engine::UI::ResolvePath(gameObject(), noticeRootPath_);
    if (auto* events = Events())
        events->Subscribe(ToastEventArgs::EventId(), Framework::EventHandler::Bind<&CommonToast::OnShow>(this));
}

void CommonToast::OnClose(bool isShutdown, const std::any& userData) {
    UGuiForm::OnClose(isShutdown, userData);
    // Binds the same id, method and object as OnOpen, so that this names the handler subscribed
    // there.
    if (auto* events = Events())
        events->Unsubscribe(ToastEventArgs::EventId(), Framework::EventHandler::Bind<&CommonToast::OnShow>(this));
}

void CommonToast::OnShow(const void*, Framework::GameEventArgs& e) {
    auto* toast = e.As<ToastEventArgs>();
    if (toast && toast->Message) ShowMessege(toast->ToastInfo);
}

void CommonToast::ShowMessege(const std::string& tips) {
    if (!m_ObjectMessageCache) {
        Engine::GameObject* root = m_NoticeRoot.get();
        // Built once, so the parent is settled by the first message: the notice root if it
        // resolved, else the form itself.
        m_ObjectMessageCache = std::make_unique<ObjectCache>(AssetUtility::FormPath("CommonText"), UIExtension::kOpenPriority,
                                                             root ? &root->transform() : &gameObject()->transform());
    }
    // The callback may run after this call returns, so it holds its own copy of the text and a
    // reference to the form's object.
    Engine::ObjectRef self = gameObject();
    m_ObjectMessageCache->ShowInstance([this, self, tips](Engine::GameObject* toast) {
        // The form's object is checked before anything is used through `this`.
        if (!self.get() || !toast) return;
        Engine::Transform* first = toast->transform().GetChild(0);
        if (auto* text = first ? first->gameObject()->GetComponent<Engine::UI::Text>() : nullptr) text->setText(tips);
        toast->transform().SetParent(&gameObject()->transform(), false);
        toast->transform().setLocalPosition({0, kToastHeight, 0});
        StartCoroutine(HideLater(toast));
    });
}

Engine::Routine CommonToast::HideLater(Engine::ObjectRef toast) {
    co_await Engine::WaitForSeconds{kShowSeconds};
    // The toast may have been destroyed during the wait, so the reference is resolved again here.
    if (Engine::GameObject* go = toast.get()) go->SetActive(false);
}

void CommonToast::ShowGM() {
    Framework::UIComponent* ui = UIExtension::Manager();
    if (ui && Framework::DebuggerComponent::IsActiveWindow()) UIExtension::OpenUIForm(*ui, UIFormId::GMForm);
}

void MessegeTipForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    Engine::Transform* t = GetTransformInChild(&gameObject()->transform(), "Text_Name");
    mText_Name = t ? t->gameObject()->GetComponent<Engine::UI::Text>() : nullptr;
}

void MessegeTipForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    // The pointer form of any_cast gives null instead of throwing when the data is empty or of
    // another type; it must hold exactly a MessegeTipData.
    const auto* data = std::any_cast<MessegeTipData>(&userData);
    if (!data) return;
    if (mText_Name) mText_Name->setText(!data->MessegeDesc.empty() ? data->MessegeDesc : LocalizationExtension::GetInfoById(data->MessegeId));
    mConfimFunc = data->mAction;
    mCancelAction = data->mCancelAction;
}

void MessegeTipForm::OnClick() {
    auto confirm = mConfimFunc; // the callback may open the dialog again with a new request
    // Closing comes before the callback, so a dialog that the callback opens again is not closed
    // by this same click.
    Close();
    if (confirm) confirm();
}

void MessegeTipForm::OnCancel() {
    // Copied before Close and run after it, in the same order as the confirm button.
    auto cancel = mCancelAction;
    Close();
    if (cancel) cancel();
}

} // namespace Kestrune

/*
 * Draws the mail list, its rows and the detail dialog from the mails held by EmailBoxCtrl, and
 * passes claims and deletions back to that controller. The list asks OnItemRefresh for a row by
 * index, the row keeps a shared pointer to its mail, and a click hands that pointer to the dialog
 * as user data. While the list form is open, a refresh event leads to RefreshView, which sets the
 * item count anew and redraws the shown rows.
 */
#include "meta/screens/mail/EmailBoxForm.h"

#include <stdexcept>
#include <string>

#include "app/Game.h"
#include "app/ui/UIExtension.h"
#include "app/utility/ItemIcons.h"
#include "app/utility/LocalizationExtension.h"
#include "app/utility/SpriteLoading.h"
#include "data/items/DataUtils.h"
#include "data/items/RemainTime.h"
#include "meta/controllers/MetaAccess.h"
#include "meta/controllers/mail/EmailBoxCtrl.h"
#include "meta/screens/ScreenNodes.h"
#include "meta/screens/ScreenServices.h"
#include "meta/screens/rewards/RewardCells.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/scene/ObjectTemplate.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/LoopListView.h"
#include "platform/engine/ui/Text.h"
#include "platform/framework/event/EventComponent.h"

namespace Kestrune {

namespace {

using Plovy::Mail::MailData;
using Plovy::Mail::MailReward;

void SetText(Engine::GameObject* root, std::string_view node, std::string value) {
    Screens::SetText(Screens::NodeComponent<Engine::UI::Text>(root, node), std::move(value));
}

// A null node, a node without an Image or a reward with no item id changes nothing, so callers can
// pass in the result of a node lookup directly.
void SetIcon(Engine::GameObject* node, const MailReward& reward) {
    auto* image = node ? node->GetComponent<Engine::UI::Image>() : nullptr;
    const std::optional<int32_t> id = reward.ItemId();
    const std::string path = id ? AssetUtility::GetItemIcon(*id) : std::string();
    // Without its image the icon keeps its plain colour.
    if (image && !path.empty() && Engine::Resources::Exists(path)) Tools::LoadImageSprite(image, path, false);
}

// The lambda supplies the localized texts by id. A mail without an expiry passes an empty string
// on to RemainTimeText.
std::string TimeLeft(const MailData& mail) {
    return RemainTimeText(mail.expireAt.value_or(""), Meta::UtcNow(),
                          [](int id) { return LocalizationExtension::GetInfoById(id); });
}

} // namespace

using Screens::ClearChildren;

// ---- EmailBoxForm ----

void EmailBoxForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    m_HaveNoMails = Screens::Node(gameObject(), "HaveNoMails");
    m_Havemails = Screens::Node(gameObject(), "Havemails");
    m_LoopListView = Screens::NodeComponent<Engine::UI::LoopListView>(gameObject(), "ScrollRect");
    // The list is set up once, with the count of that moment; RefreshView corrects the count each
    // time the form opens.
    if (m_LoopListView)
        m_LoopListView->InitListView(static_cast<int>(EmailBoxCtrl::Instance().emailList().size()),
                                     [this](Engine::UI::LoopListView& list, int index) { return OnItemRefresh(list, index); });
}

void EmailBoxForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    if (Game::Event)
        Game::Event->SafeSubscribe(OnRefreshEmailEventArgs::EventId(), Framework::EventHandler::Bind<&EmailBoxForm::RefreshData>(this));
    // Refresh events raised while the form was closed did not reach it, so the list is brought up
    // to date directly on opening.
    RefreshView();
}

void EmailBoxForm::OnClose(bool isShutdown, const std::any& userData) {
    if (Game::Event)
        Game::Event->SafeUnsubscribe(OnRefreshEmailEventArgs::EventId(), Framework::EventHandler::Bind<&EmailBoxForm::RefreshData>(this));
    UGuiForm::OnClose(isShutdown, userData);
}

void EmailBoxForm::RefreshView() {
    const int count = static_cast<int>(EmailBoxCtrl::Instance().emailList().size());
    // With 0 mails only m_HaveNoMails is active, with 1 or more only m_Havemails.
    Screens::SetActive(m_Havemails, count != 0);
    Screens::SetActive(m_HaveNoMails, count == 0);
    if (!m_LoopListView) return;
    // The count is set before the redraw, so that rows are requested against the current mails.
    // The redraw then brings changes inside a mail, such as its claimed flag, to rows that are
    // already shown.
    m_LoopListView->SetListItemCount(count, false);
    m_LoopListView->RefreshAllShownItem();
}

void EmailBoxForm::RefreshData(const void*, Framework::GameEventArgs&) { RefreshView(); }

Engine::UI::LoopListViewItem* EmailBoxForm::OnItemRefresh(Engine::UI::LoopListView& list, int index) {
    const auto& mails = EmailBoxCtrl::Instance().emailList();
    // The index is checked against the controller's present list, which can differ from the count
    // last given to the list view until RefreshView runs again. With 3 mails, index 3 or -1 gives
    // nullptr, and so does a null entry.
    if (index < 0 || index >= static_cast<int>(mails.size()) || !mails[static_cast<size_t>(index)]) return nullptr;
    Engine::UI::LoopListViewItem* item = list.NewListViewItem("EmailItem");
    if (!item) return nullptr;
    if (auto* row = item->gameObject()->GetComponent<EmailItem>()) row->ShowItemView(mails[static_cast<size_t>(index)]);
    return item;
}

void EmailBoxForm::AcceptAll() { EmailBoxCtrl::Instance().RewardAll(); }

void EmailBoxForm::DeleteAll() { EmailBoxCtrl::Instance().DeleteAll(); }

// ---- EmailItem ----

void EmailItem::ShowItemView(std::shared_ptr<MailData> mail) {
    // The row shares ownership, so its mail stays alive even after the controller drops it from
    // the list. The pointer must not be null, which OnItemRefresh has checked before calling.
    mEmail = std::move(mail);
    Engine::GameObject* root = gameObject();
    SetText(root, "Text_Title", mEmail->mailTitle.value_or(""));
    SetText(root, "Text_Body", mEmail->mailContent.value_or(""));
    if (Engine::Transform* mask = transform()->Find("mask")) Screens::SetActive(mask->gameObject(), mEmail->claimed);
    SetText(root, "Text_TimeInfo", TimeLeft(*mEmail));
    if (mEmail->rewards.empty()) return;
    // The row has room for one reward only; the detail dialog lists them all.
    const MailReward& first = mEmail->rewards.front();
    Screens::SetActive(Screens::Node(root, "Reward_bg"), true);
    SetIcon(Screens::Node(root, "Icon_Reward"), first);
    SetText(root, "Text_Number", DataUtils::GetItemCountFormat(first.BagCount()));
}

void EmailItem::OnClickOpenData() {
    if (!mEmail) return;
    // The dialog casts its user data back to exactly this shared_ptr type. If the type of mEmail
    // changes, the cast in MailDetailForm::OnOpen must change with it, or the dialog finds no
    // mail.
    if (Framework::UIComponent* ui = Screens::UI()) UIExtension::OpenUIForm(*ui, UIFormId::MailDetailForm, mEmail);
}

// ---- MailDetailForm ----

void MailDetailForm::ApplyProperties(const nlohmann::json& p) {
    UGuiForm::ApplyProperties(p);
    // Without the property the template stays null and ShowView leaves out the reward icons; a
    // property that is present but cannot be parsed throws.
    auto it = p.find("rewardItemGo");
    if (it == p.end()) return;
    std::string error;
    rewardItemGo_ = Engine::ObjectTemplate::Parse(*it, &error);
    if (!rewardItemGo_) throw std::runtime_error("rewardItemGo: " + error);
}

void MailDetailForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    // The pointer form of any_cast yields null instead of throwing when the user data holds
    // another type. email_ is then null: ShowView draws nothing and Claim merely closes.
    const auto* mail = std::any_cast<std::shared_ptr<MailData>>(&userData);
    email_ = mail ? *mail : nullptr;
    ShowView();
}

void MailDetailForm::ShowView() {
    if (!email_) return;
    // The controller is told of the opening before anything is drawn. A mail without an id is
    // reported with an empty string.
    EmailBoxCtrl::Instance().OpenMail(email_->mailId.value_or(""));
    Engine::GameObject* root = gameObject();
    SetText(root, "Text_Title_Mail", email_->mailTitle.value_or(""));
    SetText(root, "Text_DetailMail", email_->mailContent.value_or(""));
    SetText(root, "Text_DetailMailTime", TimeLeft(*email_));
    Screens::SetActive(Screens::Node(root, "Button_Claim"), !email_->rewards.empty() && !email_->claimed);
    Engine::GameObject* content = Screens::Node(root, "RewardContent");
    if (!content || !rewardItemGo_) return;
    for (const MailReward& reward : email_->rewards) {
        std::string error;
        Engine::GameObject* icon = rewardItemGo_->Create(&content->transform(), &error);
        if (!icon) throw std::runtime_error("mail reward icon: " + error);
        if (Engine::Transform* image = icon->transform().Find("icon")) SetIcon(image->gameObject(), reward);
        if (Engine::Transform* number = icon->transform().Find("number"))
            Screens::SetText(number->gameObject()->GetComponent<Engine::UI::Text>(), DataUtils::GetItemCountFormat(reward.BagCount()));
    }
}

void MailDetailForm::Claim() {
    if (email_) EmailBoxCtrl::Instance().RewardEmail({email_->mailId.value_or("")});
    // The dialog closes in either case, with or without a mail, so it does not redraw itself in
    // the claimed state.
    Close();
}

void MailDetailForm::OnClose(bool isShutdown, const std::any& userData) {
    // ShowView creates new icons and does not remove earlier ones, so they are cleared here;
    // otherwise the next mail would show them beside its own.
    ClearChildren(Screens::Node(gameObject(), "RewardContent"));
    UGuiForm::OnClose(isShutdown, userData);
}

} // namespace Kestrune

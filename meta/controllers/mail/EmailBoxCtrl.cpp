/*
 * Keeps the last fetched mail list in memory and turns claims into bag items. Requests go out
 * through MailService::Current, and their answers come back to callbacks that update the list or
 * the bag, announce the change and refresh the badge. RewardAll feeds RewardEmail, whose answer
 * ends in OnClaimed. InitData comes first: it registers the badge and sets the flag that
 * OnBadgeTreeCreated relies on, and Reset undoes both the list and the flag.
 */
#include "meta/controllers/mail/EmailBoxCtrl.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "data/modules/DataModuleManager.h"
#include "data/modules/InventoryDataModule.h"
#include "data/random/InsertionMap.h"
#include "data/save/records/RewardItem.h"
#include "meta/controllers/MetaAccess.h"
#include "meta/controllers/MetaHooks.h"
#include "meta/controllers/shop/RewardCtrl.h"
#include "platform/framework/event/EventComponent.h"
#include "sdk/services/analytics/VyxUtils.h"

namespace Kestrune {

namespace {

using Plovy::Mail::MailData;
using Plovy::Mail::MailList;
using Plovy::Mail::MailReward;
using Plovy::Mail::MailRewardList;
using Plovy::Mail::MailRewardObject;

constexpr const char* kBadge = "Email";
constexpr int32_t kReadScope = 1;
// Totals are summed in 64 bits and held to this limit, because the bag and the panel take an int.
constexpr int64_t kMaxCount = std::numeric_limits<int>::max();

std::string IdOf(const MailData& mail) { return mail.mailId.value_or(""); }

} // namespace

void EmailBoxCtrl::InitData() {
    // The badge is registered once, but the list is fetched again on each call.
    if (!isInit) {
        isInit = true;
        RegisterBadge();
    }
    MailService* service = MailService::Current();
    if (!service) return;
    service->GetMailList([this](const MailList* list, const std::string&, int32_t code) {
        // A failed answer leaves the previous list and badge as they were.
        if (code != 0 || !list) return;
        emailList_ = *list;
        RefreshRedDot();
    });
}

void EmailBoxCtrl::RewardEmail(const std::vector<std::string>& emailId) {
    MailService* service = MailService::Current();
    if (!service || emailId.empty()) return;
    // The first id is copied into the callback, since the caller's vector may be gone by the time
    // the answer arrives.
    service->GetMailReward(emailId, [this, first = emailId.front()](const MailRewardList* results, const std::string&,
                                                                   int32_t code) {
        if (code != 0 || !results) return;
        OnClaimed(*results, first);
    });
}

void EmailBoxCtrl::OnClaimed(const MailRewardList& results, const std::string& firstRequestedId) {
    // Rewards are summed per item over all the mails before anything is granted: 30 and 20 of item
    // 5 from two mails become one stack of 50, one panel line and one bag call.
    InsertionMap<int, int64_t> totals;
    for (const MailRewardObject& result : results) {
        // Only a mail the service reports claimed, and knows, gives its rewards.
        if (result.code != 0 || !result.mail) continue;
        for (const MailReward& reward : result.mail->rewards) {
            const std::optional<int32_t> id = reward.ItemId();
            if (!id || *id <= 0) continue;
            // A total of 2147483600 plus 100 more stops at 2147483647 instead of overflowing when
            // it is narrowed to int below.
            totals[*id] = std::min(totals[*id] + reward.BagCount(), kMaxCount);
        }
    }
    std::vector<RewardItem> panel;
    std::vector<Plovy::Analytics::ItemData> granted;
    for (const auto& [id, total] : totals) {
        panel.emplace_back(id, static_cast<int>(total), ItemQuality::Green, RewardGoodType::None);
        granted.push_back({id, static_cast<int32_t>(total)});
        Meta::Bag().AddBagItem(id, static_cast<int>(total), ItemGetSource::None);
    }
    if (!panel.empty()) {
        Meta::SaveTogether({});
        RewardCtrl::Instance().OpenReward(std::move(panel));
    }
    // From here on the steps run even when no item was granted, because a claim can change the
    // cached mail records that the screens and the badge read.
    Plovy::Analytics::VyxUtils::TracePlayerReceiveMail(firstRequestedId, granted);
    Meta::Events().FireNow(this, OnRefreshEmailEventArgs::Create());
    RefreshRedDot();
}

void EmailBoxCtrl::RewardAll() {
    std::vector<std::string> ids;
    // Mails without rewards are sent too, as long as they are unclaimed; an empty id list is
    // dropped by RewardEmail.
    for (const auto& mail : emailList_)
        if (!mail->claimed) ids.push_back(IdOf(*mail));
    RewardEmail(ids);
}

void EmailBoxCtrl::OpenMail(const std::string& emailId) {
    // The answer is ignored: the service marks its cached record, which the list here shares.
    if (MailService* service = MailService::Current())
        service->MarkMailAsRead(emailId, kReadScope,
                                [](const std::shared_ptr<MailData>*, const std::string&, int32_t) {});
    Game::DataModule->Save();
}

void EmailBoxCtrl::DeleteAll() {
    MailService* service = MailService::Current();
    std::vector<std::string> ids;
    for (const auto& mail : emailList_) ids.push_back(IdOf(*mail));
    // The list is emptied only once the service confirms. The calls after this block do not wait
    // for that answer, so the callback announces and refreshes again.
    if (service)
        service->DeleteMails(ids, [this](const Plovy::Mail::MailsDeleteResponse*, const std::string&, int32_t code) {
            if (code != 0) return;
            emailList_.clear();
            Meta::Events().FireNow(this, OnRefreshEmailEventArgs::Create());
            RefreshRedDot();
        });
    Meta::Events().FireNow(this, OnRefreshEmailEventArgs::Create());
    Game::DataModule->Save();
    RefreshRedDot();
}

bool EmailBoxCtrl::CanAccept() const {
    // Both conditions count: a plain message without rewards does not light the badge, though it
    // may be unclaimed.
    return std::any_of(emailList_.begin(), emailList_.end(),
                       [](const auto& mail) { return !mail->claimed && !mail->rewards.empty(); });
}

void EmailBoxCtrl::OnBadgeTreeCreated() {
    // Before InitData there is nothing to restore, as its first call registers the badge itself.
    if (!isInit) return;
    RegisterBadge();
    RefreshRedDot();
}

void EmailBoxCtrl::RegisterBadge() {
    MetaHooks::Current().RegisterRedDot(kBadge, [this] { return CanAccept(); }, {});
}

void EmailBoxCtrl::Reset() {
    emailList_.clear();
    isInit = false;
}

void EmailBoxCtrl::RefreshRedDot() { MetaHooks::Current().RefreshRedDot(kBadge); }

} // namespace Kestrune

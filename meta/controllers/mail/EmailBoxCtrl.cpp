#include "meta/controllers/mail/EmailBoxCtrl.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "data/modules/DataModuleManager.h"
#include "data/modules/InventoryDataModule.h"
#include "data/random/InsertionMap.h"
#include "data/save/records/RewardItem.h"
#include "meta/controllers/MetaAccess.h"
#include "meta/controllers/MetaHooks.h"
#include "meta/controllers/shop/RewardCtrl.h"
#include "platform/framework/event/EventComponent.h"

namespace Kestrune {

namespace {

constexpr const char* kBadge = "Email";
constexpr int kReadScope = 1;
constexpr int64_t kMaxCount = std::numeric_limits<int>::max();

bool ParseItemId(const std::string& text, int& id) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
    return ec == std::errc{} && end == text.data() + text.size() && id > 0;
}

} // namespace

void EmailBoxCtrl::InitData() {
    if (!isInit) {
        isInit = true;
        MetaHooks::Current().RegisterRedDot(kBadge, [this] { return CanAccept(); }, {});
    }
    MailService* service = MailService::Current();
    if (!service) return;
    service->GetMailList([this](const MailList* list, const std::string&, int code) {
        if (code != 0 || !list) return;
        emailList_ = *list;
        RefreshRedDot();
    });
}

void EmailBoxCtrl::RewardEmail(const std::vector<std::string>& emailId) {
    MailService* service = MailService::Current();
    if (!service || emailId.empty()) return;
    service->GetMailReward(emailId, [this](const std::vector<MailRewardObject>* results, const std::string&, int code) {
        if (code != 0 || !results) return;
        OnClaimed(*results);
    });
}

void EmailBoxCtrl::OnClaimed(const std::vector<MailRewardObject>& results) {
    InsertionMap<int, int64_t> totals;
    for (const MailRewardObject& result : results) {
        // Only a mail the service reports claimed, and knows, gives its rewards.
        if (result.code != 0 || !result.mail) continue;
        for (const MailReward& reward : result.mail->rewards) {
            int id = 0;
            if (!ParseItemId(reward.id, id)) continue;
            const int64_t count = static_cast<int64_t>(std::min<uint64_t>(reward.count, kMaxCount));
            totals[id] = std::min(totals[id] + count, kMaxCount);
        }
    }
    std::vector<RewardItem> panel;
    for (const auto& [id, total] : totals) {
        panel.emplace_back(id, static_cast<int>(total), ItemQuality::Green, RewardGoodType::None);
        Meta::Bag().AddBagItem(id, static_cast<int>(total), ItemGetSource::None);
    }
    if (!panel.empty()) {
        Meta::SaveTogether({});
        RewardCtrl::Instance().OpenReward(std::move(panel));
    }
    Meta::Events().FireNow(this, OnRefreshEmailEventArgs::Create());
    RefreshRedDot();
}

void EmailBoxCtrl::RewardAll() {
    std::vector<std::string> ids;
    for (const auto& mail : emailList_)
        if (!mail->claimed) ids.push_back(mail->mailId);
    RewardEmail(ids);
}

void EmailBoxCtrl::OpenMail(const std::string& emailId) {
    if (MailService* service = MailService::Current())
        service->MarkMailAsRead(emailId, kReadScope, [](const MailData*, const std::string&, int) {});
    Game::DataModule->Save();
}

void EmailBoxCtrl::DeleteAll() {
    MailService* service = MailService::Current();
    std::vector<std::string> ids;
    for (const auto& mail : emailList_) ids.push_back(mail->mailId);
    if (service)
        service->DeleteMails(ids, [this](const std::string*, const std::string&, int code) {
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
    return std::any_of(emailList_.begin(), emailList_.end(),
                       [](const auto& mail) { return !mail->claimed && !mail->rewards.empty(); });
}

void EmailBoxCtrl::RefreshRedDot() { MetaHooks::Current().RefreshRedDot(kBadge); }

} // namespace Kestrune

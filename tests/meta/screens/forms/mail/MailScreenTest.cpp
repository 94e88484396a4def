/*
 * Runs the mail list and detail screens against a fake mail service, following a mail from its row
 * through the claim to the bag, and a deletion to the empty view. Tests fill the fake's cache with
 * Add, load it with InitData and then open the form. List, claim and delete requests are answered
 * inside the call, so no waiting is needed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/save/records/PlayerItemData.h"
#include "meta/controllers/mail/EmailBoxCtrl.h"
#include "meta/screens/mail/EmailBoxForm.h"
#include "tests/meta/screens/ScreenFixture.h"

namespace Kestrune {
namespace {

using Plovy::Mail::MailData;
using Plovy::Mail::MailList;
using Plovy::Mail::MailReward;
using Plovy::Mail::MailRewardList;
using Plovy::Mail::MailRewardObject;

// The mail service's cache; claims, reads and deletions are recorded and answered at once.
struct FakeMailService : MailService {
    // Hands out the cache itself, whose entries are shared pointers, so a holder of a mail sees it
    // become claimed later.
    void GetMailList(Answer<MailList> onComplete) override { onComplete(&cache, "", 0); }
    void GetMailReward(const std::vector<std::string>& ids, Answer<MailRewardList> onComplete) override {
        // Requests are recorded before they are answered, which lets a test check both how many
        // were sent and which ids they carried.
        claims.push_back(ids);
        MailRewardList results;
        for (const auto& mail : cache)
            for (const std::string& id : ids)
                if (mail->mailId == id) {
                    // Changes the shared mail object, not a copy. An id that matches no cached
                    // mail simply gets no entry in the answer.
                    mail->claimed = true;
                    results.push_back({0, mail, std::nullopt});
                }
        // The results are local to this call, so the callback has to take what it needs before it
        // returns.
        onComplete(&results, "", 0);
    }
    // Records the id and leaves the callback uncalled, so the screen has to work without a reply
    // to the read request.
    void MarkMailAsRead(const std::string& id, int32_t, Answer<std::shared_ptr<MailData>>) override { reads.push_back(id); }
    void DeleteMails(const std::vector<std::string>& ids, Answer<Plovy::Mail::MailsDeleteResponse> onComplete) override {
        deletions.push_back(ids);
        // Empties the whole cache whatever ids were passed, and does so before answering, so a
        // list fetched from the callback is already empty.
        cache.clear();
        Plovy::Mail::MailsDeleteResponse done;
        onComplete(&done, "", 0);
    }
    void Add(std::string id, std::string title, std::vector<MailReward> rewards, bool claimed = false) {
        auto mail = std::make_shared<MailData>();
        mail->mailId = std::move(id);
        mail->mailTitle = std::move(title);
        // The title parameter has been moved from by now, so the body is built from the stored
        // title.
        mail->mailContent = "Body of " + *mail->mailTitle;
        // A fixed moment in UTC; the days left shown in a row depend on the fixture's clock
        // standing three days and three hours before it.
        mail->expireAt = "2026-12-30T12:00:00Z";
        mail->rewards = std::move(rewards);
        mail->claimed = claimed;
        cache.push_back(mail);
    }

    MailList cache;
    std::vector<std::vector<std::string>> claims, deletions;
    std::vector<std::string> reads;
};

class MailScreenTest : public Testing::ScreenFixture {
protected:
    // Member initialisers have run by now, so service and box are ready. The controller is shared
    // between tests and is therefore reset on both sides of each one.
    MailScreenTest() {
        box.Reset();
        MailService::Install(service);
    }
    ~MailScreenTest() override {
        MailService::Install(nullptr);
        box.Reset();
    }

    static constexpr const char* kList = "EmailBoxForm/Panel/Havemails/ScrollRect/Content/";
    std::shared_ptr<FakeMailService> service = std::make_shared<FakeMailService>();
    EmailBoxCtrl& box = EmailBoxCtrl::Instance();
};

TEST_F(MailScreenTest, RowsShowTheFirstRewardAndTheDetailAllOfThemAndClaimsOnce) {
    service->Add("a", "Gift", {{"2000", 100, ""}, {"3000", 10, ""}});
    service->Add("b", "Thanks", {{"3000", 5, ""}}, true);
    box.InitData();
    SetHeld(ItemIds::Coins, 0);
    ASSERT_TRUE(Open(UIFormId::EmailBoxForm));
    EXPECT_FALSE(Shown("EmailBoxForm/Panel/HaveNoMails"));
    const std::string row = std::string(kList) + "EmailItem/";
    EXPECT_EQ(TextAt(row + "Text_Title"), "Gift");
    // Three days and three hours: whole days rounded up.
    EXPECT_EQ(TextAt(row + "Text_TimeInfo"), "4 days left");
    EXPECT_EQ(TextAt(row + "Reward_bg/Text_Number"), "100");
    EXPECT_FALSE(Shown(row + "mask"));

    // The row path ends in a slash for building child paths; pressing the row itself needs it
    // without that last character.
    Press(row.substr(0, row.size() - 1));
    ASSERT_TRUE(IsOpen(UIFormId::MailDetailForm));
    EXPECT_EQ(service->reads, std::vector<std::string>{"a"});
    EXPECT_EQ(TextAt("MailDetailForm/Panel/Text_Title_Mail"), "Gift");
    EXPECT_EQ(TextAt("MailDetailForm/Panel/Text_DetailMail"), "Body of Gift");
    auto* content = Engine::UI::UiDriver::Find("MailDetailForm/Panel/RewardContent");
    ASSERT_TRUE(content);
    EXPECT_EQ(content->transform().childCount(), 2);
    Press("MailDetailForm/Panel/Button_Claim");
    EXPECT_FALSE(IsOpen(UIFormId::MailDetailForm));
    // One request with the opened mail's id alone; the other mail is left out.
    EXPECT_EQ(service->claims, (std::vector<std::vector<std::string>>{{"a"}}));
    EXPECT_EQ(bag->GetItemCount(ItemIds::Coins), 100);

    // A claimed mail opens without its claim button, and its row is masked.
    if (auto* panel = UIExtension::GetUIForm(*scene.ui, UIFormId::RewardShowForm)) panel->Close();
    scene.Frames(2);
    EXPECT_TRUE(Shown(row + "mask"));
    Press(row.substr(0, row.size() - 1));
    EXPECT_FALSE(Shown("MailDetailForm/Panel/Button_Claim"));
    // Claiming takes away the button but keeps both rewards listed.
    EXPECT_EQ(Engine::UI::UiDriver::Find("MailDetailForm/Panel/RewardContent")->transform().childCount(), 2);
}

TEST_F(MailScreenTest, DeletingTheLastMailSwitchesToTheEmptyView) {
    service->Add("a", "Gift", {});
    box.InitData();
    ASSERT_TRUE(Open(UIFormId::EmailBoxForm));
    EXPECT_TRUE(Shown(std::string(kList) + "EmailItem"));
    // A mail without rewards has a row but no reward icon.
    EXPECT_FALSE(Shown(std::string(kList) + "EmailItem/Reward_bg"));
    Press("EmailBoxForm/Panel/Btn_DeleteAll");
    EXPECT_EQ(service->deletions.size(), 1u);
    EXPECT_TRUE(Shown("EmailBoxForm/Panel/HaveNoMails"));
    EXPECT_FALSE(Shown("EmailBoxForm/Panel/Havemails"));
}

} // namespace
} // namespace Kestrune

/*
 * Runs the mail box controller against an in-memory mail service that answers within the call, so
 * a test can check the outcome as soon as InitData or RewardAll returns. A test fills the fake's
 * cache, sets its failure codes or ids, and then looks at the bag, the badge, the analytics and
 * the recorded claims. The controller is reached through Instance() and outlives the test, so the
 * fixture resets it both before and after.
 */
#include <gtest/gtest.h>

#include <limits>

#include "meta/controllers/mail/EmailBoxCtrl.h"
#include "tests/meta/controllers/AnalyticsRecorder.h"
#include "tests/meta/controllers/MetaFixture.h"

namespace Kestrune {
namespace {

using Plovy::Mail::MailData;
using Plovy::Mail::MailList;
using Plovy::Mail::MailReward;
using Plovy::Mail::MailRewardList;
using Plovy::Mail::MailRewardObject;

// The mail service's cache and its answers, given by the test.
struct FakeMailService : MailService {
    // A failed answer carries a null list beside its code, so the receiver has to check before it
    // reads the mails.
    void GetMailList(Answer<MailList> onComplete) override {
        ++listRequests;
        if (listCode == 0) onComplete(&cache, "", 0);
        else onComplete(nullptr, "unreachable", listCode);
    }
    // Gives one result per requested id, in request order. An id without a mail in the cache still
    // gets code 0, but with a null mail. claimCode travels beside the results and changes none of
    // them.
    void GetMailReward(const std::vector<std::string>& ids, Answer<MailRewardList> onComplete) override {
        claims.push_back(ids);
        MailRewardList results;
        for (const std::string& id : ids) {
            MailRewardObject result;
            result.code = refused == id ? 7 : 0;
            for (const auto& mail : cache)
                if (mail->mailId == id && id != uncached) result.mail = mail;
            // The result shares the cached MailData, so the claimed flag shows in the cache as
            // well. A refused mail, or one withheld as uncached, keeps its old flag.
            if (result.code == 0 && result.mail) result.mail->claimed = true;
            results.push_back(result);
        }
        onComplete(&results, "", claimCode);
    }
    // These two never call back, so a test cannot wait for their answers.
    void MarkMailAsRead(const std::string&, int32_t, Answer<std::shared_ptr<MailData>>) override {}
    void DeleteMails(const std::vector<std::string>&, Answer<Plovy::Mail::MailsDeleteResponse>) override {}

    std::shared_ptr<MailData> Add(std::string id, std::vector<MailReward> rewards) {
        auto mail = std::make_shared<MailData>();
        mail->mailId = std::move(id);
        mail->rewards = std::move(rewards);
        cache.push_back(mail);
        return mail;
    }

    MailList cache;
    // Zero means success; another listCode or claimCode fails the request as a whole.
    int listCode = 0, claimCode = 0, listRequests = 0;
    // refused is the id answered with code 7; uncached is the id answered with code 0 but without
    // its mail.
    std::string refused, uncached;
    std::vector<std::vector<std::string>> claims;
};

class EmailBoxCtrlTest : public Testing::MetaFixture {
protected:
    EmailBoxCtrlTest() {
        GameParams();
        StartUp();
        box.Reset();
        MailService::Install(service);
    }
    // The service is withdrawn while the fixture still owns it, since members are released only
    // after this body.
    ~EmailBoxCtrlTest() override {
        MailService::Install(nullptr);
        box.Reset();
    }

    std::shared_ptr<FakeMailService> service = std::make_shared<FakeMailService>();
    EmailBoxCtrl& box = EmailBoxCtrl::Instance();
};

TEST_F(EmailBoxCtrlTest, ClaimingAllGrantsTheSumsOfTheClaimedMails) {
    service->Add("a", {{"2000", 100, ""}});
    service->Add("b", {{"2000", 50, ""}, {"3000", 10, ""}});
    service->Add("note", {});
    Testing::AnalyticsRecorder analytics;
    box.InitData();
    EXPECT_TRUE(hooks->Lit("Email"));
    box.RewardAll();
    // One receipt: the first requested mail and the items granted.
    const auto receipts = analytics.Events("player_receive_mail");
    ASSERT_EQ(receipts.size(), 1u);
    EXPECT_EQ(receipts[0]["mail_id"], "a");
    // Equal item ids are merged: 100 from "a" and 50 from "b" make one entry of 150.
    EXPECT_EQ(receipts[0]["reward"].dump(), R"([{"Id":"2000","Count":150},{"Id":"3000","Count":10}])");
    ASSERT_EQ(service->claims.size(), 1u);
    EXPECT_EQ(service->claims[0], (std::vector<std::string>{"a", "b", "note"})); // the mail without rewards too
    EXPECT_EQ(Held(ItemIds::Coins), 150);
    EXPECT_EQ(Held(ItemIds::Gems), 10);
    EXPECT_EQ(SaveJson::Json::parse(OnDisk("Kestrune.PlayerItemData"))["itemPool"]["2000"]["Count"], 150);
    EXPECT_FALSE(box.CanAccept());
    box.RewardAll(); // nothing left to claim: no request
    EXPECT_EQ(service->claims.size(), 1u);
}

TEST_F(EmailBoxCtrlTest, OnlyResultsTheServiceReportsClaimedAreGranted) {
    service->Add("refused", {{"2000", 100, ""}});
    service->Add("unknown", {{"2000", 200, ""}});
    // Added in 64 bits, the maximum plus 5 would wrap round to 4, so the sum needs a ceiling.
    service->Add("huge", {{"9001", std::numeric_limits<uint64_t>::max(), ""}, {"9001", 5, ""}});
    // Not item ids; 4294969296 is the coins' id past the 32-bit range.
    service->Add("bad-id", {{"coins", 5, ""}, {"-2000", 5, ""}, {"0", 5, ""}, {"4294969296", 5, ""}, {std::nullopt, 5, ""}});
    service->refused = "refused";
    service->uncached = "unknown";
    box.InitData();
    box.RewardAll();
    // Zero rules out the refused 100, the 200 of the mail that came back without its data, and the
    // 5 of the malformed ids.
    EXPECT_EQ(Held(ItemIds::Coins), 0);
    EXPECT_EQ(Held(9001), std::numeric_limits<int>::max()); // clamped, not wrapped
    service->claimCode = 3; // a failed claim grants nothing
    box.RewardEmail({"refused"});
    EXPECT_EQ(Held(ItemIds::Coins), 0);
}

TEST_F(EmailBoxCtrlTest, AFailedListAnswerKeepsTheList) {
    service->Add("a", {{"2000", 1, ""}});
    box.InitData();
    service->listCode = 500;
    // With the cache emptied, a box that read it in spite of the failure would show 0 mails
    // instead of 1.
    service->cache.clear();
    box.InitData();
    EXPECT_EQ(box.emailList().size(), 1u);
    // The second request shows that the list was kept after a real failure, not because InitData
    // skipped asking.
    EXPECT_EQ(service->listRequests, 2);
}

TEST_F(EmailBoxCtrlTest, AListFetchedBeforeTheBadgeTreeLightsTheBadgeOnceTheTreeIsMade) {
    service->Add("a", {{"2000", 1, ""}});
    MetaHooks::Install(nullptr); // the login answered before the start-up made the tree
    box.InitData();
    MetaHooks::Install(hooks);
    EXPECT_FALSE(hooks->Lit("Email"));
    box.OnBadgeTreeCreated();
    EXPECT_TRUE(hooks->Lit("Email"));
}

} // namespace
} // namespace Kestrune

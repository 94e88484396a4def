#pragma once

#include <string>
#include <vector>

#include "app/pools/ISingleton.h"
#include "meta/controllers/mail/MailService.h"
#include "platform/framework/event/GameEventArgs.h"

namespace Kestrune {

struct OnRefreshEmailEventArgs : Framework::GameEventArgsOf<OnRefreshEmailEventArgs> {
    static OnRefreshEmailEventArgs* Create() { return Acquire(); }
};

// The player's server mail: the list last fetched, claims granted to the bag, reads, deleting all, and the
// Email badge. Nothing of the mail is stored by the game.
class EmailBoxCtrl final : public ISingleton<EmailBoxCtrl> {
public:
    // Fetches the list; the first call registers the Email badge.
    void InitData();
    // Claims the rewards of those mails; only the results the service reports claimed are granted.
    void RewardEmail(const std::vector<std::string>& emailId);
    // Claims every mail not claimed yet; sends nothing when there is none.
    void RewardAll();
    void OpenMail(const std::string& emailId);
    void DeleteAll();
    // Some mail with rewards is not claimed yet.
    bool CanAccept() const;
    void RefreshRedDot();
    // Local mails are not kept: nothing happens.
    void AddEmailById(int /*mailCongId*/, bool /*isSave*/) {}
    // The meta-game's badge tree was made anew: a box already fetched (the login may answer before the
    // start-up has made the tree) puts its badge into it.
    void OnBadgeTreeCreated();
    // Forgets the list and the badge registration, for the next run of the meta-game.
    void Reset();

    // The mail service's cached records: a claim or a read mark changes them in place.
    const Plovy::Mail::MailList& emailList() const { return emailList_; }

private:
    void RegisterBadge();
    void OnClaimed(const Plovy::Mail::MailRewardList& results, const std::string& firstRequestedId);

    Plovy::Mail::MailList emailList_;
    bool isInit = false;
};

} // namespace Kestrune

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Kestrune {

struct MailReward {
    std::string id; // an item id
    uint64_t count = 0;
    std::string extraData;
};

// One mail as the mail service keeps it; the service sets `readed` and `claimed` on its cached records.
struct MailData {
    std::string effectiveAt;
    std::string expireAt;
    std::string mailContent;
    std::string mailId;
    int mailScope = 0;
    std::string mailTitle;
    int mailType = 0;
    std::vector<MailReward> rewards;
    std::string userId;
    bool readed = false;
    bool claimed = false;
    std::string rewardSource;
    std::string customJSONStr;
};

// One result of a claim: its code (0 claimed), the cached mail of that id (none when the service has not
// cached it) and the service's reward text.
struct MailRewardObject {
    int code = 0;
    std::shared_ptr<MailData> mail;
    std::string rewards;
};

// An answer of the service on the main thread: the data (none on failure), the message and the code (0 success).
template <typename T>
using HttpResponseEvent = std::function<void(const T* data, const std::string& message, int code)>;

using MailList = std::vector<std::shared_ptr<MailData>>;

// The mail service as the mail box calls it. The online services install theirs; without one the mail box
// sends nothing.
class MailService {
public:
    virtual ~MailService() = default;
    virtual void GetMailList(HttpResponseEvent<MailList> onComplete) = 0;
    virtual void GetMailReward(const std::vector<std::string>& mailIds,
                               HttpResponseEvent<std::vector<MailRewardObject>> onComplete) = 0;
    virtual void MarkMailAsRead(const std::string& mailId, int mailScope, HttpResponseEvent<MailData> onComplete) = 0;
    virtual void DeleteMails(const std::vector<std::string>& mailIds, HttpResponseEvent<std::string> onComplete) = 0;

    static MailService* Current();
    static void Install(std::shared_ptr<MailService> service);
};

} // namespace Kestrune

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sdk/core/rest/HttpHandlers.h"
#include "sdk/services/mail/MailRecords.h"

namespace Kestrune {

// The mail service as the mail box calls it, in the SDK's mail records. Every answer comes on the main thread
// with the result (none on failure), the message and the code (0 success). The meta-game installs the SDK's
// (`SdkMailService`); without one the mail box sends nothing.
class MailService {
public:
    template <typename T>
    using Answer = Plovy::Http::HttpResponseEvent<T>;

    virtual ~MailService() = default;
    virtual void GetMailList(Answer<Plovy::Mail::MailList> onComplete) = 0;
    virtual void GetMailReward(const std::vector<std::string>& mailIds,
                               Answer<Plovy::Mail::MailRewardList> onComplete) = 0;
    virtual void MarkMailAsRead(const std::string& mailId, int32_t mailScope,
                                Answer<std::shared_ptr<Plovy::Mail::MailData>> onComplete) = 0;
    virtual void DeleteMails(const std::vector<std::string>& mailIds,
                             Answer<Plovy::Mail::MailsDeleteResponse> onComplete) = 0;

    static MailService* Current();
    static void Install(std::shared_ptr<MailService> service);
};

// The SDK's mail manager behind the seam. A list request counts as the online services' pending mail list
// until it is answered.
class SdkMailService final : public MailService {
public:
    void GetMailList(Answer<Plovy::Mail::MailList> onComplete) override;
    void GetMailReward(const std::vector<std::string>& mailIds,
                       Answer<Plovy::Mail::MailRewardList> onComplete) override;
    void MarkMailAsRead(const std::string& mailId, int32_t mailScope,
                        Answer<std::shared_ptr<Plovy::Mail::MailData>> onComplete) override;
    void DeleteMails(const std::vector<std::string>& mailIds,
                     Answer<Plovy::Mail::MailsDeleteResponse> onComplete) override;
};

} // namespace Kestrune

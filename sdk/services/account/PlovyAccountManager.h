#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "sdk/core/manager/PlovyMonoManager.h"
#include "sdk/core/update/PlovyUpdateManager.h"
#include "sdk/services/account/PlovyAccountBase.h"

namespace Plovy::Account {

// The account service: the current account, the device account kept ready as the fallback, the setting, a
// custom user id and the fallback switch. A login that fails falls back once to the device account; every
// login answers its caller once, with 0 or a composed failure code. Main thread only.
class PlovyAccountManager final : public PlovyMonoManager<PlovyAccountManager> {
public:
    static constexpr std::string_view SDKVersion = "1.0";

    // Only the first call has an effect; the manager keeps the account.
    static void Init(const AccountSetting& setting, std::unique_ptr<PlovyAccountBase> account, bool useDefaultOnFail);
    static void SetAccount(PlovyAccountBase* account);
    static void Login(PlovyAccountLoginEvent callBack);
    static void GetSignatureString(IPlovyAccount::SignatureCallback complete);
    // True when the answer was given before returning.
    static bool GetAccessToken(PlovyAccountErrorObjectEvent<std::string> callBack);
    static void RefreshToken(PlovyAccountEvent<TokenData> callBack);
    static void SetCustomUserId(const std::string& userId);
    // A platform bridge's answer, addressed to the manager by name.
    static void OnRecAccountMessage(const std::string& json);

    static IPlovyAccount* account();
    static std::string ServerUrl();
    static AccountSetting& Setting();
    // The custom user id when set, else the current account's user id; none without either.
    static std::optional<std::string> UserId();
    static PlovyAccountBase::DeviceIdProvider& deviceIdDelgate() { return PlovyAccountBase::deviceIdDelgate(); }
    static bool isInited() { return IsHaveInstance() && Instance().isInited_; }

    bool isTrack() const { return isTrack_; }
    void SetTrack(bool track) { isTrack_ = track; }
    void SetHttpTrack(bool track);
    void Track(const std::string& action, const std::string& code, const std::string& message);

    ~PlovyAccountManager() override;

protected:
    void Init() override;

private:
    friend class PlovyMonoManager<PlovyAccountManager>;
    PlovyAccountManager() = default;

    void DefaultLogin(const PlovyAccountLoginEvent& callBack);
    void CallBackLogin(const PlovyAccountLoginEvent& callBack, LoginResult result, int32_t code,
                       const std::optional<std::string>& message);
    void UpdateMgr();

    bool isInited_ = false;
    bool inited_ = false;
    bool useDefaultLoginOnFail_ = false;
    bool isTrack_ = false;
    std::unique_ptr<PlovyAccountBase> givenAccount_;
    std::unique_ptr<PlovyAccountBase> deviceAccount_;
    PlovyAccountBase* account_ = nullptr;
    AccountSetting setting_;
    std::string customUserId_;
    std::optional<PlovyUpdateManager::UpdateEntry> updateEntry_;
};

} // namespace Plovy::Account

/*
 * Holds the current account and routes logins, token requests and platform messages to it. The
 * given account and the device account are owned here, while the current one is a plain pointer
 * that can move between them. A login tries the current account first and may then fall back to
 * the device account. Both routes end in one function that turns the outcome into events and the
 * caller's answer.
 */
#include "sdk/services/account/PlovyAccountManager.h"

#include <any>

#include "sdk/core/event/PlovyEventDispatch.h"
#include "sdk/core/json/DataConvert.h"
#include "sdk/core/log/PlovyTrackHelp.h"
#include "sdk/core/manager/PlovySDKEventKey.h"
#include "sdk/services/account/AccountHelper.h"
#include "sdk/services/account/AccountHttpManager.h"
#include "sdk/services/account/AccountLog.h"
#include "sdk/services/account/PlovyAccountKinds.h"

namespace Plovy::Account {

// The update entry captures this, so it has to go before the manager does. The instance check
// avoids touching an update manager that is already gone at shutdown.
PlovyAccountManager::~PlovyAccountManager() {
    if (updateEntry_ && PlovyUpdateManager::IsHaveInstance()) PlovyUpdateManager::RemoveUpdate(*updateEntry_);
}

// Sets up the instance itself, guarded by inited_. The static Init below has its own flag,
// isInited_, because the service starts later, when a setting and an account are supplied.
void PlovyAccountManager::Init() {
    if (inited_) return;
    inited_ = true;
    deviceAccount_ = std::make_unique<PlovyAccount_Default>();
    deviceAccount_->Init();
    updateEntry_ = PlovyUpdateManager::AddUpdate([this] { UpdateMgr(); });
}

void PlovyAccountManager::UpdateMgr() {
    if (account_) account_->Update();
}

void PlovyAccountManager::Init(const AccountSetting& setting, std::unique_ptr<PlovyAccountBase> account,
                               bool useDefaultOnFail) {
    PlovyAccountManager& manager = Instance();
    if (manager.isInited_) return;
    manager.isInited_ = true;
    // The setting is stored before the account is initialised, so account code that reads
    // Setting() finds the new values. It replaces the whole setting, including anything written
    // earlier. The notice goes out last, when listeners can already use the account.
    manager.setting_ = setting;
    manager.useDefaultLoginOnFail_ = useDefaultOnFail;
    manager.givenAccount_ = std::move(account);
    SetAccount(manager.givenAccount_.get());
    PlovyEventDispatch::Send(PlovyAccountNotice::plovyaccount_init);
}

// Takes no ownership, so the caller keeps the account alive while it is current. Null is allowed
// and makes later logins answer notLogedIn. The isInited check lets an account be selected again
// without a second Init.
void PlovyAccountManager::SetAccount(PlovyAccountBase* account) {
    PlovyAccountManager& manager = Instance();
    manager.account_ = account;
    if (account && !account->isInited()) account->Init();
}

void PlovyAccountManager::Login(PlovyAccountLoginEvent callBack) {
    PlovyAccountManager& manager = Instance();
    PlovyAccountBase* current = manager.account_;
    if (!current) {
        manager.CallBackLogin(callBack, LoginResult::notLogedIn, -1, std::string("No account to log in."));
        return;
    }
    current->Login([&manager, current, callBack](int32_t code, const PlovyAccountData*,
                                                  const std::optional<std::string>& message) {
        if (code == 0) {
            AccountLog::Log(std::string("CurAccount ") + current->ClassName() + " Login success.");
            manager.CallBackLogin(callBack, current->statuCode(), 0, message);
        } else if (manager.useDefaultLoginOnFail_ && current != manager.deviceAccount_.get()) {
            manager.DefaultLogin(callBack);
        } else {
            manager.CallBackLogin(callBack, current->statuCode(), code, message);
        }
    });
}

void PlovyAccountManager::DefaultLogin(const PlovyAccountLoginEvent& callBack) {
    AccountLog::Log("Change Default device Login.");
    PlovyAccountBase* device = deviceAccount_.get();
    device->Login([this, device, callBack](int32_t code, const PlovyAccountData*,
                                           const std::optional<std::string>& message) {
        if (code == 0) {
            AccountLog::Log(std::string("DefaultAccount ") + device->ClassName() + " Login success.");
            // Switched only on success, and before CallBackLogin, which reads the user id and
            // publishes the account through account_. After a failed fallback the given account
            // stays current, so the next login starts with it again. The caller sees the device
            // login's code, not the first failure's.
            account_ = device;
        }
        CallBackLogin(callBack, device->statuCode(), code, message);
    });
}

void PlovyAccountManager::CallBackLogin(const PlovyAccountLoginEvent& callBack, LoginResult result, int32_t code,
                                        const std::optional<std::string>& message) {
    try {
        // The result decides the outcome, not the code. The caller's number is composed from both,
        // while error.code keeps the raw one.
        if (result != LoginResult::OK) {
            LoginError error;
            error.code = code;
            error.result = result;
            error.error = AccountHelper::GetErrorObject(message);
            if (callBack) callBack(AccountHelper::GetCode(result, code, error.error), error);
            return;
        }
        // The user id is sent before the login event, so that login listeners already find it set.
        // The cast fixes the type stored in the event data: receivers must ask for IPlovyAccount*,
        // not the base class.
        PlovyEventDispatch::Send(PlovySDKEventKey::plovySDK_SetUserId, UserId().value_or(""));
        PlovyEventDispatch::Send(PlovySDKEventKey::plovySDK_LoginSuccess, static_cast<IPlovyAccount*>(account_));
        if (callBack) callBack(0, std::nullopt);
    } catch (...) {
        AccountLog::LogError(DescribeCurrentException());
    }
}

void PlovyAccountManager::GetSignatureString(IPlovyAccount::SignatureCallback complete) {
    if (PlovyAccountBase* current = Instance().account_) {
        current->GetSignatureString(std::move(complete));
    } else if (complete) {
        complete(std::nullopt);
    }
}

bool PlovyAccountManager::GetAccessToken(PlovyAccountErrorObjectEvent<std::string> callBack) {
    if (PlovyAccountBase* current = Instance().account_) return current->GetAccessToken(std::move(callBack));
    LoginError error;
    error.code = -1;
    error.result = LoginResult::notLogedIn;
    if (callBack) callBack(AccountHelper::GetCode(error.result, error.code, std::nullopt), std::nullopt, error);
    // True because the failure was already delivered above, before returning.
    return true;
}

void PlovyAccountManager::RefreshToken(PlovyAccountEvent<TokenData> callBack) {
    if (PlovyAccountBase* current = Instance().account_) {
        current->RefreshAccessToken(std::move(callBack));
    } else if (callBack) {
        callBack(-1, nullptr, std::nullopt);
    }
}

// An empty string removes the custom id, and UserId() then returns the current account's id again.
void PlovyAccountManager::SetCustomUserId(const std::string& userId) { Instance().customUserId_ = userId; }

IPlovyAccount* PlovyAccountManager::account() { return Instance().account_; }

std::string PlovyAccountManager::ServerUrl() { return Instance().setting_.serverUrl.value_or(""); }

AccountSetting& PlovyAccountManager::Setting() { return Instance().setting_; }

std::optional<std::string> PlovyAccountManager::UserId() {
    PlovyAccountManager& manager = Instance();
    if (!manager.customUserId_.empty()) return manager.customUserId_;
    if (!manager.account_) return std::nullopt;
    return manager.account_->accountData().userId;
}

void PlovyAccountManager::OnRecAccountMessage(const std::string& json) {
    AccountLog::Log("OnRecAccountMessage.");
    if (json.empty()) return;
    try {
        std::optional<RecMessageItem> item = DataConvert::FromJsonNoLog<RecMessageItem>(json);
        if (!item) return;
        // A message needs an event name and a sequence number other than -1 to be matched to a
        // waiting sender.
        if (!item->eventName || item->eventName->empty() || item->seqId == -1) {
            AccountLog::LogFormat("[OnRecAccountMessage]:event:{0},sid{1}", item->eventName, item->seqId);
            return;
        }
        // The full JSON is passed along, since only the envelope was read here and the sender
        // parses its own record from the same text.
        if (PlovyAccountBase* current = Instance().account_) current->OnReciveMessage(*item->eventName, item->seqId, json);
    } catch (...) {
        AccountLog::LogErrorFormat("OnRecAccountMessage error = {0}", DescribeCurrentException());
    }
}

// This flag belongs to the HTTP manager and is independent of isTrack_, which gates only Track
// below and starts as false.
void PlovyAccountManager::SetHttpTrack(bool track) { AccountHttpManager::Instance().IsTrackRequest = track; }

void PlovyAccountManager::Track(const std::string& action, const std::string& code, const std::string& message) {
    if (isTrack_) PlovyTrackHelp::Track("PlovyAccount", action, code, message);
}

} // namespace Plovy::Account

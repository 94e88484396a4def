/*
 * Implements the three account kinds and the login path they share. A login runs the kind's chain
 * of steps, stores what the platform reports in the channel data, and on success copies the player
 * from there into the account record. The server request is built from the same channel data, so
 * the platform steps have to finish before it is read. Game Center answers arrive later as JSON
 * and are matched to a waiting sender by sequence number, while Google Play answers through a
 * direct callback.
 */
#include "sdk/services/account/PlovyAccountKinds.h"

#include "sdk/core/json/DataConvert.h"
#include "sdk/core/platform/SdkPlatform.h"
#include "sdk/services/account/AccountLog.h"
#include "sdk/services/account/DeviceSecret.h"
#include "sdk/services/account/PlatformBridges.h"
#include "sdk/services/account/PlovyAccountManager.h"

namespace Plovy::Account {

namespace {

// A platform request waiting for its answer by sequence number.
template <typename Record>
class WaitingSender final : public ISender {
public:
    // Record is the type the answer is parsed into. The sender keeps that record itself, so the
    // pointer given to the callback is good only while the sender lives, and a receiver copies
    // what it needs.
    WaitingSender(int32_t seq, PlovyAccountEvent<Record> onComplete) : seq_(seq), onComplete_(std::move(onComplete)) {}
    int32_t seqId() const override { return seq_; }
    void LoadDataFromJson(const std::string& json) override { data_ = DataConvert::FromJsonNoLog<Record>(json); }
    // Reports what LoadDataFromJson stored. An answer that could not be parsed, or was not loaded,
    // becomes code -2 with no record and no message. Exceptions from the callback end here in the
    // log and do not reach the code that delivers platform messages.
    void CallEvent() override {
        try {
            if (!onComplete_) return;
            if (data_) {
                onComplete_(data_->code, &*data_, data_->error);
            } else {
                onComplete_(-2, nullptr, std::nullopt);
            }
        } catch (...) {
            AccountLog::LogError(DescribeCurrentException());
        }
    }

private:
    int32_t seq_;
    PlovyAccountEvent<Record> onComplete_;
    std::optional<Record> data_;
};

// Reads the manager's setting anew for each request, so a language or net version changed by an
// event is picked up by the next login without rebuilding the account.
LoginToServerRequest NewLoginRequest() {
    LoginToServerRequest request;
    request.clientData = ClientData::Current(PlovyAccountManager::Setting());
    return request;
}

} // namespace

// The lambda holds a plain pointer to this account, so the account must outlive a running login.
// On failure the callback gets the chain's code and message but no record, and neither the player
// data nor the status is touched here.
void PlovyAccountChannel::StartLoginProcess(PlovyAccountEvent<PlovyAccountData> complete) {
    loginSequen->Start([this, complete] {
        const int32_t code = loginSequen->code();
        if (code != 0) {
            if (complete) complete(code, nullptr, loginSequen->errorMsg());
        } else {
            // The record and the status are set before the callback, because the manager reads
            // statuCode() and the user id inside it. AfterLogin comes last and runs for failures
            // too.
            CopyPlayer();
            SetStatus(LoginResult::OK);
            if (complete) complete(0, &accountData(), loginSequen->errorMsg());
        }
        AfterLogin(code);
    });
}

std::optional<std::string> PlovyAccountChannel::GetChannelJsonToken() { return DataConvert::ToJson(GetRequest()); }

// ---- Google Play

PlovyAccount_GooglePlay::PlovyAccount_GooglePlay()
    : PlovyAccountChannel(std::make_unique<AccountDataGooglePlay>(), "gms") {
    // channelInfo() casts the channel data without a check, which holds because this constructor
    // passes in an AccountDataGooglePlay. BuildChains is called here and not in the shared base
    // constructor, since virtual calls made during a base constructor would not reach this class's
    // overrides.
    channelData_->accountType = AccountType::GooglePlay;
    BuildChains();
}

void PlovyAccount_GooglePlay::InitChannel() { GMSInterface::Instance().InitGMS(); }

std::shared_ptr<IProcess> PlovyAccount_GooglePlay::GetChannelLoginProcess() {
    auto channel = std::make_shared<ProcessSequen>();
    channel->Add(std::make_shared<ProcessLogin>(*this));
    return channel;
}

// Signing in is enough for this kind: ReadPlayer stores the auth code together with the player, so
// no separate signature step follows.
std::shared_ptr<IProcess> PlovyAccount_GooglePlay::GetSigStringProcess() {
    return std::make_shared<ProcessLogin>(*this);
}

void PlovyAccount_GooglePlay::CopyPlayer() {
    PlovyAccountData& data = mutableAccountData();
    data.playerId = channelInfo().playerID;
    data.nickName = channelInfo().displayName;
    data.email = channelInfo().email;
}

void PlovyAccount_GooglePlay::AfterLogin(int32_t code) { AccountLog::Log("Login end.code =" + std::to_string(code)); }

// Fields are assigned one by one, so false can leave a mix: if GetUserName throws, playerID
// already holds the new value. Callers therefore answer with -1 and pass no record.
bool PlovyAccount_GooglePlay::ReadPlayer(const char* errorFormat) {
    try {
        GMSInterface& bridge = GMSInterface::Instance();
        channelInfo().playerID = bridge.GetUserId();
        channelInfo().displayName = bridge.GetUserName();
        channelInfo().authCode = bridge.GetAuthCode();
        // Neither the e-mail nor the auth code reaches the log.
        AccountLog::LogFormat("Login success. userName:{0}, id={1}", channelInfo().displayName, channelInfo().playerID);
        return true;
    } catch (...) {
        AccountLog::LogErrorFormat(errorFormat, DescribeCurrentException());
        return false;
    }
}

// The record is a local, so its address is valid only during the call. The auth code is left out
// of it and stays in the channel data.
void PlovyAccount_GooglePlay::AnswerPlayer(const PlovyAccountEvent<AccountDataBase>& complete) {
    AccountDataBase record;
    record.playerID = channelInfo().playerID;
    record.displayName = channelInfo().displayName;
    record.email = channelInfo().email;
    if (complete) complete(0, &record, std::nullopt);
}

void PlovyAccount_GooglePlay::StartLogin(PlovyAccountEvent<AccountDataBase> complete) {
    AccountLog::Log(std::string(ClassName()) + ":StartLogin");
    GMSInterface& bridge = GMSInterface::Instance();
    // A player who is already signed in is answered before StartLogin returns, so callers must be
    // ready for their callback to run inside this call.
    if (bridge.IsAuthenticate()) {
        if (ReadPlayer("Authenticate Login error = {0}")) {
            AnswerPlayer(complete);
        } else if (complete) {
            complete(-1, nullptr, std::string("Reading the signed-in player failed."));
        }
        return;
    }
    const bool asked = bridge.Authenticate([this, complete](int32_t status) {
        if (status == 0) {
            if (ReadPlayer("Login error = {0}")) {
                AnswerPlayer(complete);
            } else if (complete) {
                complete(-1, nullptr, std::string("Reading the signed-in player failed."));
            }
            return;
        }
        // The platform status is passed on unchanged as the code. A status of 7, for example,
        // gives code 7 and the text "Login failed. result = 7".
        const std::string text = "Login failed. result = " + std::to_string(status);
        AccountLog::Log(text);
        if (complete) complete(status, nullptr, text);
    });
    // Without an installed sign-in there is no answer to wait for.
    if (!asked && complete) complete(-1, nullptr, std::string("Login failed. No game-services sign-in."));
}

LoginToServerRequest PlovyAccount_GooglePlay::GetRequest() {
    LoginToServerRequest request = NewLoginRequest();
    request.verification = channelData_->GetToken();
    request.deviceId = GetDeviceId();
    request.playerId = channelInfo().playerID;
    return request;
}

void PlovyAccount_GooglePlay::GetToken(PlovyAccountEvent<AccountDataToken> complete) {
    // Success with a null record: there is nothing more to fetch here, and a receiver has to check
    // the pointer even when the code is 0.
    if (complete) complete(0, nullptr, std::nullopt);
}

bool PlovyAccount_GooglePlay::IsAuthenticate() { return GMSInterface::Instance().IsAuthenticate(); }

std::optional<std::string> PlovyAccount_GooglePlay::GetChannelPlayerId() {
    GMSInterface& bridge = GMSInterface::Instance();
    return bridge.IsAuthenticate() ? bridge.GetUserId() : std::nullopt;
}

// ---- Game Center

PlovyAccount_GameCenter::PlovyAccount_GameCenter()
    : PlovyAccountChannel(std::make_unique<AccountDataGameCenter>(), "gamecenter") {
    channelData_->accountType = AccountType::GameCenter;
    BuildChains();
}

std::shared_ptr<IProcess> PlovyAccount_GameCenter::GetChannelLoginProcess() {
    auto channel = std::make_shared<ProcessSequen>();
    channel->Add(std::make_shared<ProcessLogin>(*this));
    // The signature is requested 0.2 seconds after the login step, and it comes last because
    // GetRequest needs both the player ids and the signature fields.
    channel->Add(std::make_shared<ProcessWaitSeconds>(0.2f));
    channel->Add(std::make_shared<ProcessGetToken>(*this));
    return channel;
}

std::shared_ptr<IProcess> PlovyAccount_GameCenter::GetSigStringProcess() {
    auto step = std::make_shared<ProcessGetToken>(*this);
    // This path has no login step to fill in the player, so the ids are taken from the bridge once
    // the signature has arrived. Without them a request would carry a signature but possibly no
    // player.
    step->AddOnDone([this](int32_t code, const AccountDataToken*, const std::optional<std::string>&) {
        if (code == 0) CopyLocalPlayer();
    });
    return step;
}

// Missing or unreadable player data leaves the earlier values in place; otherwise all five fields
// are replaced together, even by empty ones.
void PlovyAccount_GameCenter::CopyLocalPlayer() {
    std::optional<std::string> json = GCInterface::Instance().GetLocalPlayerData();
    if (!json) return;
    std::optional<AccountDataBase> player = DataConvert::FromJsonNoLog<AccountDataBase>(*json);
    if (!player) return;
    AccountDataGameCenter& info = channelInfo();
    info.playerID = player->playerID;
    info.teamPlayerID = player->teamPlayerID;
    info.gamePlayerID = player->gamePlayerID;
    info.displayName = player->displayName;
    info.email = player->email;
}

// gamePlayerID is not copied to the account record. It stays in the channel data, from where
// GetRequest sends it.
void PlovyAccount_GameCenter::CopyPlayer() {
    PlovyAccountData& data = mutableAccountData();
    data.playerId = channelInfo().playerID;
    data.teamPlayerId = channelInfo().teamPlayerID;
    data.nickName = channelInfo().displayName;
    data.email = channelInfo().email;
}

void PlovyAccount_GameCenter::StartLogin(PlovyAccountEvent<AccountDataBase> complete) {
    AccountLog::Log(std::string(ClassName()) + ":StartLogin");
    if (!GCInterface::Available()) {
        if (complete) complete(kUnavailable, nullptr, std::string("Game Center sign-in is not available here."));
        return;
    }
    const int32_t seq = SeqId();
    // The sender is queued before the bridge is called, so an answer that comes back at once
    // already finds it. The same seq goes to both, which is what ties the answer to this request.
    EnqueueSender(std::make_shared<WaitingSender<AccountDataBase>>(
        seq, [this, complete](int32_t code, const AccountDataBase* record, const std::optional<std::string>& error) {
            // The channel data changes only on code 0 with a record; after a failure it keeps its
            // former player, and the caller still gets the code and error.
            if (code == 0 && record) {
                AccountDataGameCenter& info = channelInfo();
                info.playerID = record->playerID;
                info.teamPlayerID = record->teamPlayerID;
                info.gamePlayerID = record->gamePlayerID;
                info.displayName = record->displayName;
                info.email = record->email;
            }
            if (complete) complete(code, record, error);
        }));
    GCInterface::Instance().LoginGameCenter(seq);
}

void PlovyAccount_GameCenter::GetToken(PlovyAccountEvent<AccountDataToken> complete) {
    AccountLog::Log(std::string(ClassName()) + ":GetToken");
    if (!GCInterface::Available()) {
        if (complete) complete(kUnavailable, nullptr, std::string("Game Center signature is not available here."));
        return;
    }
    const int32_t seq = SeqId();
    EnqueueSender(std::make_shared<WaitingSender<AccountDataToken>>(
        seq, [this, complete](int32_t code, const AccountDataToken* record, const std::optional<std::string>& error) {
            // These fields are kept because GetRequest does not see this record: it asks the
            // channel data for its token when the server login is built.
            if (code == 0 && record) {
                AccountDataGameCenter& info = channelInfo();
                info.publicKeyURL = record->publicKeyURL;
                info.signature = record->signature;
                info.salt = record->salt;
                info.timestamp = record->timestamp;
                info.methodTag = record->methodTag;
            }
            if (complete) complete(code, record, error);
        }));
    GCInterface::Instance().GetIdentityVerificationSignature(seq);
}

LoginToServerRequest PlovyAccount_GameCenter::GetRequest() {
    LoginToServerRequest request = NewLoginRequest();
    request.verification = channelData_->GetToken();
    request.deviceId = GetDeviceId();
    request.playerId = channelInfo().playerID;
    request.teamPlayerId = channelInfo().teamPlayerID;
    request.gamePlayerId = channelInfo().gamePlayerID;
    return request;
}

bool PlovyAccount_GameCenter::IsAuthenticate() { return GCInterface::Instance().IsAuthenticate(); }

// Asks the bridge for the current player and ignores the ids stored at login, so it can answer
// before any login has run.
std::optional<std::string> PlovyAccount_GameCenter::GetChannelPlayerId() {
    if (!IsAuthenticate()) return std::nullopt;
    std::optional<std::string> json = GCInterface::Instance().GetLocalPlayerData();
    if (!json) return std::nullopt;
    std::optional<AccountDataBase> player = DataConvert::FromJsonNoLog<AccountDataBase>(*json);
    return player ? player->playerID : std::nullopt;
}

std::string PlovyAccount_GameCenter::GetDeviceId() {
    // A provider set by the application wins outright, even if it returns an empty string.
    // Otherwise the bridge derives the id from the device description, and "" stands for none.
    if (const DeviceIdProvider& provider = deviceIdDelgate()) return provider();
    return GCInterface::Instance().GetUUID(Platform::SdkPlatform::Device().Describe().deviceId).value_or("");
}

// ---- Device

PlovyAccount_Default::PlovyAccount_Default() : PlovyAccountChannel(std::make_unique<ChannelDataBase>(), "device") {
    BuildChains();
    channelData_->accountType = AccountType::deviceId;
}

// The callback is dropped without being called, here and in GetToken, so no step that waits for an
// answer may be built on them. The device account has no platform sign-in.
void PlovyAccount_Default::StartLogin(PlovyAccountEvent<AccountDataBase>) {
    AccountLog::Log("default can Not StartLogin.");
}

void PlovyAccount_Default::GetToken(PlovyAccountEvent<AccountDataToken>) { AccountLog::Log("default can Not GetToken."); }

// The inherited version serialises GetRequest, which for this kind includes the device secret.
// This override builds its own body to keep the secret out of text handed to callers.
std::optional<std::string> PlovyAccount_Default::GetChannelJsonToken() {
    LoginToServerRequest request = NewLoginRequest();
    request.deviceId = GetDeviceId();
    return DataConvert::ToJson(request);
}

LoginToServerRequest PlovyAccount_Default::GetRequest() {
    LoginToServerRequest request = NewLoginRequest();
    request.deviceId = GetDeviceId();
    Json proof = Json::object();
    // The secret travels as an object with one field, in the place where the other kinds put their
    // channel token.
    proof["deviceSecret"] = DeviceSecret::ForThisInstall();
    request.verification = std::move(proof);
    return request;
}

} // namespace Plovy::Account

/*
 * Owns the shared launcher and the frame callback through which answers and notifications reach
 * the chat. Calls that expect an answer go through Wrapped, which puts a waiting sender into
 * senderMap; Update later finds it done, runs its callback and removes it. Notification receivers
 * sit in updateList and are created on first subscription. Instance creates a launcher on demand
 * without starting the service, while UInitSDK drops what is pending and gives the instance up, so
 * a later call to Instance begins with a new, unstarted one.
 */
#include "sdk/guild/chat/ZulLauncher.h"

#include <cstdio>

#include "sdk/core/log/ExceptionText.h"
#include "sdk/core/platform/SdkPlatform.h"
#include "sdk/guild/GuildSDKManager.h"
#include "sdk/guild/core/GuildDLog.h"

namespace Plovy::Guild {

namespace {

std::shared_ptr<Messaging::MessagingSdk> Sdk() { return Messaging::MessagingSdkHost::Get(); }

const char* LevelName(int32_t level) {
    static constexpr const char* names[] = {"Off", "Test", "Verbose", "Debug", "Info", "Warn", "Error", "Assert"};
    // Level 3 gives "Debug", while -1 and 8 fall outside the table and give "Unknown".
    return level >= 0 && level < 8 ? names[level] : "Unknown";
}

} // namespace

ZulLauncher::ZulLauncher() = default;

// A launcher still held at exit may outlive the frame loop: only UInitSDK and DestroyInstance leave the loop.
ZulLauncher::~ZulLauncher() = default;

ZulLauncher& ZulLauncher::Instance() {
    if (!_sInstance) {
        std::lock_guard lock(lockinit);
        if (!_sInstance) {
            std::shared_ptr<ZulLauncher> launcher(new ZulLauncher());
            // The frame loop gets a weak reference, so its callback does not keep the launcher
            // alive and does nothing once it is gone.
            std::weak_ptr<ZulLauncher> weak = launcher;
            launcher->frameEntry_ = Platform::SdkPlatform::Frames().AddFrameCallback([weak] {
                if (std::shared_ptr<ZulLauncher> alive = weak.lock()) alive->Update();
            });
            _sInstance = std::move(launcher);
        }
    }
    return *_sInstance;
}

bool ZulLauncher::HasInstance() { return _sInstance != nullptr; }

void ZulLauncher::DestroyInstance() {
    // Comes before the lock because UInitSDK takes lockinit itself, and a std::mutex must not be
    // locked twice by one thread. A started launcher has normally left _sInstance by the next
    // line, so the rest serves one that was created but not started.
    UInit();
    std::lock_guard lock(lockinit);
    if (_sInstance && _sInstance->frameEntry_) Platform::SdkPlatform::Frames().RemoveFrameCallback(*_sInstance->frameEntry_);
    _sInstance.reset();
}

void ZulLauncher::Init() { Instance().InitSDK(); }

void ZulLauncher::UInit() {
    if (_sInstance) _sInstance->UInitSDK();
}

bool ZulLauncher::InitSDK() {
    if (isInit) return true;
    isInit = true;
    try {
        InitDebugLog();
        GuildDLog::LogFormat("Zul StartInit:{0}", GuildSDKManager::Setting().IMAppID);
        const std::string data = Platform::SdkPlatform::Data().PersistentDataPath().string();
        const int32_t result = Sdk()->Init(GuildSDKManager::Setting().IMAppID, data + "/Zul-Config", data + "/Zul-Log");
        GuildDLog::LogFormat("Zul inited:{0}", Messaging::MessagingCodeName(result));
        GuildDLog::LogFormat("Zul SDKVersion:{0}", Sdk()->Version());
        return result == 0;
    } catch (...) {
        GuildDLog::LogException("ZulLauncher:", DescribeCurrentException());
        return false;
    }
}

void ZulLauncher::InitDebugLog() {
    const int32_t level = static_cast<int32_t>(GuildSDKManager::IMLogLev());
    Sdk()->SetLogCallback(level, [](int32_t logLevel, const std::string& text, const std::string&) {
        std::printf("[Zul][%s]:%s\n", LevelName(logLevel), text.c_str());
    });
}

void ZulLauncher::UInitSDK() {
    if (!isInit) return;
    const std::shared_ptr<ZulLauncher> keep = shared_from_this();  // may run inside this launcher's own update
    try {
        GuildDLog::Log("ZulUInitSDK start");
        isInit = false;
        {
            std::lock_guard lock(lockinit);
            // Gives up the shared reference early, so code that runs during the rest of the
            // teardown gets a new launcher from Instance. The comparison leaves a different
            // launcher in place.
            if (_sInstance.get() == this) _sInstance.reset();
        }
        if (recNewMessage) Sdk()->SetRecvNewMsgCallback(nullptr);
        Sdk()->Uninit();
        // Pending calls are disposed without CallBack, so their callbacks do not run. The loop
        // uses a copy because disposing destroys what a callback captured, and that could change
        // senderMap.
        std::vector<std::shared_ptr<ISender>> pending;
        for (const auto& entry : senderMap) pending.push_back(entry.second);
        for (const auto& sender : pending) sender->Dispose();
        senderMap.clear();
        for (const auto& receiver : updateList) receiver->Dispose();
        updateList.clear();
        if (frameEntry_) Platform::SdkPlatform::Frames().RemoveFrameCallback(*frameEntry_);
        frameEntry_.reset();
        GuildDLog::Log("ZulUInitSDK end");
    } catch (...) {
        GuildDLog::LogException("ZulLauncher:", DescribeCurrentException());
    }
}

void ZulLauncher::Update() {
    // A callback may end in UInitSDK, which drops the shared reference; keep holds the launcher
    // until this pass is over.
    const std::shared_ptr<ZulLauncher> keep = shared_from_this();
    // Iterates over a copy, since a handler may grow updateList by subscribing or clear it through
    // UInitSDK.
    const std::vector<std::shared_ptr<ISender>> receivers = updateList;
    for (const auto& receiver : receivers) receiver->Update();
    if (senderMap.empty()) return;
    // The keys are fixed before the pending calls' callbacks run, so a call started by one of them
    // waits for the next frame. Each key is looked up again because a callback may have emptied
    // the map: with calls 4 and 5 pending, if 4's callback runs UInitSDK, 5 is not found and is
    // skipped.
    std::vector<int32_t> keys;
    for (const auto& entry : senderMap) keys.push_back(entry.first);
    for (int32_t key : keys) {
        auto found = senderMap.find(key);
        if (found == senderMap.end()) continue;
        const std::shared_ptr<ISender> sender = found->second;
        sender->Update();
        if (!sender->IsDone()) continue;
        sender->CallBack();
        sender->Dispose();
        // Erased by key, as the callback may have cleared the map and invalidated found.
        senderMap.erase(key);
    }
}

std::shared_ptr<SenderZul4PAM> ZulLauncher::CreatValueCallBackSender(SenderValueCallback callback) {
    auto sender = std::make_shared<SenderZul4PAM>(std::move(callback));
    Instance().senderMap[sender->Index()] = sender;
    sender->Start();
    return sender;
}

// Registers the sender before making the call, so an answer arriving while the call still runs
// finds it waiting and is stored. A nonzero result is reported twice: at once as the return value,
// and through the callback after a later Update, with code -4 if no answer came. The lambdas
// passed in may capture by reference because they run before Wrapped returns.
template <typename Call>
int32_t ZulLauncher::Wrapped(SenderValueCallback callback, Call call) {
    std::shared_ptr<SenderZul4PAM> sender = CreatValueCallBackSender(std::move(callback));
    const int32_t result = call(sender->GetValueCallback());
    sender->callMethodResult = result;
    return result;
}

int32_t ZulLauncher::GetLoginStatus() {
    Instance();
    return Sdk()->LoginStatus();
}

int32_t ZulLauncher::Login(const std::string& userID, const std::string& userSig, SenderValueCallback callback) {
    return Wrapped(std::move(callback), [&](Messaging::ValueCallback answer) { return Sdk()->Login(userID, userSig, answer); });
}

int32_t ZulLauncher::Logout(SenderValueCallback callback) {
    return Wrapped(std::move(callback), [&](Messaging::ValueCallback answer) { return Sdk()->Logout(answer); });
}

int32_t ZulLauncher::MsgSendMessage(const std::string& conv_id, Messaging::ConvType conv_type,
                                    const Messaging::MessagingMessage& message, std::string& message_id,
                                    SenderValueCallback callback) {
    return Wrapped(std::move(callback), [&](Messaging::ValueCallback answer) {
        return Sdk()->SendMessage(conv_id, conv_type, message, message_id, answer);
    });
}

int32_t ZulLauncher::MsgMarkAllMessageAsRead(SenderValueCallback callback) {
    return Wrapped(std::move(callback), [&](Messaging::ValueCallback answer) { return Sdk()->MarkAllMessageAsRead(answer); });
}

int32_t ZulLauncher::MsgGetMsgList(const std::string& conv_id, Messaging::ConvType conv_type,
                                   const Messaging::MessagingListParam& param, SenderValueCallback callback) {
    return Wrapped(std::move(callback),
                   [&](Messaging::ValueCallback answer) { return Sdk()->GetMsgList(conv_id, conv_type, param, answer); });
}

int32_t ZulLauncher::ProfileModifySelfUserProfile(const Messaging::MessagingProfile& profile, SenderValueCallback callback) {
    return Wrapped(std::move(callback), [&](Messaging::ValueCallback answer) { return Sdk()->ModifySelfProfile(profile, answer); });
}

int32_t ZulLauncher::GroupJoin(const std::string& groupId, SenderValueCallback callback) {
    return Wrapped(std::move(callback),
                   [&](Messaging::ValueCallback answer) { return Sdk()->GroupJoin(groupId, "auto join public group", answer); });
}

int32_t ZulLauncher::GroupQuit(const std::string& groupId, SenderValueCallback callback) {
    return Wrapped(std::move(callback), [&](Messaging::ValueCallback answer) { return Sdk()->GroupQuit(groupId, answer); });
}

GuildMulticast<>::Handle ZulLauncher::AddRecvNewMsgCallback(MsgReciveCallback callback) {
    ZulLauncher& launcher = Instance();
    // The first subscriber creates the receiver and registers it with the service; later ones
    // share it. An empty callback still does that setup and gets handle 0.
    if (!launcher.recNewMessage) {
        launcher.recNewMessage = std::make_shared<SenderRecMessage>();
        launcher.updateList.push_back(launcher.recNewMessage);
        Sdk()->SetRecvNewMsgCallback(launcher.recNewMessage->GetRecvNewMsgCallback());
    }
    return callback ? launcher.recNewMessage->callBack.Add(std::move(callback)) : 0;
}

void ZulLauncher::RemoveRecvNewMsgCallback(GuildMulticast<>::Handle handle) {
    ZulLauncher& launcher = Instance();
    if (launcher.recNewMessage) launcher.recNewMessage->callBack.Remove(handle);
}

// Adds a handler on each call instead of replacing the last one. No handle is returned, so the
// handler stays until UInitSDK disposes the receiver.
void ZulLauncher::SetMsgUpdateCallback(MsgReciveCallback callback) {
    ZulLauncher& launcher = Instance();
    if (!launcher.upDataMessage) {
        launcher.upDataMessage = std::make_shared<SenderRecMessage>();
        launcher.updateList.push_back(launcher.upDataMessage);
        Sdk()->SetMsgUpdateCallback(launcher.upDataMessage->GetMsgUpdateCallback());
    }
    if (callback) launcher.upDataMessage->callBack.Add(std::move(callback));
}

void ZulLauncher::SetKickedOfflineCallback(std::function<void(const std::string&)> callback) {
    ZulLauncher& launcher = Instance();
    if (!launcher.kickOffEvent) {
        launcher.kickOffEvent = std::make_shared<SenderZulRecKickoffline>();
        launcher.updateList.push_back(launcher.kickOffEvent);
        // The callback handed over holds the receiver weakly, so a notice that comes after the
        // receiver was released is dropped.
        Sdk()->SetKickedOfflineCallback(launcher.kickOffEvent->GetValueCallback());
    }
    if (callback) launcher.kickOffEvent->callBack.Add(std::move(callback));
}

} // namespace Plovy::Guild

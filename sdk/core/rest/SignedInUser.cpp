#include "sdk/core/rest/SignedInUser.h"

#include <any>
#include <mutex>

#include "sdk/core/event/PlovyEventDispatch.h"
#include "sdk/core/manager/PlovySDKEventKey.h"

namespace Plovy::Http {

namespace {

std::mutex& UserMutex() {
    static std::mutex mutex;
    return mutex;
}
std::string& CurrentId() {
    static std::string id;
    return id;
}

// The bus calls only handlers bound to an object.
struct UserIdListener {
    void OnUserId(const std::string&, const std::any& data) {
        if (const auto* text = std::any_cast<std::string>(&data)) SignedInUser::Set(*text);
    }
};
UserIdListener& Listener() {
    static UserIdListener listener;
    return listener;
}

} // namespace

std::string SignedInUser::Id() {
    std::lock_guard lock(UserMutex());
    return CurrentId();
}

void SignedInUser::Set(const std::string& userId) {
    std::lock_guard lock(UserMutex());
    CurrentId() = userId;
}

void SignedInUser::Listen() {
    PlovyEventDispatch::Register(PlovySDKEventKey::plovySDK_SetUserId, PlovyEventHandler::Bind<&UserIdListener::OnUserId>(&Listener()),
                                 false);
}

} // namespace Plovy::Http

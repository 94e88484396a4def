#include "tests/sdk/services/support/ServicesTest.h"

#include "platform/services/GameServicesSignIn.h"
#include "sdk/core/event/PlovyEventDispatch.h"
#include "sdk/core/manager/PlovySDKManager.h"
#include "sdk/core/rest/MainHttpClient.h"
#include "sdk/services/account/AccountHttpManager.h"
#include "sdk/services/account/PlatformBridges.h"
#include "sdk/services/account/PlovyAccount.h"
#include "sdk/services/account/PlovyAccountInitializer.h"
#include "sdk/services/common/UtcClock.h"
#include "sdk/services/mail/MailHttpManager.h"
#include "sdk/services/mail/MailManager.h"
#include "sdk/services/mail/PlovyMailInitializer.h"

namespace Plovy::Testing {

void ServicesTest::DestroyServices() {
    Account::PlovyAccountManager::DestroyInstance();
    Account::AccountHttpManager::DestroyInstance();
    Mail::MailManager::DestroyInstance();
    Mail::MailHttpManager::DestroyInstance();
    Http::MainHttpClient::DestroyInstance();
    Account::PlovyAccountBase::ResetShared();
    Account::GMSInterface::Instance() = Account::GMSInterface();
    ::Platform::GameServicesSignIn::Instance().Reset();
    Services::UtcClock::SetSource(nullptr);
}

void ServicesTest::SetUp() {
    DestroyServices();
    SdkTest::SetUp();
    Platform::DeviceDescription device;
    device.deviceId = "device-1";
    device.applicationVersion = "2.3.4";
    device.operatingSystem = "TestOS 1";
    device.systemLanguage = "English";
    device.applicationIdentifier = "com.example.kestrune";
    device.deviceModel = "Model X";
    Platform::SdkPlatform::SetDevice(std::make_shared<Platform::FixedDeviceInfo>(device));
    texts = std::make_shared<MemoryTextResources>();
    Platform::SdkPlatform::SetTexts(texts);
    server = std::make_unique<Kestrune::Testing::ScriptedDevServer>();
    Services::UtcClock::SetSource([this] { return server->Now() * 1000; });
}

void ServicesTest::TearDown() {
    DestroyServices();
    SdkTest::TearDown();
    server.reset();
    recorder_.reset();
}

void ServicesTest::StartSdk(const std::string& accountType) {
    const std::string url = server->BaseUrl();
    texts->texts["default/PlovyAccountConfig"] =
        R"({"url":")" + url + R"(","netVersion":"3","accountType":")" + accountType + R"("})";
    texts->texts["default/PlovyMailConfig"] = R"({"url":")" + url + R"(","netVersion":"3","storeChannel":"GooglePlay"})";
    PlovySDKManager::RegisterInitializer(std::make_unique<Account::PlovyAccountInitializer>());
    PlovySDKManager::RegisterInitializer(std::make_unique<Mail::PlovyMailInitializer>());
    PlovySDKManager::StartInit();
}

bool ServicesTest::RunUntil(const std::function<bool()>& done) {
    return Kestrune::Testing::PumpUntil([&] { Frame(); }, done);
}

void ServicesTest::RecordBus(const std::vector<std::string>& keys) {
    recorder_ = std::make_unique<Recorder>(Recorder{&busSends});
    for (const std::string& key : keys)
        PlovyEventDispatch::Register(key, PlovyEventHandler::Bind<&Recorder::OnSend>(recorder_.get()), false);
}

int32_t ServicesTest::LoginAndWait() {
    std::optional<int32_t> result;
    Account::PlovyAccount::Login([&](int32_t code, const std::optional<Account::LoginError>&) { result = code; });
    EXPECT_TRUE(RunUntil([&] { return result.has_value(); }));
    return result.value_or(-100);
}

std::string ServicesTest::LoggedInUserId() { return Account::PlovyAccount::UserId().value_or(""); }

} // namespace Plovy::Testing

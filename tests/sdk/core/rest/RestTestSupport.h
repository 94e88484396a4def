#pragma once

#include <optional>
#include <string>
#include <vector>

#include "sdk/core/rest/BaseResponse.h"
#include "sdk/core/rest/HttpManager.h"
#include "sdk/core/rest/MainHttpClient.h"
#include "tests/sdk/core/support/SdkTestEnvironment.h"
#include "tests/support/FakeServer.h"
#include "tests/support/Pump.h"

namespace Plovy::Http::Testing {

struct Payload {
    std::optional<std::string> name;
    int32_t level = 0;
};
PLOVY_JSON_RECORD(Payload, name, level)

using Reply = BaseResponse<Payload>;

class TestHttpManager final : public HttpManager<TestHttpManager> {
    friend class PlovyMonoManager<TestHttpManager>;
    TestHttpManager() {
        SetTag("TestSDK");
        SetPublicHeader("SDKVersion", "1.0");
    }
};

// What one callback received.
struct Outcome {
    std::optional<Reply> response;
    std::string message;
    int32_t code = -100;
    int calls = 0;

    // A member of the error record's JSON text.
    Json Record(const char* key) const {
        Json record = Json::parse(message, nullptr, false);
        return record.is_object() && record.contains(key) ? record[key] : Json();
    }
};

// A fresh SDK with a fake server and the test manager; every request goes to the loopback server.
class RestTest : public Plovy::Testing::SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        Platform::DeviceDescription device;
        device.deviceId = "device-1";
        device.applicationVersion = "2.3.4";
        device.operatingSystem = "TestOS 1";
        device.systemLanguage = "English";
        device.applicationIdentifier = "com.example.kestrune";
        device.deviceModel = "Model X";
        device.systemMemorySizeMb = 4096;
        Platform::SdkPlatform::SetDevice(std::make_shared<Platform::FixedDeviceInfo>(device));
    }
    void TearDown() override {
        TestHttpManager::DestroyInstance();
        MainHttpClient::DestroyInstance();
        server.Stop();
        SdkTest::TearDown();
    }

    static TestHttpManager& Manager() { return TestHttpManager::Instance(); }

    HttpResponseEvent<Reply> Record(Outcome& outcome) {
        return [&outcome](const Reply* response, const std::string& message, int32_t code) {
            ++outcome.calls;
            outcome.response = response ? std::optional<Reply>(*response) : std::nullopt;
            outcome.message = message;
            outcome.code = code;
        };
    }
    // Frames until the callback ran (bounded).
    bool RunUntilCalled(const Outcome& outcome) {
        return Kestrune::Testing::PumpUntil([&] { Frame(); }, [&] { return outcome.calls > 0; });
    }
    Outcome Get(const std::string& url) {
        Outcome outcome;
        Manager().StartGetResponse<Reply>(url, nullptr, Record(outcome));
        EXPECT_TRUE(RunUntilCalled(outcome)) << url;
        return outcome;
    }
    Outcome Post(const std::string& url, const Json& body) {
        Outcome outcome;
        Manager().StartPost<Reply>(url, body, Record(outcome));
        EXPECT_TRUE(RunUntilCalled(outcome)) << url;
        return outcome;
    }

    Kestrune::Testing::FakeServer server;
};

} // namespace Plovy::Http::Testing

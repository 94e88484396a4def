#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/core/platform/SdkPlatform.h"
#include "tests/sdk/core/support/MemoryTextResources.h"
#include "tests/sdk/core/support/SdkTestEnvironment.h"
#include "tests/support/Pump.h"
#include "tests/support/ScriptedDevServer.h"

namespace Plovy::Testing {

// One bus send as a recorder saw it.
struct BusSend {
    std::string key;
    std::any data;
};

// A fresh SDK against a fresh devserver: the device "device-1", configuration texts pointing at the server,
// the services' clock following the server's, and no service left over from an earlier test.
class ServicesTest : public SdkTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Registers the account and mail initializers with these configurations and starts the SDK.
    void StartSdk(const std::string& accountType = "device");
    // Frames until `done` holds (bounded).
    bool RunUntil(const std::function<bool()>& done);
    // Records every send of these keys, in order.
    void RecordBus(const std::vector<std::string>& keys);
    // Logs in through the facade and waits for the answer; the composed code.
    int32_t LoginAndWait();
    // The user id of the device account the server made for "device-1" with the install's secret.
    std::string LoggedInUserId();

    static void DestroyServices();

    std::unique_ptr<Kestrune::Testing::ScriptedDevServer> server;
    std::shared_ptr<MemoryTextResources> texts;
    std::vector<BusSend> busSends;

private:
    struct Recorder {
        void OnSend(const std::string& key, const std::any& data) { sends->push_back(BusSend{key, data}); }
        std::vector<BusSend>* sends;
    };
    std::unique_ptr<Recorder> recorder_;
};

} // namespace Plovy::Testing

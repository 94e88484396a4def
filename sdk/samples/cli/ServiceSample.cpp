#include "sdk/samples/cli/ServiceSample.h"

#include <chrono>
#include <map>
#include <memory>
#include <thread>

#include "sdk/core/platform/SdkPlatform.h"
#include "sdk/samples/cli/FilePreferences.h"

namespace Plovy::Samples {

namespace {

class ServerTexts final : public Platform::TextResources {
public:
    explicit ServerTexts(const std::string& server) {
        texts_["default/PlovyAccountConfig"] = R"({"url":")" + server + R"(","netVersion":"1","accountType":"device"})";
        texts_["default/PlovyMailConfig"] = R"({"url":")" + server + R"(","netVersion":"1","storeChannel":"AppStore"})";
        texts_["default/PlovyMetaGameConfig"] = R"({"url":")" + server + R"("})";
        texts_["default/PlovyGuildConfig"] = R"({"url":")" + server + R"(/guild","IMAppID":1,"netVersion":"1"})";
    }
    std::optional<std::string> LoadText(std::string_view path) const override {
        auto found = texts_.find(std::string(path));
        return found == texts_.end() ? std::nullopt : std::optional<std::string>(found->second);
    }

private:
    std::map<std::string, std::string> texts_;
};

} // namespace

void StartServiceSample(SampleHost& host, const std::string& server, const std::string& device) {
    host.Start();
    Platform::DeviceDescription description;
    description.deviceId = device;
    description.applicationIdentifier = "kestrune-sdk";
    Platform::SdkPlatform::SetDevice(std::make_shared<Platform::FixedDeviceInfo>(description));
    Platform::SdkPlatform::SetPreferences(
        std::make_shared<FilePreferences>(std::filesystem::path(host.dataDir) / ("guild-" + device + ".json")));
    Platform::SdkPlatform::SetTexts(std::make_shared<ServerTexts>(server));
}

bool PumpFor(SampleHost& host, const std::function<bool()>& done, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        host.RunFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

void AddServiceSampleOptions(CLI::App& command, std::string& server, std::string& device) {
    command.add_option("--server", server, "base URL of the services")->capture_default_str();
    command.add_option("--device", device, "device id of the account (its secret is kept in --data-dir)")->capture_default_str();
}

} // namespace Plovy::Samples

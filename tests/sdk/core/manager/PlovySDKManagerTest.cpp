/*
 * Takes PlovySDKManager through registration, start, configuration lookup, language changes and
 * teardown, and checks FolderTextResources against real files. SampleInitializer plays the part of
 * a service module and appends each message it receives to the fixture's calls list, so the order
 * across several modules can be compared. Configuration text comes from the in-memory resources
 * that SetUp installs, under keys of the form folder/name. Modules are registered before
 * StartInit, which sends them their start messages.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "sdk/core/event/PlovyEventDispatch.h"
#include "sdk/core/json/DataConvert.h"
#include "sdk/core/manager/PlovySDKEventKey.h"
#include "sdk/core/manager/PlovySDKManager.h"
#include "tests/sdk/core/support/MemoryTextResources.h"
#include "tests/sdk/core/support/SdkTestEnvironment.h"

using namespace Plovy;

namespace {

struct MailConfig {
    std::string url;
    std::string netVersion;
};
PLOVY_JSON_RECORD(MailConfig, url, netVersion)

// A module initializer as the services write them: reads its configuration on start and keeps the
// language it is told.
template <int Id>
class SampleInitializer final : public PlovySDKInitializer {
public:
    explicit SampleInitializer(std::vector<std::string>* calls) : calls_(calls) {}
    // Names the bus events this module wants; the start messages reach it without being listed.
    std::vector<std::string> eventList() const override {
        return {std::string(PlovySDKEventKey::plovySDK_SetAppLanguage)};
    }
    void ReceiveEventMessage(const std::string& key, const std::any& data) override {
        // EventText gives null when the data holds no text, so an entry is either "1:key" or
        // "1:key=zh_cn".
        const std::string* text = EventText(data);
        calls_->push_back(std::to_string(Id) + ":" + key + (text ? "=" + *text : ""));
        if (key == PlovySDKEventKey::PlovyInitializerStartInit) {
            // A missing or unreadable configuration ends as an empty MailConfig: no text becomes
            // "", which FromJson turns into nullopt.
            config = DataConvert::FromJson<MailConfig>(PlovySDKManager::GetConfig("PlovyMailConfig").value_or(""))
                         .value_or(MailConfig{});
        }
        if (key == PlovySDKEventKey::plovySDK_SetAppLanguage && text) language = *text;
    }
    MailConfig config;
    std::string language = "configured";

private:
    // Borrowed from the fixture and written on each message, so the list must outlive the
    // initializer.
    std::vector<std::string>* calls_;
};

class PlovySDKManagerTest : public Testing::SdkTest {
protected:
    void SetUp() override {
        // The base runs first, so that the in-memory texts are the last source installed before
        // the test body.
        SdkTest::SetUp();
        texts = std::make_shared<Testing::MemoryTextResources>();
        Platform::SdkPlatform::SetTexts(texts);
    }
    // Each Id makes a separate class, which matters because the manager keeps one initializer per
    // class. The manager owns the object and the returned pointer is a plain view of it, so adding
    // an Id that is already registered would return a pointer to an object the manager did not
    // keep.
    template <int Id>
    SampleInitializer<Id>* Add() {
        auto initializer = std::make_unique<SampleInitializer<Id>>(&calls);
        SampleInitializer<Id>* raw = initializer.get();
        PlovySDKManager::RegisterInitializer(std::move(initializer));
        return raw;
    }

    std::shared_ptr<Testing::MemoryTextResources> texts;
    std::vector<std::string> calls;
};

} // namespace

TEST_F(PlovySDKManagerTest, StartsInitializersOnceInRegistrationOrderAndIgnoresASecondOfOneClass) {
    Add<1>();
    Add<2>();
    PlovySDKManager::RegisterInitializer(std::make_unique<SampleInitializer<1>>(&calls));
    PlovySDKManager::RegisterInitializer(nullptr);
    PlovySDKManager::StartInit();
    // All modules get the start message before the first one gets the end message, so by InitEnd
    // the other modules have handled their start too.
    EXPECT_EQ(calls, (std::vector<std::string>{"1:PlovyInitializerStartInit", "2:PlovyInitializerStartInit",
                                               "1:PlovyInitializerInitEnd", "2:PlovyInitializerInitEnd"}));

    calls.clear();
    Add<3>();
    // A second start reaches just the module added since the first, but still switches the
    // configuration folder.
    PlovySDKManager::StartInit("other");
    EXPECT_EQ(calls, (std::vector<std::string>{"3:PlovyInitializerStartInit", "3:PlovyInitializerInitEnd"}));
    EXPECT_EQ(PlovySDKManager::configFolder(), "other");
}

TEST_F(PlovySDKManagerTest, ConfigComesFromTheFolderElseFromDefault) {
    texts->texts["live/PlovyMailConfig"] = R"({"url":"http://127.0.0.1:1/live","netVersion":"3"})";
    texts->texts["default/PlovyMailConfig"] = R"({"url":"http://127.0.0.1:1/default"})";
    auto* module = Add<1>();
    PlovySDKManager::StartInit("live");
    EXPECT_EQ(module->config.url, "http://127.0.0.1:1/live");
    EXPECT_EQ(module->config.netVersion, "3");

    PlovySDKManager::setConfigFolder("");
    EXPECT_EQ(PlovySDKManager::configFolder(), "default");
    PlovySDKManager::setConfigFolder("missing");
    EXPECT_EQ(PlovySDKManager::GetConfig("PlovyMailConfig"), texts->texts["default/PlovyMailConfig"]);
    EXPECT_TRUE(log->Contains("[PlovyLog][Initializer]: cant found missing/PlovyMailConfig. try to use default "));
}

TEST_F(PlovySDKManagerTest, MissingConfigInDefaultWarnsTriesAgainAndGivesNone) {
    PlovySDKManager::setConfigFolder("default");
    // The folder already is default, so the fallback looks up the same key again: the first miss
    // is a warning and the second an error.
    EXPECT_EQ(PlovySDKManager::GetConfig("PlovyGuildConfig"), std::nullopt);
    const auto lines = log->Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "[PlovyLog][Initializer]: cant found default/PlovyGuildConfig. try to use default ");
    EXPECT_EQ(lines[0].level, Platform::LogLevel::Warning);
    EXPECT_EQ(lines[1].text, "[PlovyLog][Initializer]: cant found config PlovyGuildConfig. ");
    EXPECT_EQ(lines[1].level, Platform::LogLevel::Error);
}

TEST_F(PlovySDKManagerTest, LanguageReachesStartedModulesAndAnEmptyOneIsNotSent) {
    auto* module = Add<1>();
    PlovySDKManager::StartInit();
    calls.clear();
    PlovySDKManager::SetAppLanguage("");
    EXPECT_TRUE(calls.empty());
    PlovySDKManager::SetAppLanguage("zh_cn");
    EXPECT_EQ(module->language, "zh_cn");

    // The call has finished once join returns, yet the language is unchanged: a message sent from
    // another thread waits until Frame delivers it.
    std::thread worker([] { PlovySDKManager::SetAppLanguage("en"); });
    worker.join();
    EXPECT_EQ(module->language, "zh_cn");
    Frame();
    EXPECT_EQ(module->language, "en");
}

TEST_F(PlovySDKManagerTest, DestroyedManagerTakesItsHandlersOffTheBusAndComesBackEmpty) {
    Add<1>();
    PlovySDKManager::DestroyInstance();
    EXPECT_FALSE(PlovySDKManager::IsHaveInstance());
    // Sending on the bus directly shows that the handler is gone, and the StartInit after it shows
    // that the new manager has no registered modules.
    PlovyEventDispatch::Send(PlovySDKEventKey::plovySDK_SetAppLanguage, std::string("fr"));
    PlovySDKManager::StartInit();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(PlovySDKManager::configFolder(), "default");
    Add<1>();
    PlovySDKManager::StartInit();
    EXPECT_EQ(calls.size(), 2u);
}

TEST(FolderTextResourcesTest, ReadsTextFilesWithoutExtensionAndStaysInsideItsRoot) {
    // The process id in the name keeps test runs at the same time out of each other's folder.
    const auto root = std::filesystem::temp_directory_path() / ("plovy-texts-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "default");
    std::ofstream(root / "default" / "PlovyMailConfig.txt") << R"({"url":"x"})";
    std::ofstream(root / "secret.txt") << "outside";
    // The root is given with ".." in it, so it has to be normalised before a path can be compared
    // with it.
    const Platform::FolderTextResources texts(root / "default" / "..");
    EXPECT_EQ(texts.LoadText("default/PlovyMailConfig"), R"({"url":"x"})");
    EXPECT_EQ(texts.LoadText("default/Missing"), std::nullopt);
    const Platform::FolderTextResources inner(root / "default");
    // secret.txt does exist one level up, so nullopt here comes from the check on the root and not
    // from a missing file.
    EXPECT_EQ(inner.LoadText("../secret"), std::nullopt);
    // Joining an absolute path to a root with std::filesystem replaces the root, so joining alone
    // would not keep this lookup inside.
    EXPECT_EQ(inner.LoadText((root / "secret").string()), std::nullopt);
    std::filesystem::remove_all(root);
}

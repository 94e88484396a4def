/*
 * Loads the built asset collection from the folder named by KESTRUNE_RESOURCES and checks a few
 * records and their values; without that variable the test is skipped.
 */
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/config/ScriptableAssetManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/resources/Resources.h"
#include "platform/framework/resource/ResourceComponent.h"

using namespace Kestrune;

namespace {

TEST(DefaultTuningAssetsTest, TheBuiltCollectionRegistersTheRecordsThatBattleReads) {
    const char* resources = std::getenv("KESTRUNE_RESOURCES");
    if (!resources) GTEST_SKIP() << "KESTRUNE_RESOURCES is not set";
    const auto previousRoot = Engine::Resources::Root();
    Engine::Resources::SetRoot(resources);
    std::vector<std::string> errors;
    Engine::Log::SetSink([&](Engine::LogLevel level, std::string_view line) {
        if (level == Engine::LogLevel::Error) errors.emplace_back(line);
    });

    Framework::ResourceComponent loader;
    ScriptableAssetManager store(loader);
    Engine::Time::Reset();
    store.LoadScriptableAsset("AssetCollection");
    // The load was only requested so far; the loader's update delivers it, so the lookups have to
    // come after.
    Engine::Time::BeginFrame(0.02f);
    loader.Update(0.02f, 0.02f);

    const auto* escape = store.GetScriptableConfig<SAConfig_Escape>(1);
    const auto* roll = store.GetScriptableConfig<SAConfig_RollMove>(1);
    const auto* hit = store.GetScriptableConfig<SAConfig_Hitted>(1);
    EXPECT_NE(store.GetScriptableConfig<SAConfig_Die>(1), nullptr);
    EXPECT_NE(store.GetScriptableConfig<SAConfig_BulletMove>(1), nullptr);
    // The sink writes to a local vector, and the assertion below can leave the test early, so the
    // global sink and root are reset first.
    Engine::Log::SetSink({});
    Engine::Resources::SetRoot(previousRoot);

    // The message is built only when the check fails, and then there is a first error to show.
    EXPECT_TRUE(errors.empty()) << errors.front();
    ASSERT_TRUE(escape && roll && hit);
    EXPECT_FLOAT_EQ(escape->AlphaData.Duration, 1.0f);
    EXPECT_EQ(roll->rollCacheCount, 3);
    EXPECT_FLOAT_EQ(hit->Duration, 0.2f);
}

} // namespace

/*
 * Writes small JSON assets to a temporary folder and checks how ScriptableAssetManager loads them
 * and files their records by type and id. A load takes two steps: the store asks for it, and the
 * next update of the resource component delivers it. Lookups therefore need a frame in between.
 * Logged errors are collected and compared, because a failed load, a duplicate id or a missing
 * record shows up in the log. The last test works on a collection directly, without loading.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <unistd.h>

#include "data/config/ScriptableAssetManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/resources/Resources.h"
#include "platform/framework/resource/ResourceComponent.h"

using namespace Kestrune;
namespace fs = std::filesystem;

namespace {

struct ScriptableAssetManagerTest : ::testing::Test {
    // One folder per process: ctest runs the tests of this fixture side by side.
    fs::path root = fs::path(testing::TempDir()) / ("config_assets-" + std::to_string(::getpid()));
    // Read while the fixture is constructed, before SetUp changes the global root, so TearDown can
    // put the old one back.
    fs::path previousRoot = Engine::Resources::Root();
    std::vector<std::string> errors;
    Framework::ResourceComponent resources;
    // Built on the resource component, so it must be declared after it: it is then constructed
    // later and destroyed earlier.
    ScriptableAssetManager store{resources};

    void SetUp() override {
        fs::remove_all(root);
        fs::create_directories(root);
        Engine::Resources::SetRoot(root);
        Engine::Time::Reset();
        Engine::Log::SetSink([this](Engine::LogLevel level, std::string_view line) {
            if (level == Engine::LogLevel::Error) errors.emplace_back(line);
        });
    }
    void TearDown() override {
        Engine::Resources::SetRoot(previousRoot);
        // The sink captures this fixture and must not outlive it.
        Engine::Log::SetSink({});
        fs::remove_all(root);
    }
    // The name is relative to the config folder and has no extension, the same form that the
    // store's load call takes.
    void Write(const std::string& name, const std::string& text) {
        fs::path file = root / ("Assets/Res/SAConfig/" + name + ".asset");
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    // Lets the loads asked for so far arrive.
    void NextFrame() {
        Engine::Time::BeginFrame(0.02f);
        resources.Update(0.02f, 0.02f);
    }
    void Load(const std::string& name, const std::string& text) {
        Write(name, text);
        store.LoadScriptableAsset(name);
        NextFrame();
    }
};

TEST_F(ScriptableAssetManagerTest, CollectionRegistersEveryRecordByTypeAndIdDepthFirst) {
    // The items mix single assets, an empty slot and a nested collection with id 3 twice. The
    // empty slot is passed over without an error.
    Load("AssetCollection", R"({"type": "ScriptableConfigAssetCollection", "items": [
        {"type": "SAConfigAsset_Escape", "config": {"Id": 1, "escapeSpeed": 12, "AlphaData": {"Duration": 0.8,
            "curve": [[0, 1], [1, 0]]}}},
        null,
        {"type": "SAConfigAsset_RollMove", "config": {"Id": 1, "rollCacheCount": 2}},
        {"type": "SAConfigCollection_Hitted", "configs": [
            {"Id": 3, "ColorData": {"Duration": 0.3}, "ScaleData": {"Duration": 0.5}, "MoveData": {"Duration": 0.2},
             "RotData": {"Duration": 0.4}, "beatTime": 2},
            {"Id": 3, "beatTime": 9},
            {"Id": 4}]},
        {"type": "SAConfigAsset_Die", "config": {"Id": 2, "DissloveData": {"Duration": 0.7,
            "Color": {"mode": "Gradient", "gradient": [[0, "#FFFFFF"], [1, [0, 0, 0, 0]]]}}}}]})");

    const auto* escape = store.GetScriptableConfig<SAConfig_Escape>(1);
    const auto* roll = store.GetScriptableConfig<SAConfig_RollMove>(1);
    ASSERT_TRUE(escape && roll);
    EXPECT_FLOAT_EQ(escape->escapeSpeed, 12.0f);
    EXPECT_FLOAT_EQ(escape->AlphaData.Duration, 0.8f);
    EXPECT_FLOAT_EQ(escape->AlphaData.curve.Evaluate(1.0f), 0.0f);
    EXPECT_EQ(roll->rollCacheCount, 2);
    EXPECT_FLOAT_EQ(roll->rollMaxSpeed, 30.0f); // unwritten members keep their defaults

    const auto* hit = store.GetScriptableConfig<SAConfig_Hitted>(3);
    ASSERT_TRUE(hit);
    EXPECT_FLOAT_EQ(hit->beatTime, 2.0f) << "the first record of an id stays";
    // The tracks last 0.3, 0.5, 0.2 and 0.4, so the record gets 0.5. Id 4 below writes no track
    // and ends up with 1.0.
    EXPECT_FLOAT_EQ(hit->Duration, 0.5f) << "Init takes the longest track";
    EXPECT_FLOAT_EQ(store.GetScriptableConfig<SAConfig_Hitted>(4)->Duration, 1.0f);

    const auto* die = store.GetScriptableConfig<SAConfig_Die>(2);
    ASSERT_TRUE(die);
    EXPECT_FLOAT_EQ(die->Duration, 0.7f);
    // Alpha falls from 1 in the opaque white key to 0 in the last key, so halfway it is 0.5.
    EXPECT_FLOAT_EQ(die->DissloveData.Color.Evaluate(0.5f).a, 0.5f);

    EXPECT_EQ(errors, (std::vector<std::string>{"重复添加可序列化数据：type = SAConfig_Hitted, id = 3"}));
    // Ids 3 and 4 remain; the second record with id 3 was dropped. Asking for all records of a
    // type that has none gives an empty result.
    EXPECT_EQ(store.GetAllScriptableConfig<SAConfig_Hitted>().size(), 2u);
    EXPECT_TRUE(store.GetAllScriptableConfig<SAConfig_PickFly>().empty());
}

TEST_F(ScriptableAssetManagerTest, MissingRecordLogsItsTypeAndIdAndGivesNone) {
    Load("Hit", R"({"type": "SAConfigAsset_Hitted", "config": {"Id": 1}})");
    EXPECT_EQ(store.GetScriptableConfig<SAConfig_Hitted>(99), nullptr);
    EXPECT_EQ(store.GetScriptableConfig<SAConfig_Die>(1), nullptr) << "records are filed under their exact type";
    EXPECT_EQ(errors, (std::vector<std::string>{"找不到可序列化数据：type = SAConfig_Hitted, id = 99",
                                                "找不到可序列化数据：type = SAConfig_Die, id = 1"}));
}

TEST_F(ScriptableAssetManagerTest, LookupBeforeTheAssetArrivesFails) {
    Write("AssetCollection", R"({"type": "SAConfigAsset_Escape", "config": {"Id": 1}})");
    store.LoadScriptableAsset("AssetCollection");
    // The file exists and its load is requested, but nothing is registered until the next frame
    // delivers it.
    EXPECT_EQ(store.GetScriptableConfig<SAConfig_Escape>(1), nullptr);
    NextFrame();
    EXPECT_NE(store.GetScriptableConfig<SAConfig_Escape>(1), nullptr);
}

TEST_F(ScriptableAssetManagerTest, LoadsAtPriority100FromTheConfigFolder) {
    Write("AssetCollection", R"({"type": "SAConfigAsset_Escape", "config": {"Id": 1}})");
    // Each probe notes whether the store's load had already arrived when the probe's own load did.
    std::vector<bool> storeLoadedBefore;
    Framework::LoadAssetCallbacks probe{[&](const std::string&, const std::string&, float, const void*) {
                                            storeLoadedBefore.push_back(
                                                !store.GetAllScriptableConfig<SAConfig_Escape>().empty());
                                        },
                                        {}};
    resources.LoadAsset("Assets/Res/SAConfig/AssetCollection.asset", 99, probe);
    store.LoadScriptableAsset("AssetCollection");
    resources.LoadAsset("Assets/Res/SAConfig/AssetCollection.asset", 101, probe);
    NextFrame();
    // Entries are in order of arrival: the first probe to arrive found the store still empty, the
    // second found the record, so the store's load came between them.
    EXPECT_EQ(storeLoadedBefore, (std::vector<bool>{false, true}));
    EXPECT_EQ(ScriptableAssetManager::FullAssetPath("AssetCollection"), "Assets/Res/SAConfig/AssetCollection.asset");
}

TEST_F(ScriptableAssetManagerTest, FailuresAreLoggedAndRegisterNothing) {
    // The first call names no asset type, the second does, and only the second's error message
    // includes the type.
    store.LoadScriptableAsset("Gone");
    store.LoadScriptableAsset<ScriptableConfigAssetCollection>("AlsoGone");
    Write("Other", R"({"type": "RedDotTree"})");
    store.LoadScriptableAsset("Other");
    // The first item is valid and stands before the bad one. Looking up its id 5 later shows
    // whether records were registered before the whole asset had been read.
    Write("Broken", R"({"type": "ScriptableConfigAssetCollection", "items": [
        {"type": "SAConfigAsset_Escape", "config": {"Id": 5}},
        {"type": "SAConfigAsset_RollMove", "config": {"Id": "one"}}]})");
    store.LoadScriptableAsset("Broken");
    // One frame delivers all four results, and the errors follow the order of the requests.
    NextFrame();

    ASSERT_EQ(errors.size(), 4u);
    // A result of 0 from rfind with position 0 means the message starts with this text; the reason
    // after "error = " is left open.
    EXPECT_EQ(errors[0].rfind("可序列化数据加载失败：assetPath = Assets/Res/SAConfig/Gone.asset, status = NotFound, "
                              "error = ",
                              0),
              0u)
        << errors[0];
    EXPECT_EQ(errors[1].rfind("可序列化数据加载失败：type = ScriptableConfigAssetCollection, assetPath = "
                              "Assets/Res/SAConfig/AlsoGone.asset, status = NotFound, error = ",
                              0),
              0u)
        << errors[1];
    EXPECT_EQ(errors[2], "可序列化数据加载失败，类型不匹配：assetPath = Assets/Res/SAConfig/Other.asset");
    EXPECT_EQ(errors[3], "可序列化数据加载失败：assetPath = Assets/Res/SAConfig/Broken.asset, status = Invalid, "
                         "error = member \"Id\" is not an integer");
    errors.clear();
    EXPECT_EQ(store.GetScriptableConfig<SAConfig_Escape>(5), nullptr) << "a bad asset registers none of its records";
}

TEST(ScriptableConfigAssetCollectionTest, AddItemRefusesNoneAndCopiesAndSkipsEmptySlots) {
    ScriptableConfigAssetCollection root;
    auto escape = std::make_shared<SAConfigAsset_Escape>();
    auto hits = std::make_shared<SAConfigCollection_Hitted>();
    // The empty slot is put in directly because AddItem refuses null. It counts towards the size
    // of 3 below, and searching and removing have to step over it.
    root.items.push_back(nullptr);
    EXPECT_FALSE(root.AddItem(nullptr));
    EXPECT_TRUE(root.AddItem(escape));
    EXPECT_FALSE(root.AddItem(escape));
    EXPECT_TRUE(root.AddItem(hits));
    EXPECT_EQ(root.items.size(), 3u);
    EXPECT_TRUE(root.IsSameOrHave(hits.get()));
    EXPECT_FALSE(root.IsSameOrHave(nullptr));
    EXPECT_FALSE(escape->IsSameOrHave(hits.get()));

    // Items are matched by address. The local shared_ptr keeps the asset alive after removal, so
    // its pointer can still be used for the checks that it is gone.
    EXPECT_TRUE(root.RemoveItem(escape.get()));
    EXPECT_FALSE(root.RemoveItem(escape.get()));
    EXPECT_FALSE(root.IsSameOrHave(escape.get()));
    root.Clear();
    EXPECT_TRUE(root.items.empty());
}

} // namespace

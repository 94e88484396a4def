/*
 * Checks the quoted includes of the source tree against a table of layers, each with the folders
 * below it that its files may reach. Paths are matched to layers by folder prefix, and an include
 * passes when both ends share a layer, when the target's layer lies in a listed folder, or when
 * either end has no layer. One test tries this rule on fixed paths without touching the disk; the
 * other walks the layer folders under KESTRUNE_SOURCE_DIR and fails with a list of the offending
 * includes.
 */
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// Each layer and the layers below it that its files may include (its own always).
struct Layer {
    std::string folder;
    // Folder prefixes rather than exact layer names: "sdk" covers sdk/core, sdk/services,
    // sdk/guild and sdk/samples. Nothing is inherited from the layers listed, so each reachable
    // one has to be covered here.
    std::vector<std::string> below;
};

const std::vector<Layer>& Layers() {
    // Built once and never changed, so the pointers LayerOf returns stay valid and can be compared
    // for identity.
    static const std::vector<Layer> layers = {
        {"platform/engine", {}},
        {"platform/framework", {"platform/engine"}},
        {"platform/backend", {"platform/engine"}},
        {"platform/services", {"platform/engine"}},
        {"sdk/core", {"platform/engine"}},
        {"sdk/services", {"sdk/core", "platform/engine", "platform/services"}},
        {"sdk/guild", {"sdk/services", "sdk/core", "platform/engine", "platform/services"}},
        {"sdk/samples", {"sdk", "platform"}},
        {"common", {"platform/engine", "platform/framework"}},
        {"data", {"common", "platform/engine", "platform/framework"}},
        {"app", {"data", "common", "platform", "sdk/core", "sdk/services", "sdk/guild"}},
        // Battle and meta-game call on each other's services: one layer.
        {"battle", {"meta", "app", "data", "common", "platform", "sdk/core", "sdk/services", "sdk/guild"}},
        {"meta", {"battle", "app", "data", "common", "platform", "sdk/core", "sdk/services", "sdk/guild"}},
        // The test and art scenes stand on the game; nothing of the game stands on them.
        {"authoring", {"battle", "meta", "app", "data", "common", "platform", "sdk/core", "sdk/services", "sdk/guild"}},
    };
    return layers;
}

bool Within(const std::string& path, const std::string& folder) {
    // The added slash keeps "data" from matching "database/X.h"; rfind at position 0 tests only
    // the start of the path.
    return path == folder || path.rfind(folder + "/", 0) == 0;
}

// The layer a repository path belongs to: the longest folder that holds it, or null.
const Layer* LayerOf(const std::string& path) {
    const Layer* best = nullptr;
    for (const Layer& layer : Layers()) {
        if (Within(path, layer.folder) && (!best || layer.folder.size() > best->folder.size())) best = &layer;
    }
    return best;
}

// True when a file at `from` may include the project header `included`.
bool MayInclude(const std::string& from, const std::string& included) {
    const Layer* source = LayerOf(from);
    const Layer* target = LayerOf(included);
    // A path outside every layer is unrestricted, such as program/GameRun.cpp, or a bare "Save.h"
    // that names no layer folder.
    if (!source || !target || source == target) return true;
    for (const std::string& folder : source->below) {
        // The target's layer folder is tested, not the header's path: for app, battle/flow/Fight.h
        // becomes "battle", which no entry covers.
        if (Within(target->folder, folder)) return true;
    }
    return false;
}

// "from -> included" for every include of the source tree that goes against the layer order.
std::vector<std::string> UpwardIncludes(const fs::path& root) {
    // Captures the path between the quotes; angle-bracket includes do not match and go unchecked.
    static const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<std::string> found;
    for (const Layer& layer : Layers()) {
        // recursive_directory_iterator would throw on a folder that does not exist.
        if (!fs::is_directory(root / layer.folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / layer.folder)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            // Relative to the root and with forward slashes on every platform, the form the layer
            // folders are written in.
            const std::string from = fs::relative(entry.path(), root).generic_string();
            std::ifstream in(entry.path());
            std::string line;
            std::smatch match;
            while (std::getline(in, line)) {
                if (std::regex_search(line, match, include) && !MayInclude(from, match[1].str())) {
                    found.push_back(from + " -> " + match[1].str());
                }
            }
        }
    }
    return found;
}

TEST(Layering, RulesTellUpwardFromDownward) {
    struct Case {
        const char* from;
        const char* included;
        bool allowed;
    };
    const Case cases[] = {
        {"data/save/Save.cpp", "common/events/ItemEvents.h", true},
        {"data/save/Save.cpp", "app/Game.h", false},
        {"app/Game.cpp", "battle/flow/Fight.h", false},
        {"app/Game.cpp", "meta/controllers/Energy.h", false},
        {"platform/engine/scene/World.cpp", "platform/framework/core/FrameworkEntry.h", false},
        {"platform/backend/sdl/SdlBackend.cpp", "platform/engine/runtime/Backend.h", true},
        {"sdk/core/sql/Store.cpp", "app/Game.h", false},
        {"sdk/services/Mail.cpp", "data/tables/DataTable_Item.h", false},
        {"battle/entities/Role.cpp", "meta/controllers/Quests.h", true},
        {"common/random/RandomUtil.cpp", "data/random/Group.h", false},
        {"program/GameRun.cpp", "battle/flow/Fight.h", true},
        {"battle/flow/Fight.cpp", "authoring/SampleScenes.h", false},
    };
    for (const Case& c : cases) EXPECT_EQ(MayInclude(c.from, c.included), c.allowed) << c.from << " -> " << c.included;
}

TEST(Layering, SourceTreeIncludesOnlyDownwards) {
    const std::vector<std::string> upward = UpwardIncludes(KESTRUNE_SOURCE_DIR);
    std::string list;
    for (const std::string& line : upward) list += "\n  " + line;
    EXPECT_TRUE(upward.empty()) << "includes against the layer order:" << list;
}

} // namespace

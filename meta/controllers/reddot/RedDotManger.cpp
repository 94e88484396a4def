/*
 * Builds the badge graph from a JSON asset and looks nodes up by type. The text is first turned
 * completely into records, then the records are linked, then each is refreshed. A map finds the
 * current node of a type, while a separate list owns the nodes. Because GetOrNew creates what is
 * missing, controllers and the tree may name a type in either order.
 */
#include "meta/controllers/reddot/RedDotManger.h"

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "platform/framework/resource/ResourceComponent.h"

namespace Kestrune {
namespace {

struct TreeRecord {
    RedDotType type;
    std::vector<RedDotType> children;
};

RedDotType ReadType(const nlohmann::json& value) {
    if (!value.is_string()) throw std::invalid_argument("a node type is not a text");
    auto type = ParseRedDotType(value.get<std::string>());
    if (!type) throw std::invalid_argument("unknown node type '" + value.get<std::string>() + "'");
    return *type;
}

std::vector<TreeRecord> ReadTree(std::string_view text) {
    // Malformed text makes parse throw, and ApplyTree turns that into its error text just like the
    // exceptions thrown here.
    auto json = nlohmann::json::parse(text);
    if (!json.is_object() || !json.contains("RedDotList") || !json["RedDotList"].is_array())
        throw std::invalid_argument("no RedDotList array");
    std::vector<TreeRecord> records;
    for (const auto& entry : json["RedDotList"]) {
        // The number of records read so far serves as the entry's index from 0, so a missing
        // redType in the third entry is reported as record 2.
        if (!entry.is_object() || !entry.contains("redType"))
            throw std::invalid_argument("record " + std::to_string(records.size()) + " has no redType");
        TreeRecord record{ReadType(entry["redType"]), {}};
        if (entry.contains("childTypes")) {
            if (!entry["childTypes"].is_array())
                throw std::invalid_argument("record " + std::to_string(records.size()) + ": childTypes is not a list");
            for (const auto& child : entry["childTypes"]) record.children.push_back(ReadType(child));
        }
        records.push_back(std::move(record));
    }
    return records;
}

} // namespace

void RedDotManger::InitRedDot(Framework::ResourceComponent& resources) {
    Framework::LoadAssetCallbacks callbacks;
    callbacks.success = [this](const std::string&, const std::string& bytes, float, const void*) {
        std::string error;
        // A successful load may still hold text that is not a tree, so this path logs as well.
        if (!ApplyTree(bytes, error)) Engine::Log::ErrorF("Load RedDot error, path = {0}\nerror = {1}", dataPath, error);
    };
    callbacks.failure = [](const std::string&, Engine::LoadStatus, const std::string& error, const void*) {
        Engine::Log::ErrorF("Load RedDot error, path = {0}\nerror = {1}", dataPath, error);
    };
    resources.LoadAsset(dataPath, 0, std::move(callbacks), this);
}

bool RedDotManger::ApplyTree(std::string_view jsonText, std::string& error) {
    std::vector<TreeRecord> records;
    // Reading finishes before any node is touched, which is why a bad last record leaves the graph
    // as it was.
    try {
        records = ReadTree(jsonText);
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    // All links are made before the first refresh, so a node can draw on children whose own
    // records come later. Links are only added: two records of one type combine their children.
    for (const TreeRecord& record : records) GetOrNew(record.type, &record.children);
    // Parents linked now take their children's values at once.
    for (const TreeRecord& record : records) Refresh(record.type);
    return true;
}

RedDotItem& RedDotManger::GetOrNew(RedDotType type, const std::vector<RedDotType>* childTypes) {
    // A node that already exists keeps its tests and dots and only gains the listed children, so
    // one registered before the tree arrived is not lost.
    if (RedDotItem* existing = Find(type)) {
        if (childTypes) existing->AddChildrenType(*childTypes);
        return *existing;
    }
    // Stored before its children are linked, so a record naming itself finds this node.
    nodes_.push_back(std::make_unique<RedDotItem>(*this, type, nullptr, nullptr, nullptr));
    RedDotItem& item = *nodes_.back();
    redDotItems_[type] = &item;
    if (childTypes) item.AddChildrenType(*childTypes);
    return item;
}

RedDotItem* RedDotManger::Find(RedDotType type) const {
    auto it = redDotItems_.find(type);
    return it == redDotItems_.end() ? nullptr : it->second;
}

void RedDotManger::AddRedDotItem(RedDotType type, std::unique_ptr<RedDotItem> item) {
    if (!item) return;
    // A node already stored under this type is replaced for lookups but stays owned by the list,
    // so pointers other nodes hold to it remain valid.
    redDotItems_[type] = item.get();
    nodes_.push_back(std::move(item));
}

void RedDotManger::RemoveRedType(RedDotType type) { redDotItems_.erase(type); }

std::vector<std::pair<RedDotType, bool>> RedDotManger::RootStates() const {
    std::vector<std::pair<RedDotType, bool>> roots;
    // The values are those of each node's last refresh; nothing is recomputed here. A node linked
    // as its own child has a parent and is therefore not listed.
    for (const auto& [type, item] : redDotItems_)
        if (item->ParentItems().empty()) roots.emplace_back(type, item->showValue());
    return roots;
}

} // namespace Kestrune

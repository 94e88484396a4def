/*
 * Stores the tree as a flat set of variables keyed by full path, so a parent exists only as the
 * prefix of its children's keys. Paths are normalized before use, which makes "Player/Name" and
 * "Player.Name" the same entry. Writing throws on a bad path, while reading and removing treat it
 * as missing.
 */
#include "platform/framework/datanode/DataNodeComponent.h"

#include "platform/framework/core/GameFrameworkException.h"

namespace Framework {

std::optional<std::string> DataNodeComponent::Normalize(std::string_view path) {
    std::string out;
    size_t start = 0;
    for (;;) {
        size_t end = path.find_first_of("./", start);
        std::string_view name = path.substr(start, end == std::string_view::npos ? end : end - start);
        // Catches an empty path, "/A", "A..B" and also "A.", where start equals the length and
        // substr gives an empty name.
        if (name.empty()) return std::nullopt;
        if (!out.empty()) out += '.';
        out += name;
        if (end == std::string_view::npos) return out;
        start = end + 1;
    }
}

std::string DataNodeComponent::Key(std::string_view path) {
    auto key = Normalize(path);
    if (!key) throw GameFrameworkException("Data node path '" + std::string(path) + "' is invalid.");
    return *key;
}

void DataNodeComponent::SetData(std::string_view path, Variable* data) {
    std::string key = Key(path);
    if (!data) throw GameFrameworkException("Data is invalid.");
    data_.Set(key, data);
}

Variable* DataNodeComponent::GetData(std::string_view path) const {
    auto key = Normalize(path);
    return key ? data_.Get(*key) : nullptr;
}

bool DataNodeComponent::RemoveNode(std::string_view path) {
    auto key = Normalize(path);
    if (!key) return false;
    // The added dot spares siblings: removing "Player" takes "Player.Name" but leaves "PlayerTwo".
    std::string prefix = *key + '.';
    return data_.RemoveIf([&](std::string_view name) { return name == *key || name.starts_with(prefix); }) > 0;
}

} // namespace Framework

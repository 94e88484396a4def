#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/framework/core/FrameworkModule.h"
#include "platform/framework/fsm/VariableStore.h"

namespace Framework {

// Variables in a tree of named nodes addressed by paths ("Player.Name", '.' or '/' between the names).
// Removing a node removes everything below it.
class DataNodeComponent final : public FrameworkModule {
public:
    // Refuses (GameFrameworkException) a path with an empty name or a null variable; the store owns `data`
    // (a refused one stays the caller's).
    void SetData(std::string_view path, Variable* data);
    template <typename TVariable>
    void SetData(std::string_view path, typename TVariable::ValueType value) {
        std::string key = Key(path);
        data_.Set(key, TVariable::Create(std::move(value)));
    }
    // nullptr for a missing node or an invalid path.
    Variable* GetData(std::string_view path) const;
    template <typename TVariable>
    TVariable* GetData(std::string_view path) const {
        return dynamic_cast<TVariable*>(GetData(path));
    }
    bool HasData(std::string_view path) const { return GetData(path) != nullptr; }
    // Removes the node and every node below it; false when there was none.
    bool RemoveNode(std::string_view path);
    void Clear() { data_.Clear(); }

    void Shutdown() override { Clear(); }

private:
    // The path with '.' between its names, or nullopt when a name is empty.
    static std::optional<std::string> Normalize(std::string_view path);
    // The normalized path; refuses an invalid one.
    static std::string Key(std::string_view path);

    VariableStore data_;
};

} // namespace Framework

#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Plovy::Platform {

// The host's built-in text resources, addressed by a path without extension ("default/PlovyMailConfig").
class TextResources {
public:
    virtual ~TextResources() = default;
    // The whole text, or none when there is no text resource at that path.
    virtual std::optional<std::string> LoadText(std::string_view path) const = 0;
};

// Standalone resources: <root>/<path>.txt, else <root>/<path>.json. Paths that are absolute or climb out of
// the root find nothing.
class FolderTextResources final : public TextResources {
public:
    explicit FolderTextResources(std::filesystem::path root) : root_(std::move(root)) {}
    std::optional<std::string> LoadText(std::string_view path) const override;
    const std::filesystem::path& Root() const { return root_; }

private:
    std::filesystem::path root_;
};

} // namespace Plovy::Platform

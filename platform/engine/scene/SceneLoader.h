#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Engine {

class Scene;

// Scenes as assets: {"objects": [object templates]} at a virtual path. Loads complete on a later frame.
class SceneLoader {
public:
    struct Result {
        bool ok = false;
        std::string sceneName;
        Scene* scene = nullptr;
        std::string message;
    };
    using Callback = std::function<void(const Result&)>;

    // Creates the scene named `sceneName` from the asset and makes it active.
    static void LoadAsync(std::string_view assetPath, std::string sceneName, Callback callback);
    // Builds a scene from the asset at once.
    static Result LoadNow(std::string_view assetPath, std::string sceneName);
    static void Unload(std::string_view sceneName);
};

} // namespace Engine

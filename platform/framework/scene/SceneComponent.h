#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/framework/core/FrameworkModule.h"

namespace Framework {

class EventComponent;
class GameEventArgs;

// Loads and unloads scenes by asset name ("Assets/Scene/Menu.scene"; the engine scene is named after the
// file, "Menu"). Both complete in the component's update of a later frame, unloads before loads and loads by
// priority, and report on the event component: a load with LoadSceneUpdateEventArgs (progress 1) and then
// LoadSceneSuccessEventArgs, or LoadSceneFailureEventArgs; an unload with UnloadSceneSuccessEventArgs or
// UnloadSceneFailureEventArgs. Refused calls raise GameFrameworkException. Main thread only.
class SceneComponent final : public FrameworkModule {
public:
    static constexpr int kPriority = 75;
    int Priority() const override { return kPriority; }

    explicit SceneComponent(EventComponent* events = nullptr) : events_(events) {}

    // The engine scene name of an asset: its file name without the extension.
    static std::string GetSceneName(std::string_view sceneAssetName);

    bool SceneIsLoaded(std::string_view sceneAssetName) const;
    bool SceneIsLoading(std::string_view sceneAssetName) const;
    bool SceneIsUnloading(std::string_view sceneAssetName) const;
    // In order of load.
    const std::vector<std::string>& GetLoadedSceneAssetNames() const { return loaded_; }
    std::vector<std::string> GetLoadingSceneAssetNames() const;
    std::vector<std::string> GetUnloadingSceneAssetNames() const;

    // Refuses an empty name and a scene that is loaded, loading or unloading.
    void LoadScene(std::string sceneAssetName, int priority = 0, const void* userData = nullptr);
    // Refuses an empty name and a scene that is not loaded or is loading or unloading.
    void UnloadScene(std::string sceneAssetName, const void* userData = nullptr);

    void Update(float elapseSeconds, float realElapseSeconds) override;
    // Drops pending requests; loaded scenes stay with the engine.
    void Shutdown() override;

private:
    struct Pending {
        std::string sceneAssetName;
        int priority;
        const void* userData;
        int64_t frame;
        double startTime;
    };

    void CheckName(std::string_view sceneAssetName) const;
    // Queues the report, or drops it without an event component.
    void Fire(GameEventArgs* e);

    EventComponent* events_;
    std::vector<std::string> loaded_;
    std::vector<Pending> loading_;   // in order of request
    std::vector<Pending> unloading_; // in order of request
};

} // namespace Framework

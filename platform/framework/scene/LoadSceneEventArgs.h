#pragma once

#include <string>

#include "platform/framework/event/GameEventArgs.h"

namespace Framework {

// A scene finished loading and is the active scene.
class LoadSceneSuccessEventArgs final : public GameEventArgsOf<LoadSceneSuccessEventArgs> {
public:
    std::string sceneAssetName;
    float duration = 0.0f; // seconds of real time from the request
    const void* userData = nullptr;

    static LoadSceneSuccessEventArgs* Create(std::string sceneAssetName, float duration, const void* userData);
    void Clear() override;
};

// A scene could not be loaded; nothing of it remains.
class LoadSceneFailureEventArgs final : public GameEventArgsOf<LoadSceneFailureEventArgs> {
public:
    std::string sceneAssetName;
    std::string errorMessage;
    const void* userData = nullptr;

    static LoadSceneFailureEventArgs* Create(std::string sceneAssetName, std::string errorMessage,
                                             const void* userData);
    void Clear() override;
};

// Progress of a scene load, from 0 to 1.
class LoadSceneUpdateEventArgs final : public GameEventArgsOf<LoadSceneUpdateEventArgs> {
public:
    std::string sceneAssetName;
    float progress = 0.0f;
    const void* userData = nullptr;

    static LoadSceneUpdateEventArgs* Create(std::string sceneAssetName, float progress, const void* userData);
    void Clear() override;
};

// A dependency asset of a scene was loaded. Scenes of this engine carry their objects inline and have no
// dependency assets, so the scene component never raises it; listeners may subscribe all the same.
class LoadSceneDependencyAssetEventArgs final : public GameEventArgsOf<LoadSceneDependencyAssetEventArgs> {
public:
    std::string sceneAssetName;
    std::string dependencyAssetName;
    int loadedCount = 0;
    int totalCount = 0;
    const void* userData = nullptr;

    void Clear() override;
};

// A scene was unloaded.
class UnloadSceneSuccessEventArgs final : public GameEventArgsOf<UnloadSceneSuccessEventArgs> {
public:
    std::string sceneAssetName;
    const void* userData = nullptr;

    static UnloadSceneSuccessEventArgs* Create(std::string sceneAssetName, const void* userData);
    void Clear() override;
};

// A scene could not be unloaded (it was gone already).
class UnloadSceneFailureEventArgs final : public GameEventArgsOf<UnloadSceneFailureEventArgs> {
public:
    std::string sceneAssetName;
    const void* userData = nullptr;

    static UnloadSceneFailureEventArgs* Create(std::string sceneAssetName, const void* userData);
    void Clear() override;
};

} // namespace Framework

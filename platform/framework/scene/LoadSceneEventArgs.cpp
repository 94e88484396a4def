/*
 * Fills and resets the event objects that report scene loading and unloading. Each Create takes an
 * instance from Acquire and assigns its fields, and Clear returns them to empty, zero or null so
 * that no values linger for the next use. A field added to one of these types belongs in both, or
 * a reused instance could carry the previous event's value.
 */
#include "platform/framework/scene/LoadSceneEventArgs.h"

namespace Framework {

LoadSceneSuccessEventArgs* LoadSceneSuccessEventArgs::Create(std::string sceneAssetName, float duration,
                                                             const void* userData) {
    LoadSceneSuccessEventArgs* e = Acquire();
    // The string was taken by value, so it can be moved in without another copy.
    e->sceneAssetName = std::move(sceneAssetName);
    e->duration = duration;
    e->userData = userData;
    return e;
}

void LoadSceneSuccessEventArgs::Clear() {
    sceneAssetName.clear();
    duration = 0.0f;
    // Drops only the pointer; whatever the caller passed as user data is not freed here.
    userData = nullptr;
}

LoadSceneFailureEventArgs* LoadSceneFailureEventArgs::Create(std::string sceneAssetName, std::string errorMessage,
                                                             const void* userData) {
    LoadSceneFailureEventArgs* e = Acquire();
    e->sceneAssetName = std::move(sceneAssetName);
    e->errorMessage = std::move(errorMessage);
    e->userData = userData;
    return e;
}

void LoadSceneFailureEventArgs::Clear() {
    sceneAssetName.clear();
    errorMessage.clear();
    userData = nullptr;
}

LoadSceneUpdateEventArgs* LoadSceneUpdateEventArgs::Create(std::string sceneAssetName, float progress,
                                                           const void* userData) {
    LoadSceneUpdateEventArgs* e = Acquire();
    e->sceneAssetName = std::move(sceneAssetName);
    // Stored as given, with no clamping or rounding.
    e->progress = progress;
    e->userData = userData;
    return e;
}

void LoadSceneUpdateEventArgs::Clear() {
    sceneAssetName.clear();
    progress = 0.0f;
    userData = nullptr;
}

void LoadSceneDependencyAssetEventArgs::Clear() {
    sceneAssetName.clear();
    dependencyAssetName.clear();
    // Both counts are reset together, so a cleared instance reads as 0 of 0.
    loadedCount = 0;
    totalCount = 0;
    userData = nullptr;
}

UnloadSceneSuccessEventArgs* UnloadSceneSuccessEventArgs::Create(std::string sceneAssetName, const void* userData) {
    UnloadSceneSuccessEventArgs* e = Acquire();
    e->sceneAssetName = std::move(sceneAssetName);
    e->userData = userData;
    return e;
}

void UnloadSceneSuccessEventArgs::Clear() {
    sceneAssetName.clear();
    userData = nullptr;
}

// Carries no error text, unlike the load failure: a listener learns which scene failed to unload,
// but not why.
UnloadSceneFailureEventArgs* UnloadSceneFailureEventArgs::Create(std::string sceneAssetName, const void* userData) {
    UnloadSceneFailureEventArgs* e = Acquire();
    e->sceneAssetName = std::move(sceneAssetName);
    e->userData = userData;
    return e;
}

void UnloadSceneFailureEventArgs::Clear() {
    sceneAssetName.clear();
    userData = nullptr;
}

} // namespace Framework

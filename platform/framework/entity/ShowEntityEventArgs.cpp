/*
 * Builds and resets the pooled payloads that report whether showing an entity succeeded or failed.
 * Create takes an object from the pool and assigns each of its fields, so no value from an earlier
 * use shows through. Clear puts the declared defaults back.
 */
#include "platform/framework/entity/ShowEntityEventArgs.h"

namespace Framework {

ShowEntitySuccessEventArgs* ShowEntitySuccessEventArgs::Create(int entityId, EntityLogicType logicType,
                                                               float duration, UserData userData) {
    ShowEntitySuccessEventArgs* e = Acquire();
    e->entityId = entityId;
    e->entityLogicType = logicType;
    e->duration = duration;
    e->userData = userData;
    return e;
}

void ShowEntitySuccessEventArgs::Clear() {
    entityId = 0;
    // A default logic type tests false and holds no function for adding a logic.
    entityLogicType = {};
    duration = 0.0f;
    userData = nullptr;
}

ShowEntityFailureEventArgs* ShowEntityFailureEventArgs::Create(int entityId, std::string assetName,
                                                               std::string groupName, std::string errorMessage,
                                                               UserData userData) {
    ShowEntityFailureEventArgs* e = Acquire();
    e->entityId = entityId;
    // The strings were taken by value, so moving them hands over their buffers without another
    // copy.
    e->entityAssetName = std::move(assetName);
    e->entityGroupName = std::move(groupName);
    e->errorMessage = std::move(errorMessage);
    e->userData = userData;
    return e;
}

void ShowEntityFailureEventArgs::Clear() {
    entityId = 0;
    entityAssetName.clear();
    entityGroupName.clear();
    errorMessage.clear();
    userData = nullptr;
}

} // namespace Framework

#pragma once

#include <string>

#include "platform/framework/entity/UserData.h"
#include "platform/framework/entity/EntityLogicType.h"
#include "platform/framework/event/GameEventArgs.h"

namespace Framework {

// An entity was shown. Look the entity up by id: by the time the event arrives it may be hidden again.
class ShowEntitySuccessEventArgs final : public GameEventArgsOf<ShowEntitySuccessEventArgs> {
public:
    int entityId = 0;
    EntityLogicType entityLogicType;
    float duration = 0.0f; // seconds of real time from the request
    UserData userData = nullptr;

    static ShowEntitySuccessEventArgs* Create(int entityId, EntityLogicType logicType, float duration,
                                              UserData userData);
    void Clear() override;
};

// An entity could not be shown; nothing of it remains.
class ShowEntityFailureEventArgs final : public GameEventArgsOf<ShowEntityFailureEventArgs> {
public:
    int entityId = 0;
    std::string entityAssetName;
    std::string entityGroupName;
    std::string errorMessage;
    UserData userData = nullptr;

    static ShowEntityFailureEventArgs* Create(int entityId, std::string assetName, std::string groupName,
                                              std::string errorMessage, UserData userData);
    void Clear() override;
};

} // namespace Framework

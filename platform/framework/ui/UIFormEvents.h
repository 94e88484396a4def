#pragma once

#include <any>
#include <string>

#include "platform/framework/event/GameEventArgs.h"

namespace Framework {

// A form has opened. Look it up by serial id: it may be closed again by the time the event arrives.
class OpenUIFormSuccessEventArgs final : public GameEventArgsOf<OpenUIFormSuccessEventArgs> {
public:
    int serialId = 0;
    std::string uiFormAssetName;
    std::string uiGroupName;
    std::string formName; // the name of the form's object
    float duration = 0.0f; // seconds of real time from the request
    std::any userData;

    static OpenUIFormSuccessEventArgs* Create(int serialId, std::string assetName, std::string groupName, std::string formName,
                                              float duration, std::any userData);
    void Clear() override;
};

// A form could not be opened; nothing of it remains.
class OpenUIFormFailureEventArgs final : public GameEventArgsOf<OpenUIFormFailureEventArgs> {
public:
    int serialId = 0;
    std::string uiFormAssetName;
    std::string uiGroupName;
    std::string errorMessage;
    std::any userData;

    static OpenUIFormFailureEventArgs* Create(int serialId, std::string assetName, std::string groupName, std::string error,
                                              std::any userData);
    void Clear() override;
};

// A form has finished closing.
class CloseUIFormCompleteEventArgs final : public GameEventArgsOf<CloseUIFormCompleteEventArgs> {
public:
    int serialId = 0;
    std::string uiFormAssetName;
    std::string uiGroupName;
    std::any userData;

    static CloseUIFormCompleteEventArgs* Create(int serialId, std::string assetName, std::string groupName, std::any userData);
    void Clear() override;
};

} // namespace Framework

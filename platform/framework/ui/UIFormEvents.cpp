/*
 * Fills and resets the event objects that report a form's opening, failed opening and completed
 * close. Each Create takes an object from Acquire and sets every field that the matching Clear
 * resets, so nothing from an earlier use shows through. A field added to one of these types needs
 * a line in both.
 */
#include "platform/framework/ui/UIFormEvents.h"

namespace Framework {

// The strings and userData are taken by value and moved in, so the event owns its data and does
// not depend on the form. A duration of 0 is what a pooled reopening reports.
OpenUIFormSuccessEventArgs* OpenUIFormSuccessEventArgs::Create(int serialId, std::string assetName, std::string groupName,
                                                               std::string formName, float duration, std::any userData) {
    auto* e = Acquire();
    e->serialId = serialId;
    e->uiFormAssetName = std::move(assetName);
    e->uiGroupName = std::move(groupName);
    e->formName = std::move(formName);
    e->duration = duration;
    e->userData = std::move(userData);
    return e;
}

void OpenUIFormSuccessEventArgs::Clear() {
    serialId = 0;
    uiFormAssetName.clear();
    uiGroupName.clear();
    formName.clear();
    duration = 0.0f;
    // Resetting the any destroys the payload, so a cleared event does not keep the caller's data
    // alive.
    userData.reset();
}

// For a request rejected at once, the id is one the caller never received, and the asset name may
// be empty.
OpenUIFormFailureEventArgs* OpenUIFormFailureEventArgs::Create(int serialId, std::string assetName, std::string groupName,
                                                               std::string error, std::any userData) {
    auto* e = Acquire();
    e->serialId = serialId;
    e->uiFormAssetName = std::move(assetName);
    e->uiGroupName = std::move(groupName);
    e->errorMessage = std::move(error);
    e->userData = std::move(userData);
    return e;
}

void OpenUIFormFailureEventArgs::Clear() {
    serialId = 0;
    uiFormAssetName.clear();
    uiGroupName.clear();
    errorMessage.clear();
    userData.reset();
}

// The id is that of the opening being closed; a pooled instance gets a new one when it is
// reopened.
CloseUIFormCompleteEventArgs* CloseUIFormCompleteEventArgs::Create(int serialId, std::string assetName, std::string groupName,
                                                                   std::any userData) {
    auto* e = Acquire();
    e->serialId = serialId;
    e->uiFormAssetName = std::move(assetName);
    e->uiGroupName = std::move(groupName);
    e->userData = std::move(userData);
    return e;
}

void CloseUIFormCompleteEventArgs::Clear() {
    serialId = 0;
    uiFormAssetName.clear();
    uiGroupName.clear();
    userData.reset();
}

} // namespace Framework

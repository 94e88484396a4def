#pragma once

#include <any>
#include <string>
#include <vector>

namespace Plovy {

// Base of the module initializers: reads its module's configuration and starts its service when the start
// key arrives. Owned by the SDK manager once registered.
class PlovySDKInitializer {
public:
    virtual ~PlovySDKInitializer() = default;

    // The further bus keys the module listens to, in order.
    virtual std::vector<std::string> eventList() const = 0;
    // The module's one bus handler.
    virtual void ReceiveEventMessage(const std::string& key, const std::any& data) = 0;

    // Once-only for the start and end keys, lasting for every key of eventList.
    void RegEvent();
    void ClearEvent();
    bool isRegEvent() const { return isRegEvent_; }

private:
    bool isRegEvent_ = false;
};

} // namespace Plovy

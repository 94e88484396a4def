#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/core/json/DataConvert.h"
#include "sdk/core/log/ExceptionText.h"
#include "sdk/core/rest/ClassName.h"
#include "sdk/core/rest/HttpObject.h"
#include "sdk/guild/core/GuildDLog.h"
#include "sdk/guild/core/GuildMulticast.h"
#include "sdk/guild/core/GuildSetting.h"
#include "sdk/guild/core/MessageEvent.h"
#include "sdk/guild/rest/GuildRequest.h"

namespace Plovy::Guild {

class IGuildModule {
public:
    virtual ~IGuildModule() = default;
    virtual GuildModuleType type() const = 0;
};

// A module that shares the manager's live settings.
class IGuildSetting {
public:
    virtual ~IGuildSetting() = default;
    virtual const std::shared_ptr<GuildSetting>& Setting() const = 0;
    virtual void SetConfig(std::shared_ptr<GuildSetting> config) = 0;
};

// Lifecycle hooks: registration, start and release.
class IGuildProcess {
public:
    virtual ~IGuildProcess() = default;
    virtual void OnInit() {}
    virtual void OnAdd() {}
    virtual void OnRelease() {}
};

// Marks the registered guild-information module.
class IGuildInfo {
public:
    virtual ~IGuildInfo() = default;
};

// A module that raises events; the manager fans them out to the host.
class IReciveEvent {
public:
    virtual ~IReciveEvent() = default;
    GuildMulticast<const MesssageEventBase&> OnReciveMessageEvent;
    void OnReciveEvent(const MesssageEventBase& event) const { OnReciveMessageEvent.Raise(event); }
};

// The base of the feature modules. A REST operation turns one call into one request, returns the request at
// once and later reports to its callback once, in a later frame.
class GuildModuleBase : public IGuildModule, public std::enable_shared_from_this<GuildModuleBase> {
public:
    GuildModuleType type() const override { return type_; }

    // True when there is a null or empty value: a required value is missing (the reverse of the name).
    static bool IsParamsValid(const std::vector<std::optional<std::string>>& values);

    template <typename M>
    void CallEvent(const MessageDelgate<M>& callback, const typename EventRecordOf<M>::type& record) const {
        if (!callback) return;
        try {
            callback(record);
        } catch (...) {
            LogCallEventFailure(record);
        }
    }

    // A request that answers locally with a default M, one poll later, as an event of type none.
    template <typename M>
    std::shared_ptr<Http::HttpObject> TestModuleAPI(MessageDelgate<M> complete) {
        const std::weak_ptr<GuildModuleBase> self = weak_from_this();
        auto request = std::make_shared<HttpTestMode<M>>(
            [self, complete](int32_t code, const M* response, const std::optional<std::string>& message) {
                MessageEventData<M> record(MessageEventType::none);
                record.code = code;
                if (response) record.data = *response;
                record.eventMsg = message;
                if (std::shared_ptr<GuildModuleBase> module = self.lock()) {
                    module->CallEvent<M>(complete, record);
                } else if (complete) {
                    complete(record);
                }
            });
        request->StartSend();
        return request;
    }

protected:
    GuildModuleBase() = default;
    void SetType(GuildModuleType type) { type_ = type; }

    // One REST operation: the URL, the method, the body's JSON text (none for no body), the required values,
    // the event type, the callback, and the state change on code 0.
    template <typename R>
    std::shared_ptr<Http::HttpObject> Send(Http::HTTPMethodType method, const RequestPathObject& path,
                                           Http::RequestBody body, const std::vector<std::optional<std::string>>& required,
                                           MessageEventType eventType, MessageDelgate<R> callback,
                                           std::function<void(const R*)> onSuccess = {}) {
        const std::weak_ptr<GuildModuleBase> self = weak_from_this();
        GuildHttpResponseEvent<R> onComplete = [self, eventType, callback, onSuccess](
                                                   int32_t code, const R* response,
                                                   const std::optional<std::string>& message) {
            MessageEventData<R> record(eventType);
            record.code = code;
            if (response) record.data = *response;
            record.eventMsg = message;
            if (code == 0 && onSuccess) onSuccess(response);
            if (std::shared_ptr<GuildModuleBase> module = self.lock()) {
                module->CallEvent<R>(callback, record);
            } else if (callback) {
                callback(record);
            }
        };
        return BaseResponse::StartRequest<R>(path.GetRequestUrl(), method, std::move(body), std::move(onComplete),
                                             IsParamsValid(required));
    }

    // An id placed inside a path: escaped, none kept none.
    static std::optional<std::string> Escaped(const std::optional<std::string>& id);

private:
    void LogCallEventFailure(const MesssageEventBase& record) const;

    GuildModuleType type_ = GuildModuleType::custom;
};

// A feature module that shares the settings.
class GuildSettingModule : public GuildModuleBase, public IGuildSetting {
public:
    const std::shared_ptr<GuildSetting>& Setting() const override { return setting_; }
    void SetConfig(std::shared_ptr<GuildSetting> config) override { setting_ = std::move(config); }

protected:
    // The client's guild id, escaped for a path.
    std::string GuildPathId() const;
    std::string UserId() const { return setting_ ? setting_->UserID : std::string(); }

    std::shared_ptr<GuildSetting> setting_ = std::make_shared<GuildSetting>();
};

} // namespace Plovy::Guild

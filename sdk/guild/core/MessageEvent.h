#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "sdk/core/json/JsonRecord.h"
#include "sdk/guild/core/BaseData.h"
#include "sdk/guild/core/GuildTypes.h"

namespace Plovy::Guild {

// The event record of every guild callback and guild event.
struct MesssageEventBase : BaseData {
    MesssageEventBase() = default;
    explicit MesssageEventBase(MessageEventType eventType) : type(eventType) {}

    MessageEventType type = MessageEventType::none;
    int32_t code = -1;
    // The response record or the event's object; none on construction.
    std::any data;
    std::optional<std::string> eventMsg;
};

// Written to the log as type, code and message: the data may be a response or a chat message, and neither
// reaches the log.
template <typename BasicJsonType>
    requires ::nlohmann::detail::is_basic_json<BasicJsonType>::value
void to_json(BasicJsonType& j, const MesssageEventBase& event) {
    j = BasicJsonType::object();
    j["type"] = event.type;
    j["code"] = event.code;
    j["eventMsg"] = event.eventMsg;
}

// An event whose data is a T.
template <typename T>
struct MessageEventData : MesssageEventBase {
    MessageEventData() = default;
    explicit MessageEventData(MessageEventType eventType) : MesssageEventBase(eventType) {}

    // The data as a T; none when there is no data. Data of another class is an error.
    const T* typeData() const {
        if (!data.has_value()) return nullptr;
        return &std::any_cast<const T&>(data);
    }
};

template <typename T>
struct EventRecordOf {
    using type = MessageEventData<T>;
};
template <>
struct EventRecordOf<void> {
    using type = MesssageEventBase;
};

// A callback of one event record: MessageDelgate<T> takes a MessageEventData<T>, MessageDelgate<> the base.
template <typename T = void>
using MessageDelgate = std::function<void(const typename EventRecordOf<T>::type&)>;

} // namespace Plovy::Guild

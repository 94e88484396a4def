/*
 * Builds actions and converts them between the live object, the JSON form and the database row.
 * Both action kinds end up with a parsed value and its text, so a row needs only the text and
 * loading parses it again.
 */
#include "sdk/services/metagame/action/ActionBase.h"

#include "sdk/core/util/DataUtile.h"
#include "sdk/services/metagame/PlovyMetaGame.h"

namespace Plovy::MetaGame::Action {

Json ActionToJson(const IAction& action) {
    Json object = Json::object();
    object["transId"] = action.transId();
    object["timestamp"] = action.timestamp();
    object["actionName"] = action.actionName();
    if (!action.actionData().is_null()) object["actionData"] = action.actionData();
    return object;
}

// The server clock counts from year one, so the offset is subtracted and milliseconds are cut off:
// 1,700,000,000,999 ms after 1970 becomes 1,700,000,000 s.
ActionBase::ActionBase(std::string name, std::string jsonText, Json data)
    : timestamp_((PlovyMetaGame::UTCServerTime() - DataUtile::EpochMillisecondsSinceYearOne) / 1000),
      actionName_(std::move(name)),
      actionData_(std::move(data)),
      stringData_(std::move(jsonText)) {}

ActionData ActionBase::ToData() const {
    ActionData row;
    row.transId = transId_;
    row.actionName = actionName_;
    row.timestamp = timestamp_;
    row.version = clientVersion_;
    row.stringData = stringData_;
    return row;
}

namespace {

Json ReadObject(const std::string& text) {
    if (text.empty()) return nullptr;
    // With exceptions off, malformed text yields a discarded value, which is not an object; it
    // becomes null just as an array such as [1] does.
    Json parsed = Json::parse(text, nullptr, false);
    return parsed.is_object() ? parsed : Json();
}

Json WithoutNulls(Json data) {
    DataConvert::RemoveNullMembers(data);
    return data;
}

std::string TextOf(const Json& data) { return data.is_null() ? std::string() : DataConvert::Dump(WithoutNulls(data)); }

} // namespace

ActionJson::ActionJson(std::string name, std::string jsonText)
    : ActionBase(std::move(name), jsonText, ReadObject(jsonText)) {}

ActionObject::ActionObject(std::string name, Json data)
    : ActionBase(std::move(name), TextOf(data), WithoutNulls(data)) {}

// The constructor stamps the current time, so the stored timestamp must be set afterwards or a
// reloaded action would look newly made. An ActionObject also comes back as an ActionJson.
std::shared_ptr<ActionJson> ToActionJson(const ActionData& row) {
    auto action = std::make_shared<ActionJson>(row.actionName, row.stringData);
    action->SetTransId(row.transId);
    action->SetTimestamp(row.timestamp);
    action->SetVersion(row.version);
    return action;
}

} // namespace Plovy::MetaGame::Action

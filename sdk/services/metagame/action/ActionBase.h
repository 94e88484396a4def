#pragma once

#include <optional>
#include <string>

#include "sdk/core/json/DataConvert.h"
#include "sdk/services/metagame/action/ActionData.h"
#include "sdk/services/metagame/action/IAction.h"

namespace Plovy::MetaGame::Action {

// An action with its data kept both as the wire value and as JSON text; the stored row is made from it.
class ActionBase : public IAction {
public:
    const std::string& actionName() const override { return actionName_; }
    int64_t timestamp() const override { return timestamp_; }
    int64_t transId() const override { return transId_; }
    const Json& actionData() const override { return actionData_; }
    const std::string& GetVersion() const override { return clientVersion_; }
    // The data's JSON text.
    const std::string& ToString() const { return stringData_; }

    void SetTransId(int64_t id) { transId_ = id; }
    void SetTimestamp(int64_t seconds) { timestamp_ = seconds; }
    void SetVersion(std::string version) { clientVersion_ = std::move(version); }
    ActionData ToData() const;

protected:
    // Stamps the action with the server-corrected clock.
    ActionBase(std::string name, std::string jsonText, Json data);

private:
    int64_t transId_ = 0;
    int64_t timestamp_ = 0;
    std::string actionName_;
    Json actionData_;
    std::string clientVersion_;
    std::string stringData_;
};

// An action whose data is a JSON object text, read into a map (none when the text is not an object).
class ActionJson final : public ActionBase {
public:
    ActionJson(std::string name, std::string jsonText);
};

// An action whose data is a record; its text is the record's JSON with null members left out.
class ActionObject final : public ActionBase {
public:
    ActionObject(std::string name, Json data);

    template <typename T>
    static std::optional<ActionObject> From(std::string name, const T& data) {
        std::optional<std::string> text = DataConvert::ToJson(data);
        if (!text) return std::nullopt;
        return ActionObject(std::move(name), Json::parse(*text, nullptr, false));
    }
};

// Rebuilds a stored action: an ActionJson with its number, time stamp and version restored.
std::shared_ptr<ActionJson> ToActionJson(const ActionData& row);

} // namespace Plovy::MetaGame::Action

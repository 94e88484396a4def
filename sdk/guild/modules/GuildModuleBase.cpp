/*
 * Holds the parts of the module base that need no template: the required-value check, the escaping
 * of ids for paths, and the logging of failed callbacks.
 */
#include "sdk/guild/modules/GuildModuleBase.h"

#include <algorithm>

#include "sdk/core/rest/HttpManagerBase.h"
#include "sdk/core/util/TypeName.h"

namespace Plovy::Guild {

bool GuildModuleBase::IsParamsValid(const std::vector<std::optional<std::string>>& values) {
    // An empty list gives false, so an operation without required values is not held back.
    return std::any_of(values.begin(), values.end(), [](const auto& value) { return !value || value->empty(); });
}

std::optional<std::string> GuildModuleBase::Escaped(const std::optional<std::string>& id) {
    if (!id) return std::nullopt;
    return Http::HttpManagerBase::EscapeURL(*id);
}

void GuildModuleBase::LogCallEventFailure(const MesssageEventBase& record) const {
    // Runs inside CallEvent's catch block, where the exception is still current; typeid(*this)
    // names the derived module.
    GuildDLog::LogException("[CallEvent]" + Http::ShortClassName(DemangledName(typeid(*this))) + " : " +
                                DataConvert::ToJson(record).value_or("") + " ",
                            DescribeCurrentException());
}

std::string GuildSettingModule::GuildPathId() const {
    return setting_ ? Escaped(setting_->GuildID).value_or("") : std::string();
}

} // namespace Plovy::Guild

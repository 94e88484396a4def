#include "sdk/guild/records/GuildRecords.h"

namespace Plovy::Guild {

int32_t GuildInfoData::PermissionIndexOf(const GuildPermissionItem* item) const {
    if (!permissionItems || !item) return -1;
    for (size_t i = 0; i < permissionItems->size(); ++i) {
        if (&(*permissionItems)[i] == item) return static_cast<int32_t>(i);
    }
    return -1;
}

int32_t GuildInfoData::TryGetPermissionItem(int32_t level, const GuildPermissionItem*& item) const {
    item = nullptr;
    if (!permissionItems) return -1;
    for (size_t i = 0; i < permissionItems->size(); ++i) {
        if ((*permissionItems)[i].permissionLevel == level) {
            item = &(*permissionItems)[i];
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

const GuildInfoData::GuildPermissionItem* GuildInfoData::GetPermissionItem(int32_t level) const {
    const GuildPermissionItem* item = nullptr;
    TryGetPermissionItem(level, item);
    return item;
}

const GuildInfoData::GuildPermissionItem* GuildInfoData::GetNextPermissionLevel(int32_t level) const {
    const GuildPermissionItem* item = nullptr;
    const int32_t index = TryGetPermissionItem(level, item);
    if (index < 0 || index + 1 >= static_cast<int32_t>(permissionItems->size())) return nullptr;
    return &(*permissionItems)[index + 1];
}

const GuildInfoData::GuildPermissionItem* GuildInfoData::GetPreviousPermissionLevel(int32_t level) const {
    const GuildPermissionItem* item = nullptr;
    const int32_t index = TryGetPermissionItem(level, item);
    if (index < 1) return nullptr;  // the first level has none before it
    return &(*permissionItems)[index - 1];
}

JsonDictionary UpdateGuildInfoRequest::GetBody() const {
    JsonDictionary body;
    if (guildName) body["guildName"] = *guildName;
    if (guildLogo) body["guildLogo"] = *guildLogo;
    if (guildNotice) body["guildNotice"] = *guildNotice;
    if (guildRequestLevel != -1) body["guildRequestLevel"] = guildRequestLevel;
    if (guildOpenType != -1) body["guildOpenType"] = guildOpenType;
    if (guildLanguage) body["guildLanguage"] = *guildLanguage;
    if (guildContext) body["guildContext"] = *guildContext;
    return body;
}

} // namespace Plovy::Guild

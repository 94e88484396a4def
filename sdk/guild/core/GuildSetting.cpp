#include "sdk/guild/core/GuildSetting.h"

namespace Plovy::Guild {

void GuildSetting::Copy(const GuildSettingSetData* source) {
    if (!source) return;
    UserID = source->UserID;
    IMAppID = source->IMAppID;
    Version = source->Version;
    appLanguage = source->appLanguage;
}

} // namespace Plovy::Guild

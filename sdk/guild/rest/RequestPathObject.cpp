#include "sdk/guild/rest/RequestPathObject.h"

#include "sdk/guild/GuildSDKManager.h"

namespace Plovy::Guild {

RequestPathObject::RequestPathObject(std::string path)
    : RequestPathObjectBase(GuildSDKManager::ServerUrl(), std::move(path)) {}

} // namespace Plovy::Guild

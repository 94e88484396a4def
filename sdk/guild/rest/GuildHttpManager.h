#pragma once

#include "sdk/core/rest/HttpManager.h"

namespace Plovy::Guild {

// The guild client's REST manager, tag "GuildSDK". Its own headers are not used: the guild request
// operations set the guild headers on each request.
class GuildHttpManager final : public Http::HttpManager<GuildHttpManager> {
private:
    friend class PlovyMonoManager<GuildHttpManager>;
    GuildHttpManager() { SetTag("GuildSDK"); }
};

} // namespace Plovy::Guild

#pragma once

#include <functional>
#include <optional>
#include <string>

#include "devserver/metagame/MetaGameStore.h"

namespace httplib {
class Server;
}

namespace Kestrune::DevServer {

// The meta-game server's HTTP side over a store: the push, the single action, the user queries, the
// profile comparison and the counter, each answering the envelope {code, message, data}.
struct MetaGameEndpoints {
    // The user id that a request's "Authorization" header proves, or none when it proves nothing.
    using Authenticate = std::function<std::optional<std::string>(const std::string& authorization)>;
    // After a push was stored and before it is answered: a replacement envelope, or none for the usual
    // answer (tests script failures here).
    using AfterPush =
        std::function<std::optional<nlohmann::json>(const std::string& userId, const PushOutcome& outcome)>;

    MetaGameStore& store;
    // Without it every bearer is taken at its word (tests of the sync alone).
    Authenticate authenticate;
    AfterPush afterPush;

    // Serves the routes under `prefix` ("" or "/metagame").
    void Mount(httplib::Server& server, const std::string& prefix) const;
};

} // namespace Kestrune::DevServer

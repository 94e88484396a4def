/*
 * Runs either one admin subcommand on the state folder or the server, never both in a call. Each
 * endpoint family hangs its subcommands on the parser before parsing; after it, a given subcommand
 * ends the program, and otherwise the server binds, serves and stops on SIGINT or SIGTERM.
 */
#include <csignal>
#include <cstdio>
#include <memory>

#include <CLI/CLI.hpp>

#include "tools/devserver/DevServer.h"

namespace {

// A signal handler gets nothing but the signal number, so it reaches the server through this
// pointer.
DevServer::Server* g_running = nullptr;

void OnStopSignal(int) {
    if (g_running) g_running->Stop();
}

} // namespace

// kestrune-devserver --port N --data DIR: the game's services on the loopback interface. With a subcommand it
// works on the state folder instead (put mail in, list users).
int main(int argc, char** argv) {
    CLI::App app{"Kestrune's local server: account, mail and the other online services on 127.0.0.1."};
    // Lets --data and the other main options also stand after a subcommand.
    app.fallthrough();
    int port = 18080;
    std::string data;
    app.add_option("--port", port, "Loopback port to serve on")->check(CLI::Range(1, 65535));
    app.add_option("--data", data, "Folder of the server's state (SQLite)")->required();
    DevServer::Options options;
    app.add_option("--access-seconds", options.tokens.accessSeconds,
                   "Lifetime of an access token (short ones make clients refresh)")
        ->check(CLI::PositiveNumber);
    app.add_option("--admin-key", options.adminKey,
                   "Operators' key of the admin calls (header \"x-admin-key\"); without it they are refused")
        ->envname("KESTRUNE_DEVSERVER_ADMIN_KEY");
    // Built on the first call for the context, since the folder is known only after parsing; later
    // calls share the one state.
    std::unique_ptr<DevServer::State> state;
    DevServer::AdminContext admin{[&]() -> DevServer::ServiceContext& {
        if (!state) {
            options.dataDir = data;
            state = std::make_unique<DevServer::State>(options);
        }
        return state->context();
    }};
    auto families = DevServer::AllEndpointFamilies();
    for (auto& family : families) family->AddAdminCommands(app, admin);
    app.require_subcommand(0, 1);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // exit() prints the help or the error and gives the exit code, 0 for --help.
        return app.exit(error);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kestrune-devserver: %s\n", error.what());
        return 1;
    }
    if (!app.get_subcommands().empty()) return 0;

    try {
        options.dataDir = data;
        DevServer::Server server(options);
        // Set before the handlers are installed, so that the first signal already finds the
        // server.
        g_running = &server;
        std::signal(SIGINT, OnStopSignal);
        std::signal(SIGTERM, OnStopSignal);
        if (!server.Bind(port)) {
            std::fprintf(stderr, "kestrune-devserver: cannot listen on 127.0.0.1:%d (in use?)\n", port);
            return 1;
        }
        std::printf("kestrune-devserver: serving http://127.0.0.1:%d with state in %s\n", port, data.c_str());
        // Without the flush a piped stdout could hold the line back while the server runs.
        std::fflush(stdout);
        server.Serve();
        g_running = nullptr;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kestrune-devserver: %s\n", error.what());
        return 1;
    }
    return 0;
}

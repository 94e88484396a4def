#include "sdk/samples/cli/SampleHost.h"

namespace Plovy::Samples {

void AddInitCommand(CLI::App& app, SampleHost& host);
void AddBusCommand(CLI::App& app, SampleHost& host);
void AddStoreCommand(CLI::App& app, SampleHost& host);
void AddGetCommand(CLI::App& app, SampleHost& host);
void AddDownloadCommand(CLI::App& app, SampleHost& host);
void AddGuildCommand(CLI::App& app, SampleHost& host);
void AddChatCommand(CLI::App& app, SampleHost& host);
void AddGuildConsoleCommand(CLI::App& app, SampleHost& host);
void AddAccountCommand(CLI::App& app, SampleHost& host);
void AddMailCommand(CLI::App& app, SampleHost& host);
void AddMetaGameCommand(CLI::App& app, SampleHost& host);

std::span<const SampleCommand> SampleCommands() {
    static const SampleCommand commands[] = {
        {"init", &AddInitCommand},
        {"bus", &AddBusCommand},
        {"store", &AddStoreCommand},
        {"get", &AddGetCommand},
        {"download", &AddDownloadCommand},
        {"guild", &AddGuildCommand},
        {"chat", &AddChatCommand},
        {"guild-console", &AddGuildConsoleCommand},
        {"account", &AddAccountCommand},
        {"mail", &AddMailCommand},
        {"metagame", &AddMetaGameCommand},
    };
    return commands;
}

} // namespace Plovy::Samples

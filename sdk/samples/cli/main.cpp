#include <CLI/CLI.hpp>

#include "sdk/samples/cli/SampleHost.h"

int main(int argc, char** argv) {
    Plovy::Samples::SampleHost host(argc > 0 ? argv[0] : "kestrune-sdk");
    CLI::App app{"Samples of the SDK: module start-up, the event bus and the table store."};
    app.add_option("--resources", host.resources, "folder of the configuration texts")->capture_default_str();
    app.add_option("--data-dir", host.dataDir, "persistent data folder (databases go to <folder>/PlovyDB)")
        ->capture_default_str();
    app.add_flag("--quiet", host.quiet, "do not write the SDK's log lines to stderr");
    for (const Plovy::Samples::SampleCommand& command : Plovy::Samples::SampleCommands()) command.add(app, host);
    app.require_subcommand(1);
    CLI11_PARSE(app, argc, argv);
    return host.exitCode;
}

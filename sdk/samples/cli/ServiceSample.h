#pragma once

#include <functional>
#include <string>

#include "sdk/samples/cli/SampleHost.h"

namespace Plovy::Samples {

// The platform of a sample against the services of one server: the device, its preferences in the data
// folder and the configuration texts of the account, mail, meta-game and guild services.
void StartServiceSample(SampleHost& host, const std::string& server, const std::string& device);

// Runs frames until `done` holds or `seconds` of real time passed.
bool PumpFor(SampleHost& host, const std::function<bool()>& done, double seconds = 10.0);

void AddServiceSampleOptions(CLI::App& command, std::string& server, std::string& device);

} // namespace Plovy::Samples

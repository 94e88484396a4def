#pragma once

#include "program/CommandLine.h"

namespace Program {

// Runs the sample scene of --sample instead of the game: in a window until it is closed, headless for
// --frames frames (600 by default) with a scripted player pressing what the scene asks for; the summary
// holds the scene's figures under "sample". Returns the process exit code.
int RunSample(const Options& options, const char* executablePath);

} // namespace Program

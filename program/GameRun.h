#pragma once

#include "program/CommandLine.h"

namespace Program {

// Sets up resources, saves, backend and framework, runs the frame loop and writes the summary.
// Returns the process exit code.
int RunGame(const Options& options, const char* executablePath);

} // namespace Program

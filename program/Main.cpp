/*
 * Parses the arguments, then exits with the parser's code or runs the game.
 */
#include "program/CommandLine.h"
#include "program/GameRun.h"

int main(int argc, char** argv) {
    auto parsed = Program::ParseCommandLine(argc, argv);
    if (!parsed.options) return parsed.exitCode;
    return Program::RunGame(*parsed.options, argv[0]);
}

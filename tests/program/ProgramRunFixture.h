#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "program/CommandLine.h"
#include "program/GameRun.h"
#include "tests/support/ResourceRoot.h"

// Whole-program runs on the null backend over the built resource root, each test in a folder of its own (per
// process, so builds side by side never share one) with the saves under "data".
struct ProgramRunFixture : ::testing::Test {
    std::filesystem::path dir;
    std::filesystem::path resources;

    void SetUp() override {
        resources = Kestrune::Testing::BuiltResourceRoot();
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() /
              ("kestrune-" + std::string(test->test_suite_name()) + "-" + test->name() + "-" +
               std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::filesystem::path DataDir() const { return dir / "data"; }

    // Runs `kestrune --headless` with these arguments, the resource root, the data folder and a summary named
    // `name`; answers the exit code and fills `summary` with what the run wrote.
    int RunProgram(const std::vector<std::string>& args, nlohmann::json& summary, const std::string& name = "summary") {
        const std::string summaryPath = (dir / (name + ".json")).string();
        const std::string resourcesArg = resources.string(), dataArg = DataDir().string();
        std::vector<const char*> argv = {"kestrune", "--headless", "--resources", resourcesArg.c_str(),
                                         "--data-dir", dataArg.c_str(), "--summary", summaryPath.c_str()};
        for (const std::string& arg : args) argv.push_back(arg.c_str());
        auto parsed = Program::ParseCommandLine(static_cast<int>(argv.size()), argv.data());
        EXPECT_TRUE(parsed.options);
        if (!parsed.options) return -1;
        const int code = Program::RunGame(*parsed.options, "kestrune");
        summary = nlohmann::json::parse(std::ifstream(summaryPath));
        return code;
    }
};

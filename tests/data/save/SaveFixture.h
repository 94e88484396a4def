#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/save/SaveEnvironment.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/engine/storage/StoredPreferences.h"
#include "platform/framework/event/EventComponent.h"

namespace Kestrune::Testing {

// Stored preferences in a file of a fresh directory, a manual calendar clock, an event component, and the
// log lines written meanwhile.
class SaveFixture : public ::testing::Test {
protected:
    SaveFixture() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::temp_directory_path() / ("kestrune_save_" + std::string(test->test_suite_name()) + "_" +
                                                         test->name() + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        Reopen();
        previousSink_ = Engine::Log::SetSink([this](Engine::LogLevel, std::string_view line) {
            logLines.emplace_back(line);
        });
    }
    ~SaveFixture() override {
        events.Shutdown(); // hands queued events back to the pool
        Engine::Log::SetSink(previousSink_);
        std::filesystem::remove_all(dir_);
    }

    // A new start-up: the preferences are read again from the file.
    void Reopen() {
        prefs = std::make_unique<Engine::StoredPreferences>(dir_ / "prefs.json");
        env = std::make_unique<SaveEnvironment>(SaveEnvironment{*prefs, clock, events});
    }

    // What a new start-up would read for `key`.
    std::string OnDisk(std::string_view key) const {
        return Engine::StoredPreferences(dir_ / "prefs.json").GetString(key);
    }

    bool Logged(std::string_view part) const {
        for (const auto& line : logLines)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    std::filesystem::path dir_;
    Engine::ManualWallClock clock{1'798'362'000'000, 3600}; // 2026-12-27 09:00 UTC, 10:00 local (+01:00)
    Framework::EventComponent events;
    std::unique_ptr<Engine::StoredPreferences> prefs;
    std::unique_ptr<SaveEnvironment> env;
    std::vector<std::string> logLines;
    Engine::Log::Sink previousSink_;
};

} // namespace Kestrune::Testing

/*
 * Gives each SDK test a clean start: global managers are destroyed, then the frame loop, log and
 * data folder are replaced by ones the test controls, and tearing down undoes this. The capturing
 * log locks its mutex in each method here and returns copies, so one thread can read while another
 * writes.
 */
#include "tests/sdk/core/support/SdkTestEnvironment.h"

#include <atomic>
#include <unistd.h>

#include "sdk/core/event/PlovyEventDispatch.h"
#include "sdk/core/log/PlovyLog.h"
#include "sdk/core/log/PlovyTrackHelp.h"
#include "sdk/core/manager/PlovySDKManager.h"
#include "sdk/core/sql/SQLDBManager.h"
#include "sdk/core/update/PlovyUpdateManager.h"

namespace Plovy::Testing {

void CapturingLogOutput::Write(Platform::LogLevel level, std::string_view line) {
    std::lock_guard lock(mutex_);
    // Copies the text, because the view need not stay valid after the call.
    lines_.push_back(LogLine{level, std::string(line)});
}

std::vector<LogLine> CapturingLogOutput::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

std::vector<LogLine> CapturingLogOutput::Matching(std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    std::vector<LogLine> found;
    for (const LogLine& line : lines_) {
        if (line.text.find(fragment) != std::string::npos) found.push_back(line);
    }
    return found;
}

void CapturingLogOutput::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

void DestroySdkManagers() {
    PlovySDKManager::DestroyInstance();
    PlovyEventDispatch::DestroyInstance();
    PlovyUpdateManager::DestroyInstance();
    SQL::SQLDBManager::DestroyInstance();
}

void SdkTest::SetUp() {
    DestroySdkManagers();
    Platform::SdkPlatform::ResetToDefaults();
    frames = std::make_shared<Platform::ManualFrameLoop>();
    log = std::make_shared<CapturingLogOutput>();
    Platform::SdkPlatform::SetFrames(frames);
    Platform::SdkPlatform::SetLog(log);
    // The level is global, so it is set again in case an earlier test changed it.
    PlovyLog::SetMinLogType(DLogType::Log);
    PlovyTrackHelp::SetTrackEvent(nullptr);

    static std::atomic<int> counter{0};
    // The process id separates test processes running side by side, and the counter separates
    // tests within one.
    dataFolder = std::filesystem::temp_directory_path() /
                 ("plovy-sdk-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dataFolder);
    std::filesystem::create_directories(dataFolder);
    Platform::SdkPlatform::SetData(std::make_shared<Platform::FixedDataPath>(dataFolder));
}

void SdkTest::TearDown() {
    // The managers go before the folder is deleted, since the database files lie inside it.
    DestroySdkManagers();
    Platform::SdkPlatform::ResetToDefaults();
    PlovyLog::SetMinLogType(DLogType::Log);
    // Taking an error code keeps a failed deletion from throwing.
    std::error_code ignored;
    std::filesystem::remove_all(dataFolder, ignored);
}

} // namespace Plovy::Testing

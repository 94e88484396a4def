#include "sdk/samples/cli/SampleHost.h"

#include "sdk/core/platform/SdkPlatform.h"

namespace Plovy::Samples {

SampleHost::SampleHost(const std::filesystem::path& executable)
    : resources((executable.parent_path() / "SdkSampleResources").string()) {}

void SampleHost::Start() {
    using namespace Platform;
    SdkPlatform::SetFrames(frames_);
    SdkPlatform::SetTexts(std::make_shared<FolderTextResources>(resources));
    SdkPlatform::SetData(std::make_shared<FixedDataPath>(dataDir));
    if (quiet) {
        SdkPlatform::SetLog(std::make_shared<NullLogOutput>());
    } else {
        SdkPlatform::SetLog(std::make_shared<StderrLogOutput>());
    }
}

void SampleHost::RunFrames(int count, double seconds) {
    for (int i = 0; i < count; ++i) {
        ++frameNumber_;
        frames_->RunFrame(seconds);
    }
}

} // namespace Plovy::Samples

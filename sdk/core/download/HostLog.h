#pragma once

#include <string_view>

#include "sdk/core/platform/SdkPlatform.h"

namespace Plovy::Download {

// The downloads write to the host's own logs directly, without the SDK's line prefix.
inline void WriteHostLog(Platform::LogLevel level, std::string_view text) {
    auto output = Platform::SdkPlatform::Log();
    if (output->Enabled()) output->Write(level, text);
}

} // namespace Plovy::Download

#pragma once

#include <cstdint>
#include <string>

#include "platform/framework/event/GameEventArgs.h"

namespace Framework {

// A download is whole at its path.
class DownloadSuccessEventArgs final : public GameEventArgsOf<DownloadSuccessEventArgs> {
public:
    int serialId = 0;
    std::string downloadPath;
    std::string downloadUri;
    int64_t currentLength = 0;
    const void* userData = nullptr;

    static DownloadSuccessEventArgs* Create(int serialId, std::string path, std::string uri, int64_t length,
                                            const void* userData);
    void Clear() override;
};

// A download failed; what was at its path before is unchanged.
class DownloadFailureEventArgs final : public GameEventArgsOf<DownloadFailureEventArgs> {
public:
    int serialId = 0;
    std::string downloadPath;
    std::string downloadUri;
    std::string errorMessage;
    const void* userData = nullptr;

    static DownloadFailureEventArgs* Create(int serialId, std::string path, std::string uri, std::string errorMessage,
                                            const void* userData);
    void Clear() override;
};

} // namespace Framework

#include "platform/framework/download/DownloadEventArgs.h"

namespace Framework {

DownloadSuccessEventArgs* DownloadSuccessEventArgs::Create(int serialId, std::string path, std::string uri,
                                                           int64_t length, const void* userData) {
    auto* e = Acquire();
    e->serialId = serialId;
    e->downloadPath = std::move(path);
    e->downloadUri = std::move(uri);
    e->currentLength = length;
    e->userData = userData;
    return e;
}

void DownloadSuccessEventArgs::Clear() {
    serialId = 0;
    downloadPath.clear();
    downloadUri.clear();
    currentLength = 0;
    userData = nullptr;
}

DownloadFailureEventArgs* DownloadFailureEventArgs::Create(int serialId, std::string path, std::string uri,
                                                           std::string errorMessage, const void* userData) {
    auto* e = Acquire();
    e->serialId = serialId;
    e->downloadPath = std::move(path);
    e->downloadUri = std::move(uri);
    e->errorMessage = std::move(errorMessage);
    e->userData = userData;
    return e;
}

void DownloadFailureEventArgs::Clear() {
    serialId = 0;
    downloadPath.clear();
    downloadUri.clear();
    errorMessage.clear();
    userData = nullptr;
}

} // namespace Framework

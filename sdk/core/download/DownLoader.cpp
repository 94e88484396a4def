#include "sdk/core/download/DownLoader.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>

#include <fmt/format.h>

#include "sdk/core/download/DownloadFiles.h"
#include "sdk/core/download/HostLog.h"
#include "sdk/core/http/UrlForLog.h"
#include "sdk/core/log/ExceptionText.h"
#include "sdk/core/util/DataUtile.h"

namespace Plovy::Download {

namespace fs = std::filesystem;

namespace {

constexpr int kReplyTimeoutMs = 20000;
constexpr int kStallTimeoutSeconds = 300;
constexpr int64_t kFlushEveryBytes = 512 * 1024;
constexpr size_t kQueryHashDigits = 16;

// Shared by every download for the whole run, so that connections are reused; never freed, since workers
// may still run while the process ends.
Http::BlockingHttpClient& DownloadClient() {
    static auto* client = new Http::BlockingHttpClient();
    return *client;
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// Without a digest the URL names the temporary file; its query is part of the name (hashed), so that
// "pack.bin?v=1" and "pack.bin?v=2" never continue each other's bytes.
std::string TempName(const std::string& md5, const std::string& url) {
    if (!md5.empty()) return SafeBaseName(md5);
    const std::string_view query = UrlQuery(url);
    std::string name = SafeBaseName(UrlLastSegment(url));
    if (!query.empty()) name += "-" + DataUtile::GetMD5(query).substr(0, kQueryHashDigits);
    return name;
}

// The files of downloads that are running, across every downloader of the process.
class FileClaims {
public:
    static bool Claim(const std::string& temp, const std::string& complete) {
        std::lock_guard lock(Mutex());
        auto& claimed = Claimed();
        if (claimed.contains(temp) || claimed.contains(complete)) return false;
        claimed.insert(temp);
        claimed.insert(complete);
        return true;
    }
    static void Release(const std::string& temp, const std::string& complete) {
        std::lock_guard lock(Mutex());
        Claimed().erase(temp);
        Claimed().erase(complete);
    }

private:
    static std::mutex& Mutex() {
        static std::mutex mutex;
        return mutex;
    }
    static std::set<std::string>& Claimed() {
        static std::set<std::string> claimed;
        return claimed;
    }
};

bool IsChunked(const Http::HttpClientResponse& head) {
    const std::optional<std::string> coding = Http::FindHeader(head.headers, "Transfer-Encoding");
    if (!coding) return false;
    std::string lower = *coding;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower.find("chunked") != std::string::npos;
}

} // namespace

DownLoader::DownLoader(std::string sourceUrl, std::string destinationPath, std::string fileName, std::string md5,
                       int64_t length, bool clear)
    : sourceUrl_(std::move(sourceUrl)),
      destinationPath_(std::move(destinationPath)),
      fileName_(SafeBaseName(fileName.empty() ? UrlLastSegment(sourceUrl_) : fileName)),
      tempPath_(destinationPath_ + "/tempDownLoad"),
      tempFile_(fmt::format("{0}/{1}.temp", tempPath_, TempName(md5, sourceUrl_))),
      completeFile_(destinationPath_ + "/" + fileName_),
      md5String_(std::move(md5)),
      clear_(clear),
      contentLength_(length) {}

DownLoader::~DownLoader() { Dispose(); }

std::string DownLoader::Error() const {
    std::lock_guard lock(textMutex_);
    return error_;
}

std::string DownLoader::TempMD5() const {
    std::lock_guard lock(textMutex_);
    return tempMd5_;
}

void DownLoader::SetError(std::string text) {
    std::lock_guard lock(textMutex_);
    error_ = std::move(text);
}

float DownLoader::Progress() const {
    int64_t total = ContentLength();
    if (total <= 0) return 0.0f;
    return std::clamp(static_cast<float>(DownLoadedLength()) / static_cast<float>(total), 0.0f, 1.0f);
}

void DownLoader::StartAsync() {
    if (State() != DownloadState::normal) return;
    if (worker_.joinable()) worker_.join();  // an earlier run has ended; its thread is over
    state_ = DownloadState::downloading;
    threadRunning_ = true;
    isDone_ = false;
    SetError({});
    cancel_.Reset();
    CallHandlers(OnStart, "OnStart");
    if (!FileClaims::Claim(tempFile_, completeFile_)) {
        // Two writers of one file would leave it mixed from both.
        SetError(fmt::format("[URL] = {0},[Error] = another download is writing {1}", sourceUrl_,
                             completeFile_));
        threadRunning_ = false;
        state_ = DownloadState::finished;
        return;
    }
    worker_ = std::thread([this] {
        Work();
        FileClaims::Release(tempFile_, completeFile_);
        state_ = DownloadState::finished;  // last, after every outcome field and the release
    });
}

void DownLoader::Update() {
    if (isDone_) return;
    if (State() == DownloadState::finished) {
        isDone_ = true;
        CallHandlers(OnComplete, "OnComplete");
    } else if (State() == DownloadState::downloading) {
        CallHandlers(OnProgress, "OnProgress");
    }
}

void DownLoader::Stop() {
    if (IsCompleteDownLoad()) return;
    threadRunning_ = false;
    cancel_.Cancel();
    if (worker_.joinable()) worker_.join();
    isDone_ = true;
    state_ = DownloadState::finished;
}

void DownLoader::RestState() {
    if (State() != DownloadState::finished || IsCompleteDownLoad()) return;
    isDone_ = false;
    SetError({});
    state_ = DownloadState::normal;
}

void DownLoader::Dispose() {
    if (disposed_) return;
    disposed_ = true;
    Stop();
    if (worker_.joinable()) worker_.join();  // a complete download's worker is ending by itself
    OnStart.clear();
    OnProgress.clear();
    OnComplete.clear();
}

void DownLoader::CallHandlers(const HandlerList& handlers, const char* name) {
    const HandlerList snapshot = handlers;  // handlers may add handlers
    for (const Handler& handler : snapshot) {
        if (!handler) continue;
        try {
            handler(*this);
        } catch (...) {
            WriteHostLog(Platform::LogLevel::Error,
                         fmt::format("DownLoader->CallDelgate error.delgate = {0} Url = {1},erro = {2}", name,
                                     Http::UrlForLog(sourceUrl_), DescribeCurrentException()));
        }
    }
}

void DownLoader::Work() {
    SetError(fmt::format("[URL] = {0},[Error] = Can not completed.Stream erro.", sourceUrl_));
    FileHandle file;
    try {
        fs::create_directories(tempPath_);
        fs::create_directories(destinationPath_);
        if (clear_ && fs::exists(tempFile_)) fs::remove(tempFile_);
        const int64_t offset = fs::exists(tempFile_) ? static_cast<int64_t>(fs::file_size(tempFile_)) : 0;

        Http::HttpClientRequest request;
        request.url = sourceUrl_;
        request.timeoutSeconds = 0;
        request.connectTimeoutSeconds = kReplyTimeoutMs / 1000;
        request.headerTimeoutMs = kReplyTimeoutMs;
        request.stallTimeoutSeconds = kStallTimeoutSeconds;
        request.followRedirects = true;
        if (offset > 0) request.rangeStart = offset;

        bool headSeen = false;
        bool accepted = false;
        bool chunked = false;
        std::string refusal;
        int64_t declared = -1;
        int64_t received = 0;
        int64_t unflushed = 0;
        auto acceptHead = [&](const Http::HttpClientResponse& head) {
            headSeen = true;
            if (head.status >= 400) {
                refusal = fmt::format("[URL] = {0},[Error] = {1}", sourceUrl_,
                                      fmt::format("ReadNetByte Get Response fail.[Error] = ({0}) {1}", head.status,
                                                  head.reason));
                return false;
            }
            const char* mode = nullptr;
            if (head.status == 200) {
                downLoadedLength_ = 0;
                contentLength_ = head.declaredLength;
                mode = "wb";
            } else if (head.status == 206 && offset > 0) {
                downLoadedLength_ = offset;
                mode = "ab";
            } else {
                refusal = fmt::format("[URL] = {0},[Error] = Refused reply {1} ({2}).", sourceUrl_, head.reason,
                                      head.status);
                return false;
            }
            declared = head.declaredLength;
            chunked = IsChunked(head);
            file.reset(std::fopen(tempFile_.c_str(), mode));
            if (!file) {
                refusal = fmt::format("[URL] = {0},[Error] = cannot write {1}", sourceUrl_, tempFile_);
                return false;
            }
            return true;
        };
        auto sink = [&](const Http::HttpClientResponse& head, std::string_view chunk) {
            if (!headSeen) accepted = acceptHead(head);
            if (!accepted || !threadRunning_) return false;
            if (std::fwrite(chunk.data(), 1, chunk.size(), file.get()) != chunk.size()) {
                refusal = fmt::format("[URL] = {0},[Error] = write failed on {1}", sourceUrl_, tempFile_);
                return false;
            }
            const auto size = static_cast<int64_t>(chunk.size());
            downLoadedLength_ += size;
            received += size;
            unflushed += size;
            if (unflushed >= kFlushEveryBytes) {
                std::fflush(file.get());
                unflushed = 0;
            }
            return true;
        };

        Http::HttpClientResponse response = DownloadClient().Perform(request, cancel_, sink);
        if (!headSeen && response.outcome == Http::HttpRequestOutcome::Finished) accepted = acceptHead(response);
        file.reset();

        if (!refusal.empty()) {
            SetError(refusal);
        } else if (!headSeen) {
            SetError(fmt::format("[URL] = {0},[Error] = {1}", sourceUrl_,
                                 "ReadNetByte Get Response fail.[Error] = " + response.errorMessage));
        } else if (accepted) {
            // The body ended by itself: with a declared length every byte must be there. Without one, only a
            // chunked body says where it ends; a body ended by the connection closing may have been cut, so it
            // counts only when the expected digest vouches for it.
            const bool ended = response.outcome == Http::HttpRequestOutcome::Finished && threadRunning_;
            const bool whole = declared >= 0 ? received == declared : chunked || !md5String_.empty();
            if (ended && whole) {
                Complete();
            } else if (ended) {
                SetError(fmt::format("[URL] = {0},[Error] = the answer had no length and ended with its connection; "
                                     "without an MD5 it cannot be told complete",
                                     sourceUrl_));
            }
        }
    } catch (...) {
        SetError(fmt::format("[URL] = {0},[Error] = {1}", sourceUrl_, CurrentExceptionMessage()));
    }
    file.reset();
    threadRunning_ = false;
}

void DownLoader::Complete() {
    if (!fs::exists(tempFile_)) {
        if (Error().empty()) {
            SetError(fmt::format("[URL] = {0},[Error] = file Can not found .MD5 = {1},tempfile = {2}", sourceUrl_,
                                 md5String_, tempFile_));
        }
        return;
    }
    try {
        if (!md5String_.empty()) {
            std::string failure;
            std::optional<std::string> digest = FileMD5(tempFile_, failure);
            if (!digest) WriteHostLog(Platform::LogLevel::Error, "md5file() fail, error:" + failure);
            {
                std::lock_guard lock(textMutex_);
                tempMd5_ = digest.value_or("");
            }
            if (!digest || !SameDigest(*digest, md5String_)) {
                fs::remove(tempFile_);
                SetError(fmt::format("[URL] = {0},[Error] = Check MD5 fail.MD5 = {1},tempMd5 = {2}", sourceUrl_,
                                     md5String_, digest.value_or("")));
                return;
            }
        }
        fs::create_directories(fs::path(completeFile_).parent_path());
        if (fs::exists(completeFile_)) fs::remove(completeFile_);
        fs::rename(tempFile_, completeFile_);
        isCompleteDownLoad_ = true;
        SetError({});
    } catch (...) {
        SetError(fmt::format("[URL] = {0},[Error] = Check MD5 fail.MD5 = {1},error = {2}", sourceUrl_, md5String_,
                             CurrentExceptionMessage()));
    }
}

} // namespace Plovy::Download

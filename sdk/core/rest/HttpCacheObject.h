#pragma once

#include <array>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace Plovy::Http {

// The last good answer of one GET URL: its four lines (URL, ETag, Last-Modified, body) in memory and in its
// cache file. Read and saved from worker threads; saves of one entry never overlap, and a save asked for
// while one runs is folded into one more save after it.
class HttpCacheObject : public std::enable_shared_from_this<HttpCacheObject> {
public:
    static constexpr int fieldMax = 4;
    // Runs a write job off the calling thread.
    using SaveRunner = std::function<void(std::function<void()>)>;

    HttpCacheObject(std::string url, bool cached, std::string filePath, SaveRunner runner);

    std::string Url() const { return Field(0); }
    std::string ETag() const { return Field(1); }
    std::string LastModified() const { return Field(2); }
    std::string responseData() const { return Field(3); }
    void SetETag(std::string value) { SetField(1, std::move(value)); }
    void SetLastModified(std::string value) { SetField(2, std::move(value)); }
    void SetResponseData(std::string value) { SetField(3, std::move(value)); }
    // The entry holds a usable answer.
    bool cached() const;
    const std::string& filePath() const { return filePath_; }

    // Reads the file: exactly four lines make the entry usable; any other count is logged under "CacheLoad".
    void LoadCache();
    // Writes the lines on a worker, unless the URL, the ETag or the body is empty.
    void SaveCache();

private:
    std::string Field(int index) const;
    void SetField(int index, std::string value);
    void Write(std::array<std::string, fieldMax> lines, std::string path);

    const std::string filePath_;
    const SaveRunner runner_;
    mutable std::mutex mutex_;
    std::array<std::string, fieldMax> dataList_;
    bool cached_;
    bool waitSave_ = false;
    bool dataUpdated_ = false;
};

} // namespace Plovy::Http

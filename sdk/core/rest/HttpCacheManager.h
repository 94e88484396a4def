#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "sdk/core/rest/HttpCacheObject.h"

namespace Plovy::Http {

// The response cache of the second transport: the last good answer of every GET URL that came with an ETag,
// in memory and in one file per URL under "<persistent data>/PlovyHttpCache". Entries belong to the user
// signed in when they were stored (SignedInUser): one user never sees another's answers, and a user's entries
// and files go at ClearUser (logout). Created on first use under a lock; safe for concurrent use.
class HttpCacheManager {
public:
    static HttpCacheManager& Instance();

    // The usable entry of the current user for the URL, or none. Each URL's file is read at most once a run.
    std::shared_ptr<HttpCacheObject> GetCache(const std::string& url);
    void AddCache(const std::shared_ptr<HttpCacheObject>& entry);
    void AddSave(const std::shared_ptr<HttpCacheObject>& entry) { SaveCache(entry); }
    void SaveCache(const std::shared_ptr<HttpCacheObject>& entry);
    // "<folder>/<MD5 of the URL>.cache"; a signed-in user's files lie in a folder of their own.
    std::string GetFIlePathByKey(const std::string& url) const;
    static std::string GetMD5(const std::string& text);

    // Stores a GET answer: a 200 with an ETag becomes the URL's entry; a 304 takes the body of the usable
    // entry into `responseText` and refreshes the entry's validators. Other answers change nothing.
    void StoreAnswer(const std::string& url, int status, const std::optional<std::string>& etag,
                     const std::optional<std::string>& lastModified, const std::string& body,
                     std::optional<std::string>& responseText);

    // Forgets the signed-in user's entries and deletes their files.
    void ClearUser();
    const std::string& CachePath() const { return cachePath_; }
    // Waits until every save asked for so far is written.
    void Flush();

    // Ends the manager (its saves are written first); the next use creates a new one.
    static void Destroy();

private:
    HttpCacheManager();
    ~HttpCacheManager();

    std::string UserFolder(const std::string& user) const;
    std::string FilePath(const std::string& user, const std::string& url) const;
    void RunSave(std::function<void()> job);
    void SaveLoop();

    std::string cachePath_;
    mutable std::mutex mutex_;
    std::map<std::string, std::shared_ptr<HttpCacheObject>> cacheMap_;

    std::mutex saveMutex_;
    std::condition_variable saveChanged_;
    std::deque<std::function<void()>> saves_;
    bool saving_ = false;
    bool stopping_ = false;
    std::thread saver_;
};

} // namespace Plovy::Http

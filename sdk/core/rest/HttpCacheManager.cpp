#include "sdk/core/rest/HttpCacheManager.h"

#include <atomic>
#include <filesystem>

#include "sdk/core/log/PlovyLog.h"
#include "sdk/core/platform/SdkPlatform.h"
#include "sdk/core/rest/SignedInUser.h"
#include "sdk/core/util/DataUtile.h"

namespace Plovy::Http {

namespace fs = std::filesystem;

namespace {

std::mutex& InstanceLock() {
    static std::mutex lock;
    return lock;
}
std::atomic<HttpCacheManager*>& InstanceSlot() {
    static std::atomic<HttpCacheManager*> slot{nullptr};
    return slot;
}

} // namespace

HttpCacheManager& HttpCacheManager::Instance() {
    if (HttpCacheManager* instance = InstanceSlot().load()) return *instance;
    std::lock_guard lock(InstanceLock());
    if (HttpCacheManager* instance = InstanceSlot().load()) return *instance;
    auto* created = new HttpCacheManager();
    InstanceSlot().store(created);
    return *created;
}

void HttpCacheManager::Destroy() {
    std::lock_guard lock(InstanceLock());
    delete InstanceSlot().exchange(nullptr);
}

HttpCacheManager::HttpCacheManager()
    : cachePath_((Platform::SdkPlatform::Data().PersistentDataPath() / "PlovyHttpCache").string()) {
    try {
        fs::create_directories(cachePath_);
    } catch (...) {
        Platform::SdkPlatform::Log()->Write(Platform::LogLevel::Error,
                                            "HttpCacheManager init error = " + DescribeCurrentException());
    }
    saver_ = std::thread([this] { SaveLoop(); });
}

HttpCacheManager::~HttpCacheManager() {
    Flush();
    {
        std::lock_guard lock(saveMutex_);
        stopping_ = true;
    }
    saveChanged_.notify_all();
    saver_.join();
}

std::string HttpCacheManager::GetMD5(const std::string& text) { return DataUtile::GetMD5(text); }

std::string HttpCacheManager::UserFolder(const std::string& user) const {
    return user.empty() ? cachePath_ : cachePath_ + "/" + GetMD5(user);
}

std::string HttpCacheManager::FilePath(const std::string& user, const std::string& url) const {
    return UserFolder(user) + "/" + GetMD5(url) + ".cache";
}

std::string HttpCacheManager::GetFIlePathByKey(const std::string& url) const {
    return FilePath(SignedInUser::Id(), url);
}

std::shared_ptr<HttpCacheObject> HttpCacheManager::GetCache(const std::string& url) {
    const std::string user = SignedInUser::Id();
    std::shared_ptr<HttpCacheObject> entry;
    {
        std::lock_guard lock(mutex_);
        if (auto found = cacheMap_.find(user + "\n" + url); found != cacheMap_.end()) {
            entry = found->second;
        } else {
            entry = std::make_shared<HttpCacheObject>(url, false, FilePath(user, url),
                                                      [this](std::function<void()> job) { RunSave(std::move(job)); });
            entry->LoadCache();
            // A missing or bad file stays as an unusable entry, so it is read once a run.
            cacheMap_.emplace(user + "\n" + (entry->cached() ? entry->Url() : url), entry);
        }
    }
    return entry->cached() ? entry : nullptr;
}

void HttpCacheManager::AddCache(const std::shared_ptr<HttpCacheObject>& entry) {
    if (!entry) return;
    {
        std::lock_guard lock(mutex_);
        cacheMap_[SignedInUser::Id() + "\n" + entry->Url()] = entry;
    }
    SaveCache(entry);
}

void HttpCacheManager::SaveCache(const std::shared_ptr<HttpCacheObject>& entry) {
    if (entry) entry->SaveCache();
}

void HttpCacheManager::StoreAnswer(const std::string& url, int status, const std::optional<std::string>& etag,
                                   const std::optional<std::string>& lastModified, const std::string& body,
                                   std::optional<std::string>& responseText) {
    if (status == 200) {
        if (!etag || etag->empty()) return;
        auto entry = std::make_shared<HttpCacheObject>(url, true, GetFIlePathByKey(url),
                                                       [this](std::function<void()> job) { RunSave(std::move(job)); });
        entry->SetETag(*etag);
        entry->SetLastModified(lastModified.value_or(""));
        entry->SetResponseData(body);
        AddCache(entry);
    } else if (status == 304) {
        std::shared_ptr<HttpCacheObject> entry = GetCache(url);
        if (!entry) return;
        responseText = entry->responseData();
        entry->SetLastModified(lastModified.value_or(""));
        if (etag && !etag->empty()) entry->SetETag(*etag);
        SaveCache(entry);
    }
}

void HttpCacheManager::ClearUser() {
    Flush();
    const std::string user = SignedInUser::Id();
    std::lock_guard lock(mutex_);
    const std::string prefix = user + "\n";
    std::erase_if(cacheMap_, [&](const auto& entry) { return entry.first.rfind(prefix, 0) == 0; });
    std::error_code ignored;
    if (user.empty()) {
        for (const auto& file : fs::directory_iterator(cachePath_, ignored)) {
            if (file.path().extension() == ".cache") fs::remove(file.path(), ignored);
        }
    } else {
        fs::remove_all(UserFolder(user), ignored);
    }
}

void HttpCacheManager::RunSave(std::function<void()> job) {
    {
        std::lock_guard lock(saveMutex_);
        saves_.push_back(std::move(job));
    }
    saveChanged_.notify_all();
}

void HttpCacheManager::Flush() {
    std::unique_lock lock(saveMutex_);
    saveChanged_.wait(lock, [&] { return saves_.empty() && !saving_; });
}

void HttpCacheManager::SaveLoop() {
    std::unique_lock lock(saveMutex_);
    while (true) {
        saveChanged_.wait(lock, [&] { return stopping_ || !saves_.empty(); });
        if (saves_.empty()) return;  // stopping, nothing left
        std::function<void()> job = std::move(saves_.front());
        saves_.pop_front();
        saving_ = true;
        lock.unlock();
        job();
        lock.lock();
        saving_ = false;
        saveChanged_.notify_all();
    }
}

} // namespace Plovy::Http

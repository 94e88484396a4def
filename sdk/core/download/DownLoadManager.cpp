#include "sdk/core/download/DownLoadManager.h"

#include <algorithm>
#include <atomic>

#include "sdk/core/download/HostLog.h"
#include "sdk/core/http/UrlForLog.h"
#include "sdk/core/platform/SdkPlatform.h"

namespace Plovy::Download {

namespace {

std::mutex& InstanceLock() {
    static std::mutex lock;
    return lock;
}
std::atomic<DownLoadManager*>& InstanceSlot() {
    static std::atomic<DownLoadManager*> instance{nullptr};
    return instance;
}

} // namespace

DownLoadManager::DownLoadManager() {
    frameCallback_ = Platform::SdkPlatform::Frames().AddFrameCallback([this] { Frame(); });
}

DownLoadManager::~DownLoadManager() {
    if (frameCallback_) Platform::SdkPlatform::Frames().RemoveFrameCallback(*frameCallback_);
    for (auto& [key, downloader] : sDownLoadMap_) downloader->Dispose();
    for (auto& [key, group] : sGroupMap_) group->Dispose();
}

DownLoadManager& DownLoadManager::Instance() {
    if (DownLoadManager* instance = InstanceSlot().load()) return *instance;
    std::lock_guard lock(InstanceLock());
    if (DownLoadManager* instance = InstanceSlot().load()) return *instance;
    auto* created = new DownLoadManager();
    InstanceSlot().store(created);
    return *created;
}

void DownLoadManager::Destroy() {
    std::lock_guard lock(InstanceLock());
    delete InstanceSlot().exchange(nullptr);
}

std::shared_ptr<DownLoader> DownLoadManager::DownLoadFileAsync(const std::string& sourceUrl,
                                                               const std::string& destinationPath,
                                                               const std::string& fileName, const std::string& md5,
                                                               int64_t length, DownLoader::Handler onComplete,
                                                               DownLoader::Handler onProgress, bool clear) {
    DownLoadManager& manager = Instance();
    std::shared_ptr<DownLoader> downloader;
    {
        std::lock_guard lock(manager.mutex_);
        if (auto found = manager.sDownLoadMap_.find(sourceUrl); found != manager.sDownLoadMap_.end())
            downloader = found->second;
    }
    if (downloader) {
        WriteHostLog(Platform::LogLevel::Warning, "the file is downloading.url = " + Http::UrlForLog(sourceUrl));
    } else {
        downloader = std::make_shared<DownLoader>(sourceUrl, destinationPath, fileName, md5, length, clear);
    }
    DownLoadFileAsync(downloader, std::move(onComplete), std::move(onProgress), clear);
    return downloader;
}

void DownLoadManager::DownLoadFileAsync(const std::shared_ptr<DownLoader>& downloader, DownLoader::Handler onComplete,
                                        DownLoader::Handler onProgress, bool) {
    if (!downloader) return;
    if (onComplete) downloader->OnComplete.push_back(std::move(onComplete));
    if (onProgress) downloader->OnProgress.push_back(std::move(onProgress));
    Add(downloader);
}

void DownLoadManager::Add(const std::shared_ptr<DownLoader>& downloader) {
    if (!downloader) return;
    DownLoadManager& manager = Instance();
    std::lock_guard lock(manager.mutex_);
    if (!manager.sDownLoadMap_.emplace(downloader->Key(), downloader).second) return;
    manager.sWaitDownLoad_.push_back(downloader);
    manager.isNeedSort_ = true;
}

void DownLoadManager::Remove(const std::string& key) {
    DownLoadManager& manager = Instance();
    std::lock_guard lock(manager.mutex_);
    manager.RemoveLocked(key);
}

void DownLoadManager::RemoveLocked(const std::string& key) {
    auto found = sDownLoadMap_.find(key);
    if (found == sDownLoadMap_.end()) return;
    std::shared_ptr<DownLoader> downloader = found->second;
    sDownLoadMap_.erase(found);
    auto running = std::find(sDownLoading_.begin(), sDownLoading_.end(), downloader);
    if (running != sDownLoading_.end()) {
        sDownLoading_.erase(running);
    } else {
        std::erase(sWaitDownLoad_, downloader);
    }
}

void DownLoadManager::AddGroup(const std::shared_ptr<DownLoadGroup>& group) {
    if (!group) return;
    DownLoadManager& manager = Instance();
    std::lock_guard lock(manager.mutex_);
    manager.sGroupMap_.emplace(group->Key(), group);
}

void DownLoadManager::RemoveGroup(const std::string& key) {
    DownLoadManager& manager = Instance();
    std::lock_guard lock(manager.mutex_);
    manager.sGroupMap_.erase(key);
}

void DownLoadManager::RefList() { Instance().Frame(); }

size_t DownLoadManager::RunningCount() {
    DownLoadManager& manager = Instance();
    std::lock_guard lock(manager.mutex_);
    return manager.sDownLoading_.size();
}

size_t DownLoadManager::WaitingCount() {
    DownLoadManager& manager = Instance();
    std::lock_guard lock(manager.mutex_);
    return manager.sWaitDownLoad_.size();
}

void DownLoadManager::Frame() {
    LoaderPass();
    GroupPass();
}

void DownLoadManager::LoaderPass() {
    std::vector<std::shared_ptr<DownLoader>> running;
    {
        std::lock_guard lock(mutex_);
        if (sDownLoading_.empty() && sWaitDownLoad_.empty()) return;
        running = sDownLoading_;
    }
    // Handlers run without the lock held: they may queue or remove downloads.
    for (auto downloader = running.rbegin(); downloader != running.rend(); ++downloader) {
        (*downloader)->Update();
        if ((*downloader)->IsDone()) Remove((*downloader)->Key());
    }

    std::vector<std::shared_ptr<DownLoader>> starting;
    {
        std::lock_guard lock(mutex_);
        if (sWaitDownLoad_.empty() || sDownLoading_.size() >= static_cast<size_t>(MaxThread)) return;
        if (isNeedSort_) {
            std::stable_sort(sWaitDownLoad_.begin(), sWaitDownLoad_.end(),
                             [](const auto& a, const auto& b) { return a->priority > b->priority; });
            isNeedSort_ = false;
        }
        const size_t slots = static_cast<size_t>(MaxThread) - sDownLoading_.size();
        for (size_t taken = 0; taken < slots && !sWaitDownLoad_.empty(); ++taken) {
            std::shared_ptr<DownLoader> next = sWaitDownLoad_.front();
            sWaitDownLoad_.erase(sWaitDownLoad_.begin());
            if (next->IsDone()) {
                if (auto found = sDownLoadMap_.find(next->Key()); found != sDownLoadMap_.end() && found->second == next)
                    sDownLoadMap_.erase(found);
                continue;
            }
            sDownLoading_.push_back(next);
            starting.push_back(next);
        }
    }
    for (const auto& downloader : starting) downloader->StartAsync();
}

void DownLoadManager::GroupPass() {
    std::vector<std::shared_ptr<DownLoadGroup>> groups;
    {
        std::lock_guard lock(mutex_);
        for (const auto& [key, group] : sGroupMap_) groups.push_back(group);
    }
    for (const auto& group : groups) {
        group->Update();
        if (group->IsDone()) {
            std::lock_guard lock(mutex_);
            if (auto found = sGroupMap_.find(group->Key()); found != sGroupMap_.end() && found->second == group)
                sGroupMap_.erase(found);
        }
    }
}

} // namespace Plovy::Download

#include "sdk/core/download/DownLoadGroup.h"

#include <algorithm>

#include <fmt/format.h>

#include "sdk/core/download/DownLoadManager.h"
#include "sdk/core/download/HostLog.h"
#include "sdk/core/http/UrlForLog.h"
#include "sdk/core/log/ExceptionText.h"

namespace Plovy::Download {

DownLoadGroup::~DownLoadGroup() { Dispose(); }

std::shared_ptr<DownLoader> DownLoadGroup::AddByUrl(const std::string& sourceUrl, const std::string& destinationPath,
                                                    const std::string& fileName, const std::string& md5,
                                                    int64_t length, bool clear) {
    if (state_ != DownloadState::normal) {
        WriteHostLog(Platform::LogLevel::Error, "DownLoading.");
        return nullptr;
    }
    bool duplicated = std::any_of(groupList_.begin(), groupList_.end(),
                                  [&](const auto& member) { return member->SourceURL() == sourceUrl; });
    if (duplicated) {
        WriteHostLog(Platform::LogLevel::Error, "url is duplicated,url = " + Http::UrlForLog(sourceUrl));
        return nullptr;
    }
    auto downloader = std::make_shared<DownLoader>(sourceUrl, destinationPath, fileName, md5, length, clear);
    groupList_.push_back(downloader);
    return downloader;
}

void DownLoadGroup::Add(std::shared_ptr<DownLoader> downloader) {
    if (downloader) groupList_.push_back(std::move(downloader));
}

void DownLoadGroup::StartAsync() {
    if (state_ != DownloadState::normal) return;
    state_ = DownloadState::downloading;
    contentLength_ = 0;
    for (const auto& member : groupList_) {
        if (!member->IsCompleteDownLoad()) DownLoadManager::DownLoadFileAsync(member, nullptr, nullptr, false);
        contentLength_ += member->ContentLength();
    }
    error_.clear();
    isDone_ = false;
    DownLoadManager::AddGroup(shared_from_this());
}

void DownLoadGroup::ReTryAsync() {
    if (state_ != DownloadState::finished) return;
    if (std::all_of(groupList_.begin(), groupList_.end(), [](const auto& m) { return m->IsCompleteDownLoad(); }))
        return;
    state_ = DownloadState::normal;
    isDone_ = false;
    for (auto member = groupList_.rbegin(); member != groupList_.rend(); ++member) (*member)->RestState();
    if (!groupList_.empty()) StartAsync();
}

void DownLoadGroup::Stop() {
    if (std::all_of(groupList_.begin(), groupList_.end(), [](const auto& m) { return m->IsCompleteDownLoad(); }))
        return;
    for (const auto& member : groupList_) member->Stop();
    isDone_ = true;
    error_ = "Download Stop.";
    state_ = DownloadState::finished;
    DownLoadManager::RefList();
}

void DownLoadGroup::Update() {
    if (isDone_) return;
    if (state_ == DownloadState::finished) {
        Finish();
        return;
    }
    if (state_ != DownloadState::downloading) return;
    if (groupList_.empty()) {
        state_ = DownloadState::finished;
    } else {
        int64_t loaded = 0;
        int64_t total = 0;
        float progress = 0.0f;
        bool allEnded = true;
        for (const auto& member : groupList_) {
            loaded += member->DownLoadedLength();
            total += member->ContentLength();
            progress += member->Progress();
            if (!member->IsCompleteDownLoad() && !member->IsDone()) allEnded = false;
        }
        downLoadedLength_ = loaded;
        contentLength_ = total;
        progress_ = progress / static_cast<float>(groupList_.size());
        if (allEnded) state_ = DownloadState::finished;
    }
    CallHandlers(OnProgress, "OnProgress");
}

void DownLoadGroup::Finish() {
    isDone_ = true;
    std::string lines;
    bool allComplete = true;
    for (const auto& member : groupList_) {
        if (member->IsCompleteDownLoad()) continue;
        allComplete = false;
        lines += fmt::format("Group- URL={0},Error={1}\n", member->SourceURL(), member->Error());
    }
    isCompleteDownLoad_ = allComplete;
    error_ = lines;
    CallHandlers(onComplete, "onComplete");
}

void DownLoadGroup::Dispose() {
    if (disposed_) return;
    disposed_ = true;
    for (const auto& member : groupList_) member->Dispose();
    groupList_.clear();
    isDone_ = true;
    onComplete.clear();
    OnProgress.clear();
}

std::map<std::string, std::string> DownLoadGroup::GetNotCompletFileNameTable() const {
    std::map<std::string, std::string> table;
    for (auto member = groupList_.rbegin(); member != groupList_.rend(); ++member) {
        if (!(*member)->IsCompleteDownLoad()) table.emplace((*member)->FileName(), (*member)->SourceURL());
    }
    return table;
}

void DownLoadGroup::CallHandlers(const HandlerList& handlers, const char* name) {
    const HandlerList snapshot = handlers;
    for (const Handler& handler : snapshot) {
        if (!handler) continue;
        try {
            handler(*this);
        } catch (...) {
            WriteHostLog(Platform::LogLevel::Error,
                         fmt::format("DownLoadGroup->CallDelgate error.delgate = {0} key = {1},erro = {2}", name, key_,
                                     DescribeCurrentException()));
        }
    }
}

} // namespace Plovy::Download

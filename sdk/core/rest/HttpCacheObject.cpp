#include "sdk/core/rest/HttpCacheObject.h"

#include <filesystem>
#include <fstream>
#include <vector>

#include "sdk/core/http/UrlForLog.h"
#include "sdk/core/log/PlovyLog.h"

namespace Plovy::Http {

HttpCacheObject::HttpCacheObject(std::string url, bool cached, std::string filePath, SaveRunner runner)
    : filePath_(std::move(filePath)), runner_(std::move(runner)), cached_(cached) {
    dataList_[0] = std::move(url);
}

std::string HttpCacheObject::Field(int index) const {
    std::lock_guard lock(mutex_);
    return dataList_[static_cast<size_t>(index)];
}

void HttpCacheObject::SetField(int index, std::string value) {
    std::lock_guard lock(mutex_);
    dataList_[static_cast<size_t>(index)] = std::move(value);
}

bool HttpCacheObject::cached() const {
    std::lock_guard lock(mutex_);
    return cached_;
}

void HttpCacheObject::LoadCache() {
    std::lock_guard lock(mutex_);
    cached_ = false;
    std::ifstream in(filePath_, std::ios::binary);
    if (!in) return;
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();  // files written with "\r\n" read the same
        lines.push_back(std::move(line));
    }
    if (lines.size() != fieldMax) {
        PlovyLog::LogError("CacheLoad", "load cache failed.len = " + std::to_string(lines.size()) +
                                            ", url = " + UrlForLog(dataList_[0]));
        return;
    }
    for (size_t i = 0; i < fieldMax; ++i) dataList_[i] = std::move(lines[i]);
    cached_ = true;
}

void HttpCacheObject::SaveCache() {
    std::array<std::string, fieldMax> lines;
    {
        std::lock_guard lock(mutex_);
        if (dataList_[0].empty() || dataList_[1].empty() || dataList_[3].empty()) return;
        if (waitSave_) {
            dataUpdated_ = true;
            return;
        }
        waitSave_ = true;
        lines = dataList_;
    }
    auto self = shared_from_this();
    runner_([self, lines = std::move(lines), path = filePath_]() mutable { self->Write(std::move(lines), path); });
}

void HttpCacheObject::Write(std::array<std::string, fieldMax> lines, std::string path) {
    bool written = false;
    try {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        const std::string temp = path + ".part";
        {
            std::ofstream out(temp, std::ios::binary | std::ios::trunc);
            for (const std::string& line : lines) out << line << '\n';
            out.close();
            if (!out) throw std::runtime_error("cannot write " + temp);
        }
        std::filesystem::rename(temp, path);
        written = true;
    } catch (...) {
        PlovyLog::LogError("CacheSave", DescribeCurrentException());
    }
    bool again = false;
    {
        std::lock_guard lock(mutex_);
        if (written) cached_ = true;
        waitSave_ = false;
        again = dataUpdated_;
        dataUpdated_ = false;
    }
    if (again) SaveCache();
}

} // namespace Plovy::Http

#include "sdk/guild/cache/CacheObject.h"

#include <algorithm>

namespace Plovy::Guild {

void CacheAllObject::SetIsMask(bool mask) {
    for (const auto& entry : cacheObjectList_) entry->SetIsMask(mask);
}

void CacheAllObject::AddCacheObject(const std::shared_ptr<ICacheObject>& entry, bool flowRest) {
    if (!entry || std::find(cacheObjectList_.begin(), cacheObjectList_.end(), entry) != cacheObjectList_.end()) return;
    cacheObjectList_.push_back(entry);
    if (flowRest) flowRestList_.push_back(entry);
}

void CacheAllObject::StartCache(CacheDoneDelgate done) {
    if (state_ == ObjectState::cacheing) {
        onDone_.Add(std::move(done));
        return;
    }
    state_ = ObjectState::cacheing;
    onDone_.Only(std::move(done));
    GuildDLog::LogFormat("CacheAll Cache:type = {0}", "CacheAllObject");
    cachedCount_ = 0;
    const uint64_t load = ++loadNumber_;
    const size_t count = cacheObjectList_.size();
    for (size_t i = 0; i < count && state_ == ObjectState::cacheing && load == loadNumber_; ++i) {
        const std::shared_ptr<ICacheObject> entry = cacheObjectList_[i];
        if (entry->IsCached()) {
            Count();
        } else {
            entry->StartCache([this, load](int32_t, const std::optional<std::string>&, const std::any&) {
                if (load == loadNumber_) Count();
            });
        }
    }
}

void CacheAllObject::Count() {
    if (state_ != ObjectState::cacheing) return;
    if (++cachedCount_ < cacheObjectList_.size()) return;
    std::string failed;
    int32_t code = 0;
    for (const auto& entry : cacheObjectList_) {
        if (entry->IsCached()) continue;
        failed += "(" + std::to_string(entry->CacheCode()) + ")";
        if (code == 0) code = entry->CacheCode() != 0 ? entry->CacheCode() : -1;
    }
    // A failed member fails the whole load with its code: the values are not all there.
    End(code, failed);
}

void CacheAllObject::End(int32_t code, const std::optional<std::string>& error) {
    cacheCode_ = code;
    state_ = code == 0 ? ObjectState::cached : ObjectState::none;
    onDone_.Call(code, error, std::any());
    if (code == 0) OnCompleteCached.Raise();
}

void CacheAllObject::RestState() {
    if (state_ == ObjectState::cacheing) return;
    state_ = ObjectState::none;
    for (const auto& entry : flowRestList_) entry->RestState();
}

void CacheAllObject::Clear() {
    GuildDLog::LogFormat("CacheAll Clear:type = {0}", "CacheAllObject");
    state_ = ObjectState::none;
    for (const auto& entry : cacheObjectList_) entry->Clear();
    onDone_.Call(-100, std::string("Clear!"), std::any());
}

} // namespace Plovy::Guild

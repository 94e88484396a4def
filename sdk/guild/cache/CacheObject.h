#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/core/log/ExceptionText.h"
#include "sdk/core/rest/HttpObject.h"
#include "sdk/guild/core/GuildDLog.h"
#include "sdk/guild/core/GuildMulticast.h"

namespace Plovy::Guild {

enum class ObjectState : int32_t { none = 0, cacheing = 1, cached = 2 };

// A waiter of a load: code (0 success), the error text, the data.
using CacheDoneDelgate = std::function<void(int32_t code, const std::optional<std::string>& error, const std::any& data)>;

// A cache entry: loads itself with one request, tells every waiter of the running load when it ends, can be
// marked stale or cleared.
class ICacheObject {
public:
    virtual ~ICacheObject() = default;
    virtual ObjectState state() const = 0;
    virtual bool IsCached() const = 0;
    virtual bool IsDone() const = 0;
    virtual int32_t CacheCode() const = 0;
    virtual bool IsMask() const = 0;
    virtual void SetIsMask(bool mask) = 0;
    GuildMulticast<> OnCompleteCached;
    virtual void StartCache(CacheDoneDelgate done) = 0;
    virtual void RestState() = 0;
    virtual void Clear() = 0;
};

// The waiters of one load.
class CacheWaiters {
public:
    void Only(CacheDoneDelgate done) {
        waiters_.clear();
        Add(std::move(done));
    }
    void Add(CacheDoneDelgate done) {
        if (done) waiters_.push_back(std::move(done));
    }
    // Takes the waiters, then calls each; a waiter that throws is logged and the others still run.
    void Call(int32_t code, const std::optional<std::string>& error, const std::any& data) {
        std::vector<CacheDoneDelgate> taken;
        taken.swap(waiters_);
        for (const CacheDoneDelgate& waiter : taken) {
            try {
                waiter(code, error, data);
            } catch (...) {
                GuildDLog::LogError(DescribeCurrentException());
            }
        }
    }

private:
    std::vector<CacheDoneDelgate> waiters_;
};

// One cached value of type T; the entry class starts the request in Cache and calls End when it reports.
template <typename T>
class CacheObject : public ICacheObject {
public:
    ObjectState state() const override { return state_; }
    bool IsCached() const override { return state_ == ObjectState::cached; }
    bool IsDone() const override { return isDone_; }
    int32_t CacheCode() const override { return cacheCode_; }
    bool IsMask() const override { return httpObject && httpObject->isMask(); }
    void SetIsMask(bool mask) override {
        if (httpObject) httpObject->SetIsMask(mask);
    }

    void StartCache(CacheDoneDelgate done) override {
        if (state_ == ObjectState::cacheing) {
            onDone_.Add(std::move(done));  // a load is never started twice
            return;
        }
        isDone_ = false;
        state_ = ObjectState::cacheing;
        onDone_.Only(std::move(done));
        GuildDLog::LogFormat("Cache StartCache:type = {0}", ClassName());
        Cache();
    }
    void RestState() override {
        if (state_ != ObjectState::cacheing) state_ = ObjectState::none;
    }
    void Clear() override {
        GuildDLog::LogFormat("Cache Clear:type = {0}", ClassName());
        state_ = ObjectState::none;
        if (httpObject) httpObject->Dispose();
        typeObject = NewValue();
        onDone_.Call(-1000, std::string("Clear!"), std::any());
    }
    void End(int32_t code, const std::optional<std::string>& error, const std::any& data) {
        cacheCode_ = code;
        state_ = code == 0 ? ObjectState::cached : ObjectState::none;
        isDone_ = true;
        httpObject.reset();
        onDone_.Call(code, error, data);
        if (code == 0) OnCompleteCached.Raise();
    }

    std::shared_ptr<T> typeObject = NewValue();
    std::shared_ptr<Http::HttpObject> httpObject;

protected:
    virtual void Cache() {}
    virtual std::shared_ptr<T> NewValue() const { return std::make_shared<T>(); }
    virtual std::string ClassName() const = 0;

private:
    ObjectState state_ = ObjectState::none;
    bool isDone_ = false;
    int32_t cacheCode_ = 0;
    CacheWaiters onDone_;
};

// The composite: loads every member that is not loaded and ends when all have finished: with code 0 when
// all are loaded, otherwise with the first failed member's code; the text names every failed member's code.
class CacheAllObject final : public ICacheObject {
public:
    ObjectState state() const override { return state_; }
    bool IsCached() const override { return false; }
    bool IsDone() const override { return false; }
    int32_t CacheCode() const override { return cacheCode_; }
    bool IsMask() const override { return false; }
    void SetIsMask(bool mask) override;

    void AddCacheObject(const std::shared_ptr<ICacheObject>& entry, bool flowRest);
    void StartCache(CacheDoneDelgate done) override;
    void RestState() override;
    void Clear() override;

private:
    void Count();
    void End(int32_t code, const std::optional<std::string>& error);

    ObjectState state_ = ObjectState::none;
    int32_t cacheCode_ = 0;
    CacheWaiters onDone_;
    std::vector<std::shared_ptr<ICacheObject>> cacheObjectList_;
    std::vector<std::shared_ptr<ICacheObject>> flowRestList_;
    size_t cachedCount_ = 0;
    // Counts of an earlier load that reach a later one are ignored.
    uint64_t loadNumber_ = 0;
};

} // namespace Plovy::Guild

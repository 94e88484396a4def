#pragma once

#include <algorithm>
#include <cstddef>
#include <typeindex>
#include <vector>

#include "platform/engine/CacheLine.h"
#include "platform/engine/Prefetch.h"

namespace Framework {

class ReferencePool;
class ReferenceCollection;

// An object that lives in the reference pool. `Clear` runs when it goes back.
class IReference {
public:
    virtual ~IReference() = default;
    // Records are read field by field through the frame: each starts a cache line, hot fields first.
    static void* operator new(std::size_t size) { return Engine::NewLineAligned(size); }
    static void operator delete(void* block, std::size_t size) noexcept { Engine::DeleteLineAligned(block, size); }
    virtual void Clear() = 0;

private:
    friend class ReferencePool;
    friend class ReferenceCollection;
    ReferenceCollection* collection_ = nullptr;
    bool inPool_ = false;
};

// Free list of one reference type, with the counts the debugger shows.
class ReferenceCollection {
public:
    explicit ReferenceCollection(std::type_index type) : type_(type) {}
    ~ReferenceCollection();
    ReferenceCollection(const ReferenceCollection&) = delete;
    ReferenceCollection& operator=(const ReferenceCollection&) = delete;

    std::type_index type() const { return type_; }
    size_t unusedCount() const { return free_.size(); }
    size_t usingCount() const { return using_; }
    size_t acquireCount() const { return acquired_; }
    size_t releaseCount() const { return released_; }
    size_t addCount() const { return added_; }

    IReference* TakeFree();
    // The object the next TakeFree returns, or null.
    const IReference* NextFree() const { return free_.empty() ? nullptr : free_.back(); }
    void Track(IReference* reference);
    void Release(IReference* reference);
    void RemoveAll();

private:
    std::type_index type_;
    std::vector<IReference*> free_;
    size_t using_ = 0;
    size_t acquired_ = 0;
    size_t released_ = 0;
    size_t added_ = 0;
};

// Type-keyed pools of IReference objects. Main thread only.
class ReferencePool {
public:
    // A released object of type T if the pool has one, else a new one.
    template <typename T>
    static T* Acquire() {
        ReferenceCollection& c = Collection<T>();
        if (IReference* free = c.TakeFree()) {
            // Released objects are cold and mostly taken again soon, the last released first: start fetching the
            // next one (its first kilobyte at most).
            if (const IReference* next = c.NextFree()) Engine::PrefetchBytes(next, std::min<size_t>(sizeof(T), 1024));
            return static_cast<T*>(free);
        }
        T* created = new T();
        c.Track(created);
        return created;
    }
    // Calls Clear and keeps the object for the next Acquire. Releasing twice raises GameFrameworkException.
    static void Release(IReference* reference);

    template <typename T>
    static const ReferenceCollection& Info() {
        return Collection<T>();
    }
    // Frees every pooled object of every type (objects in use are left alone).
    static void ClearAll();

private:
    template <typename T>
    static ReferenceCollection& Collection() {
        static ReferenceCollection& c = Register(typeid(T));
        return c;
    }
    static ReferenceCollection& Register(std::type_index type);
};

} // namespace Framework

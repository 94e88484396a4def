/*
 * Recycles objects through one free list per type. Acquire takes the most recently released
 * object, or creates one and has Track tie it to its collection. Release follows that tie back, so
 * it needs no type from the caller.
 */
#include "platform/framework/core/ReferencePool.h"

#include <map>
#include <memory>

#include "platform/framework/core/GameFrameworkException.h"

namespace Framework {

namespace {

// Collections are held by pointer and stay in the map, because Collection keeps a reference to
// each for later calls.
std::map<std::type_index, std::unique_ptr<ReferenceCollection>>& Collections() {
    static std::map<std::type_index, std::unique_ptr<ReferenceCollection>> collections;
    return collections;
}

} // namespace

ReferenceCollection::~ReferenceCollection() { RemoveAll(); }

IReference* ReferenceCollection::TakeFree() {
    // Counted even when the list is empty, since Acquire then creates the object itself.
    ++acquired_;
    ++using_;
    if (free_.empty()) return nullptr;
    IReference* r = free_.back();
    free_.pop_back();
    r->inPool_ = false;
    return r;
}

void ReferenceCollection::Track(IReference* reference) {
    reference->collection_ = this;
    ++added_;
}

void ReferenceCollection::Release(IReference* reference) {
    // Clear runs first: if it throws, the object is neither flagged nor listed as free.
    reference->Clear();
    reference->inPool_ = true;
    free_.push_back(reference);
    ++released_;
    --using_;
}

void ReferenceCollection::RemoveAll() {
    for (IReference* r : free_) delete r;
    free_.clear();
}

void ReferencePool::Release(IReference* reference) {
    if (!reference) throw GameFrameworkException("Reference is invalid.");
    if (reference->inPool_) throw GameFrameworkException("The reference has been released.");
    if (!reference->collection_) throw GameFrameworkException("The reference was not acquired from the pool.");
    reference->collection_->Release(reference);
}

void ReferencePool::ClearAll() {
    for (auto& [type, collection] : Collections()) collection->RemoveAll();
}

ReferenceCollection& ReferencePool::Register(std::type_index type) {
    auto& slot = Collections()[type];
    if (!slot) slot = std::make_unique<ReferenceCollection>(type);
    return *slot;
}

} // namespace Framework

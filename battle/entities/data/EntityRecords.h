#pragma once

#include <memory>
#include <span>
#include <typeindex>
#include <utility>
#include <vector>

#include "battle/entities/data/Data.h"

namespace Kestrune {

// The records attached to an entity by type, in order of attachment. An entity holds one record nearly always:
// it stays inside the list, so that shows and releases read no separate heap line. Two or more live together on
// the heap, whose storage stays for later shows.
class EntityRecords {
public:
    using Entry = std::pair<std::type_index, Data*>;

    std::span<Entry> All() {
        return Spilled() ? std::span<Entry>(*spilled_) : std::span<Entry>(&single_, SingleCount());
    }
    std::span<const Entry> All() const {
        return Spilled() ? std::span<const Entry>(*spilled_) : std::span<const Entry>(&single_, SingleCount());
    }
    bool Empty() const { return !single_.second && !Spilled(); }

    void Append(Entry entry) {
        if (Spilled()) {
            spilled_->push_back(entry);
        } else if (!single_.second) {
            single_ = entry;
        } else {
            if (!spilled_) spilled_ = std::make_unique<std::vector<Entry>>();
            spilled_->assign({single_, entry});
            single_.second = nullptr;
        }
    }
    // `at` is one of All().
    void Erase(const Entry* at) {
        if (at == &single_) {
            single_.second = nullptr;
        } else {
            spilled_->erase(spilled_->begin() + (at - spilled_->data()));
        }
    }
    // Gives every record back to the pool, in order. They leave the list first: records attached meanwhile stay.
    void ReleaseAll() {
        if (!Spilled()) {
            if (Data* data = std::exchange(single_.second, nullptr)) Framework::ReferencePool::Release(data);
            return;
        }
        std::vector<Entry> all;
        all.swap(*spilled_);
        for (auto& [type, data] : all) Framework::ReferencePool::Release(data);
        // The heap storage stays for the next show unless records attached meanwhile use the list.
        all.clear();
        if (Empty()) spilled_->swap(all);
    }

private:
    bool Spilled() const { return spilled_ && !spilled_->empty(); }
    size_t SingleCount() const { return single_.second ? 1 : 0; }

    Entry single_{typeid(void), nullptr}; // empty while the record is null, and while the records are spilled
    std::unique_ptr<std::vector<Entry>> spilled_;
};

} // namespace Kestrune

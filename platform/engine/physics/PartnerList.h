#pragma once

#include <cstdint>
#include <cstring>
#include <utility>

namespace Engine {

// A list of slots kept in the order they were added. Most lists hold a few, which sit in the record itself,
// so that reading or changing one reaches a single cache line; longer ones move to the heap and keep their room.
class alignas(32) PartnerList {
public:
    PartnerList() = default;
    PartnerList(PartnerList&& other) noexcept { Take(other); }
    PartnerList& operator=(PartnerList&& other) noexcept {
        if (this != &other) {
            Free();
            Take(other);
        }
        return *this;
    }
    PartnerList(const PartnerList&) = delete;
    PartnerList& operator=(const PartnerList&) = delete;
    ~PartnerList() { Free(); }

    const uint32_t* data() const { return OnHeap() ? far_ : near_; }
    const uint32_t* begin() const { return data(); }
    const uint32_t* end() const { return data() + size_; }
    uint32_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    // Empties the list; the room stays.
    void clear() { size_ = 0; }

    void push_back(uint32_t slot) {
        if (size_ == room_) Grow();
        (OnHeap() ? far_ : near_)[size_++] = slot;
    }
    // Drops every entry equal to `slot`; the others keep their order.
    void erase(uint32_t slot) {
        uint32_t* d = OnHeap() ? far_ : near_;
        uint32_t kept = 0;
        for (uint32_t i = 0; i < size_; ++i)
            if (d[i] != slot) d[kept++] = d[i];
        size_ = kept;
    }

private:
    static constexpr uint32_t kNear = 6;
    bool OnHeap() const { return room_ > kNear; }
    void Grow() {
        const uint32_t room = 2 * room_;
        uint32_t* grown = new uint32_t[room];
        std::memcpy(grown, data(), size_ * sizeof(uint32_t));
        Free();
        far_ = grown;
        room_ = room;
    }
    void Free() {
        if (OnHeap()) delete[] far_;
        room_ = kNear;
    }
    // Takes the other's entries and room; the other is left empty.
    void Take(PartnerList& other) {
        size_ = other.size_, room_ = other.room_;
        if (other.OnHeap())
            far_ = other.far_;
        else
            std::memcpy(near_, other.near_, size_ * sizeof(uint32_t));
        other.size_ = 0, other.room_ = kNear;
    }

    uint32_t size_ = 0, room_ = kNear;
    union {
        uint32_t near_[kNear];
        uint32_t* far_;
    };
};

static_assert(sizeof(PartnerList) == 32);

} // namespace Engine

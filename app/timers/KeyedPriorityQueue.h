/*
 * Keeps nodes in an array-backed binary heap, so the head is read directly while lookups by key
 * scan the slots. Enqueue sifts a new node up; Dequeue and Remove fill the gap with the last node
 * and sift that one into place. A changed head is then reported to the handlers, except for the
 * cases noted at Dequeue and Clear. Handler lists are immutable snapshots swapped atomically, so
 * they may change during a notification, whereas callers must serialise access to the heap itself.
 */
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Kestrune {

// Arguments of KeyedPriorityQueue::FirstElementChanged; a default value stands for none.
template <typename V>
struct KeyedPriorityQueueHeadChangedEventArgs {
    V OldFirstElement{};
    V NewFirstElement{};
};

// A binary heap of (key, value, priority) nodes stored from slot 1, with lookups by key. The head holds a
// highest-ranking priority (by default a smallest one). Takes no lock. A default V stands for none.
template <typename K, typename V, typename P>
class KeyedPriorityQueue {
public:
    using HeadChangedArgs = KeyedPriorityQueueHeadChangedEventArgs<V>;
    using HeadChangedHandler = std::function<void(const KeyedPriorityQueue& sender, const HeadChangedArgs& e)>;
    using HandlerId = uint64_t;

    KeyedPriorityQueue() : heap(1) {}
    virtual ~KeyedPriorityQueue() = default;
    KeyedPriorityQueue(const KeyedPriorityQueue&) = delete;
    KeyedPriorityQueue& operator=(const KeyedPriorityQueue&) = delete;

    void Enqueue(K key, V value, P priority);
    V Dequeue();
    // Takes out the first node with that key, in slot order.
    V Remove(const K& key);
    // Returns a copy of the first match in slot order, or a default V when the key is missing.
    V Get(const K& key) const;
    V Peek() const { return size > 0 ? heap[1].Value : V{}; }
    int32_t Count() const { return size; }
    // A value whose priority ranks at least as high as `priority` and that `match` accepts (pre-order search,
    // skipping subtrees that rank lower).
    template <typename Match>
    V FindByPriority(const P& priority, Match&& match) const;
    // Copies in slot order, not sorted.
    std::vector<V> Values() const;
    std::vector<K> Keys() const;
    void Clear();

    // FirstElementChanged: raised when the value at the head changes. Handlers may be added and removed at
    // any time, also from inside a handler.
    HandlerId AddFirstElementChanged(HeadChangedHandler handler);
    void RemoveFirstElementChanged(HandlerId id);

protected:
    // True when p1 ranks higher than or equal to p2.
    virtual bool IsHigher(const P& p1, const P& p2) const { return !(p2 < p1); }

private:
    struct Node {
        K Key{};
        V Value{};
        P Priority{};
    };
    using Handlers = std::vector<std::pair<HandlerId, HeadChangedHandler>>;

    void SiftUp(int32_t p, Node node);
    void SiftDown(int32_t i);
    bool Search(int32_t i, const P& priority, const auto& match, V& found) const;
    void RaiseHeadChanged(const V& oldHead, const V& newHead);
    // Only types comparable with nullptr, such as smart pointers, can be none; for others, such as
    // integers, this is false even for a default value.
    static bool IsNone(const V& value) {
        if constexpr (requires { value == nullptr; })
            return value == nullptr;
        else
            return false;
    }

    // The children of slot i are 2i and 2i + 1, which is why counting starts at 1. Slots above
    // `size` hold default nodes and are reused, so the vector may be longer than size + 1.
    std::vector<Node> heap; // slot 0 is a placeholder
    // Live nodes fill slots 1 to size without gaps.
    int32_t size = 0;
    std::atomic<std::shared_ptr<const Handlers>> handlers{std::make_shared<const Handlers>()};
    std::atomic<HandlerId> nextHandlerId{1};
};

// A newcomer also passes nodes of equal priority on its way up, so equal priorities do not leave
// in insertion order, and a tie with the head replaces the head.
template <typename K, typename V, typename P>
void KeyedPriorityQueue<K, V, P>::Enqueue(K key, V value, P priority) {
    V oldHead = Peek();
    ++size;
    // Grows only when slot `size` does not exist yet: a new heap has length 1, so the first node
    // adds slot 1. After a Dequeue the emptied slot is still there and is used again.
    if (heap.size() == static_cast<size_t>(size)) heap.emplace_back();
    SiftUp(size, Node{std::move(key), std::move(value), std::move(priority)});
    if (!(heap[1].Value == oldHead)) RaiseHeadChanged(oldHead, heap[1].Value);
}

// Handlers get a default old value here, not the value taken out, and are not called when the
// queue becomes empty.
template <typename K, typename V, typename P>
V KeyedPriorityQueue<K, V, P>::Dequeue() {
    if (size < 1) return V{};
    V result = std::move(heap[1].Value);
    if (size > 1) heap[1] = std::move(heap[static_cast<size_t>(size)]);
    // Overwriting the vacated slot lets go of whatever its key and value still hold.
    heap[static_cast<size_t>(size)] = Node{};
    --size;
    SiftDown(1);
    V newHead = Peek();
    if (!IsNone(newHead)) RaiseHeadChanged(V{}, newHead);
    return result;
}

// Unlike Dequeue, this reports the real old head, and a default new value when the last node goes.
template <typename K, typename V, typename P>
V KeyedPriorityQueue<K, V, P>::Remove(const K& key) {
    if (size < 1) return V{};
    V oldHead = Peek();
    for (int32_t i = 1; i <= size; ++i) {
        if (!(heap[static_cast<size_t>(i)].Key == key)) continue;
        V result = std::move(heap[static_cast<size_t>(i)].Value);
        if (i != size) std::swap(heap[static_cast<size_t>(i)], heap[static_cast<size_t>(size)]);
        heap[static_cast<size_t>(size)] = Node{};
        --size;
        if (i <= size) {
            Node& moved = heap[static_cast<size_t>(i)];
            // The last node may come from another branch and outrank its new parent. With
            // priorities 1, 10, 2, 11, 12, 3 in slots 1 to 6, removing slot 4 puts 3 below 10, so
            // it has to move up to slot 2.
            if (i > 1 && IsHigher(moved.Priority, heap[static_cast<size_t>(i / 2)].Priority))
                SiftUp(i, std::move(moved));
            else
                SiftDown(i);
        }
        V newHead = Peek();
        if (!(newHead == oldHead)) RaiseHeadChanged(oldHead, newHead);
        return result;
    }
    return V{};
}

template <typename K, typename V, typename P>
V KeyedPriorityQueue<K, V, P>::Get(const K& key) const {
    for (int32_t i = 1; i <= size; ++i)
        if (heap[static_cast<size_t>(i)].Key == key) return heap[static_cast<size_t>(i)].Value;
    return V{};
}

template <typename K, typename V, typename P>
template <typename Match>
V KeyedPriorityQueue<K, V, P>::FindByPriority(const P& priority, Match&& match) const {
    V found{};
    if (size > 0) Search(1, priority, match, found);
    return found;
}

template <typename K, typename V, typename P>
bool KeyedPriorityQueue<K, V, P>::Search(int32_t i, const P& priority, const auto& match, V& found) const {
    const Node& node = heap[static_cast<size_t>(i)];
    // No descendant ranks higher than its parent, so the whole subtree can be skipped once its
    // root ranks too low.
    if (!IsHigher(node.Priority, priority)) return false;
    // `match` is called before the none test, so it must accept a none value.
    if (match(node.Value) && !IsNone(node.Value)) {
        found = node.Value;
        return true;
    }
    return (2 * i <= size && Search(2 * i, priority, match, found)) ||
           (2 * i + 1 <= size && Search(2 * i + 1, priority, match, found));
}

template <typename K, typename V, typename P>
std::vector<V> KeyedPriorityQueue<K, V, P>::Values() const {
    std::vector<V> out;
    out.reserve(static_cast<size_t>(size));
    for (int32_t i = 1; i <= size; ++i) out.push_back(heap[static_cast<size_t>(i)].Value);
    return out;
}

template <typename K, typename V, typename P>
std::vector<K> KeyedPriorityQueue<K, V, P>::Keys() const {
    std::vector<K> out;
    out.reserve(static_cast<size_t>(size));
    for (int32_t i = 1; i <= size; ++i) out.push_back(heap[static_cast<size_t>(i)].Key);
    return out;
}

// Drops all nodes and the spare slots without telling the handlers; the handlers stay registered.
template <typename K, typename V, typename P>
void KeyedPriorityQueue<K, V, P>::Clear() {
    heap.assign(1, Node{});
    size = 0;
}

template <typename K, typename V, typename P>
auto KeyedPriorityQueue<K, V, P>::AddFirstElementChanged(HeadChangedHandler handler) -> HandlerId {
    HandlerId id = nextHandlerId.fetch_add(1);
    auto current = handlers.load();
    std::shared_ptr<const Handlers> next;
    do {
        auto copy = std::make_shared<Handlers>(*current);
        // The handler is copied, not moved, because a failed exchange reloads `current` and runs
        // the body again.
        copy->emplace_back(id, handler);
        next = std::move(copy);
    } while (!handlers.compare_exchange_weak(current, next));
    return id;
}

// A notification already under way walks its older snapshot, so a removed handler may still be
// called by it. An unknown id changes nothing.
template <typename K, typename V, typename P>
void KeyedPriorityQueue<K, V, P>::RemoveFirstElementChanged(HandlerId id) {
    auto current = handlers.load();
    std::shared_ptr<const Handlers> next;
    do {
        auto copy = std::make_shared<Handlers>(*current);
        std::erase_if(*copy, [id](const auto& entry) { return entry.first == id; });
        next = std::move(copy);
    } while (!handlers.compare_exchange_weak(current, next));
}

// Moves parents down into the gap and writes the node once at the end. `node` is taken by value,
// since slot p, where it may come from, is overwritten on the way.
template <typename K, typename V, typename P>
void KeyedPriorityQueue<K, V, P>::SiftUp(int32_t p, Node node) {
    while (p > 1) {
        int32_t q = p / 2;
        if (!IsHigher(node.Priority, heap[static_cast<size_t>(q)].Priority)) break;
        heap[static_cast<size_t>(p)] = std::move(heap[static_cast<size_t>(q)]);
        p = q;
    }
    heap[static_cast<size_t>(p)] = std::move(node);
}

// Comparing the right child with the better of node and left child lifts the highest of the three,
// which keeps both subtrees in order. With size 0 neither child exists and it returns at once.
template <typename K, typename V, typename P>
void KeyedPriorityQueue<K, V, P>::SiftDown(int32_t i) {
    while (true) {
        int32_t best = i;
        int32_t left = 2 * i;
        int32_t right = left + 1;
        if (left <= size && IsHigher(heap[static_cast<size_t>(left)].Priority, heap[static_cast<size_t>(i)].Priority))
            best = left;
        if (right <= size &&
            IsHigher(heap[static_cast<size_t>(right)].Priority, heap[static_cast<size_t>(best)].Priority))
            best = right;
        if (best == i) return;
        std::swap(heap[static_cast<size_t>(i)], heap[static_cast<size_t>(best)]);
        i = best;
    }
}

template <typename K, typename V, typename P>
void KeyedPriorityQueue<K, V, P>::RaiseHeadChanged(const V& oldHead, const V& newHead) {
    if (oldHead == newHead) return;
    // Holding this snapshot keeps the list alive while handlers add or remove others.
    auto current = handlers.load();
    if (current->empty()) return;
    // Copies both values first, as the arguments may refer into the heap and a handler may change
    // it.
    const HeadChangedArgs args{oldHead, newHead};
    for (const auto& [id, handler] : *current) handler(*this, args);
}

} // namespace Kestrune

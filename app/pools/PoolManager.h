#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <fmt/format.h>

#include "app/pools/IPool.h"
#include "platform/engine/Log.h"
#include "platform/framework/core/TypeName.h"

namespace Kestrune {

// A static free list per item type. Main thread only.
template <typename T>
class PoolManager {
public:
    using Item = std::shared_ptr<T>;

    // Takes a free item in; false when it is already free or refuses (IPool::OnBeforePoolRecycle).
    static bool Recycle(const Item& item) {
        if (!item) return false;
        if (std::find(items().begin(), items().end(), item) != items().end()) {
            Engine::Log::ErrorF("重复回收，item={0}", TextOf(*item));
            return false;
        }
        if (IPool* pooled = AsPool(*item)) {
            if (!pooled->OnBeforePoolRecycle()) return false;
            pooled->SetIsRecycled(true);
        }
        items().push_back(item);
        return true;
    }

    // Hands out the most recently recycled item that `match` accepts (any item without a test).
    static bool GetFree(Item& item, const std::function<bool(const T&)>& match = {}) {
        item = nullptr;
        auto& free = items();
        for (auto it = free.rbegin(); it != free.rend(); ++it) {
            if (match && !match(**it)) continue;
            item = *it;
            if (IPool* pooled = AsPool(*item)) pooled->OnAfterPoolGetFree();
            free.erase(std::next(it).base());
            return true;
        }
        return false;
    }

    // Drops one item from the free list without handing it out.
    static bool Remove(const Item& item) {
        auto& free = items();
        auto it = std::find(free.begin(), free.end(), item);
        if (it == free.end()) return false;
        free.erase(it);
        return true;
    }

    static void RemoveAll() { items().clear(); }
    static int32_t Count() { return static_cast<int32_t>(items().size()); }

private:
    static std::vector<Item>& items() {
        static std::vector<Item> free; // in the order they were recycled
        return free;
    }
    static IPool* AsPool(T& item) {
        if constexpr (std::is_polymorphic_v<T>)
            return dynamic_cast<IPool*>(&item);
        else
            return nullptr;
    }
    static std::string TextOf(const T& item) {
        if constexpr (fmt::is_formattable<T>::value)
            return fmt::format("{}", item);
        else
            return Framework::TypeName(typeid(item));
    }
};

} // namespace Kestrune

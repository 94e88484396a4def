#pragma once

#include <atomic>
#include <mutex>

namespace Kestrune {

// The lazily created, process-wide single instance of a plain class: `class X : public ISingleton<X>`,
// reached as ISingleton<X>::Instance(). The first creation is locked; later calls take no lock. The instance
// lives until the process ends (it is never destroyed, so no exit-time order matters).
template <typename T>
class ISingleton {
public:
    static T& Instance() {
        if (T* existing = instance.load(std::memory_order_acquire)) return *existing;
        std::lock_guard lock(syslock);
        T* existing = instance.load(std::memory_order_relaxed);
        if (!existing) {
            existing = new T();
            instance.store(existing, std::memory_order_release);
        }
        return *existing;
    }

protected:
    ISingleton() = default;
    ~ISingleton() = default;

private:
    inline static std::atomic<T*> instance{nullptr};
    inline static std::mutex syslock;
};

} // namespace Kestrune

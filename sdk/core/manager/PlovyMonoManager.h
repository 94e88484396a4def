#pragma once

namespace Plovy {

class PlovyMonoManagerBase {
public:
    virtual ~PlovyMonoManagerBase() = default;
    PlovyMonoManagerBase(const PlovyMonoManagerBase&) = delete;
    PlovyMonoManagerBase& operator=(const PlovyMonoManagerBase&) = delete;

    void InitMgr() { Init(); }

protected:
    PlovyMonoManagerBase() = default;
    // Runs once, right after the instance is stored.
    virtual void Init() {}
};

// Base of every SDK manager: one instance of T, created on first use on the main thread and kept for the
// whole run. DestroyInstance ends it (as when its hidden scene object is destroyed); the next use creates a
// new one. T declares `friend class PlovyMonoManager<T>;` and keeps its constructor private.
template <typename T>
class PlovyMonoManager : public PlovyMonoManagerBase {
public:
    static T& Instance() {
        if (sInstance == nullptr) {
            sInstance = new T();
            sInstance->InitMgr();
        }
        return *sInstance;
    }
    static bool IsHaveInstance() { return sInstance != nullptr; }
    static void DestroyInstance() {
        T* instance = sInstance;
        sInstance = nullptr;
        delete instance;
    }

protected:
    PlovyMonoManager() = default;

private:
    // Deliberately never freed at exit: a manager lives for the whole run.
    static inline T* sInstance = nullptr;
};

} // namespace Plovy

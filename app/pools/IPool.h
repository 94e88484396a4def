#pragma once

namespace Kestrune {

// An item of a PoolManager that wants to know about pooling.
class IPool {
public:
    virtual ~IPool() = default;
    virtual bool IsRecycled() const = 0;
    virtual void SetIsRecycled(bool recycled) = 0;
    // Asked before the item is taken in; false refuses it.
    virtual bool OnBeforePoolRecycle() = 0;
    // Told after the item has been handed out; the result is not used.
    virtual bool OnAfterPoolGetFree() = 0;
};

// A ready-made IPool: a plain flag and hooks that accept.
class PoolAble : public IPool {
public:
    bool IsRecycled() const override { return recycled_; }
    void SetIsRecycled(bool recycled) override { recycled_ = recycled; }
    bool OnBeforePoolRecycle() override { return true; }
    bool OnAfterPoolGetFree() override { return true; }

private:
    bool recycled_ = false;
};

} // namespace Kestrune

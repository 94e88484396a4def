#pragma once

namespace Framework {

// A framework service updated once per frame; higher priority runs first.
class FrameworkModule {
public:
    virtual ~FrameworkModule() = default;
    virtual int Priority() const { return 0; }
    virtual void Update(float /*elapseSeconds*/, float /*realElapseSeconds*/) {}
    virtual void Shutdown() {}
};

} // namespace Framework

#pragma once

#include <string>

namespace Engine {

// What the runtime needs of a platform backend: events in, a frame out.
class Backend {
public:
    virtual ~Backend() = default;
    virtual bool headless() const = 0;
    virtual int screenWidth() const = 0;
    virtual int screenHeight() const = 0;
    // Feeds window and pointer events into Input; false once the player closed the window.
    virtual bool PumpEvents() = 0;
    // Draws the frame and shows it.
    virtual void Present() = 0;
    virtual std::string name() const = 0;
};

} // namespace Engine

#pragma once

namespace Kestrune {

// A billboard of a shown entity's view: turns its children toward the main camera once when asked.
class IBillboard {
public:
    virtual ~IBillboard() = default;
    virtual void OnWillRenderShowObject() = 0;
};

} // namespace Kestrune

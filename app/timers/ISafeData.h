#pragma once

namespace Kestrune {

// An entry of a SafeDictionary: advanced once per update of its table.
class ISafeData {
public:
    virtual ~ISafeData() = default;
    virtual void LogicUpdate(float dt) = 0;
};

} // namespace Kestrune

#pragma once

namespace Engine {
class StoredPreferences;
class WallClock;
} // namespace Engine

namespace Framework {
class EventComponent;
}

namespace Kestrune {

// What the save records reach outside themselves: where they are stored, the calendar clock they stamp
// and the event component they report through.
struct SaveEnvironment {
    Engine::StoredPreferences& preferences;
    const Engine::WallClock& clock;
    Framework::EventComponent& events;
};

} // namespace Kestrune

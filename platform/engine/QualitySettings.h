#pragma once

namespace Engine {

// The rendering quality level the game asked for.
class QualitySettings {
public:
    static int GetQualityLevel() { return level(); }
    static void SetQualityLevel(int index, bool /*applyExpensiveChanges*/ = true) { level() = index; }

private:
    static int& level() {
        static int value = 0;
        return value;
    }
};

} // namespace Engine

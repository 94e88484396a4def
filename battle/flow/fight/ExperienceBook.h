#pragma once

#include <vector>

namespace Kestrune {

// The hero's level and experience in a pass against a row of thresholds (entry i: experience needed to leave
// level i + 1). At most one level per addition, and only when the experience is strictly above the threshold.
class ExperienceBook {
public:
    void Reset(std::vector<int> thresholds, int level, float exp);
    // Adds experience; true when a level was gained.
    bool Add(float amount);
    // One level when the experience is strictly above the threshold (the rest carries over).
    bool CheckLevelUp();
    float GetExpPracet() const { return m_Exp > 0 ? m_CurrentExp / static_cast<float>(m_Exp) : 0.0f; }

    int m_CurrentLevel = 0;
    int m_Exp = 0;
    float m_CurrentExp = 0.0f;

private:
    // The threshold of a level; past the row's end the last entry holds.
    int ThresholdOf(int level) const;

    std::vector<int> thresholds_;
};

} // namespace Kestrune

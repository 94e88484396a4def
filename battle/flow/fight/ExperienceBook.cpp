/*
 * Keeps level, experience and current threshold in step: m_Exp is recomputed whenever the level is
 * set or raised here.
 */
#include "battle/flow/fight/ExperienceBook.h"

#include <cstddef>
#include <utility>

namespace Kestrune {

void ExperienceBook::Reset(std::vector<int> thresholds, int level, float exp) {
    thresholds_ = std::move(thresholds);
    m_CurrentLevel = level;
    m_CurrentExp = exp;
    m_Exp = ThresholdOf(level);
}

int ExperienceBook::ThresholdOf(int level) const {
    if (thresholds_.empty()) return 0;
    const size_t index = level < 1 ? 0 : static_cast<size_t>(level - 1);
    return index < thresholds_.size() ? thresholds_[index] : thresholds_.back();
}

bool ExperienceBook::Add(float amount) {
    m_CurrentExp += amount;
    return CheckLevelUp();
}

// With thresholds {10, 20}, level 1 and 35 experience, one call gives level 2 with 25 left; the
// next gives level 3 with 5.
bool ExperienceBook::CheckLevelUp() {
    if (thresholds_.empty() || !(m_CurrentExp > static_cast<float>(m_Exp))) return false;
    ++m_CurrentLevel;
    m_CurrentExp -= static_cast<float>(m_Exp);
    m_Exp = ThresholdOf(m_CurrentLevel);
    return true;
}

} // namespace Kestrune

/*
 * Picks successive fire offsets while the caller keeps the index and clock, so several weapons can
 * share one record.
 */
#include "battle/entities/weapons/WeaponModelData.h"

#include "common/random/RandomUtil.h"

namespace Kestrune {

float WeaponModelData::NextFireOffset(int& index, float& idleTime) const {
    const int n = static_cast<int>(firePosOffset.size());
    if (n < 2) return 0.0f;
    if (fireOffsetTime > 0.0f) {
        idleTime = 0.0f;
        // Offsets 5, 0, -5 are used in order; later shots draw at random until the index resets.
        if (index < n) return firePosOffset[static_cast<size_t>(index++)];
        return RandomUtil::Random(firePosOffsetRand.x, firePosOffsetRand.y);
    }
    return firePosOffset[static_cast<size_t>(index++ % n)];
}

void WeaponModelData::AdvanceFireOffset(int& index, float& idleTime, float dt) const {
    idleTime += dt;
    if (fireOffsetTime > 0.0f && idleTime > fireOffsetTime) index = 0;
}

} // namespace Kestrune

/*
 * Reads a step's row parameters by index, tolerating a missing row or a short list.
 */
#include "battle/bullets/enemy_skills/DrivingEffectItem.h"

#include "data/tables/DataTables.h"
#include "platform/engine/scene/Transform.h"

namespace Kestrune {

// With two floats in the row, index 2 returns the fallback.
float DrivingEffectItem::FloatParam(size_t i, float fallback) const {
    return m_Data && i < m_Data->FloatParam().size() ? m_Data->FloatParam()[i] : fallback;
}

int DrivingEffectItem::IntParam(size_t i, int fallback) const {
    return m_Data && i < m_Data->IntParam().size() ? m_Data->IntParam()[i] : fallback;
}

std::string DrivingEffectItem::StringParam(size_t i) const {
    return m_Data && i < m_Data->StringParam().size() ? m_Data->StringParam()[i] : std::string();
}

// Without a row the count is zero, so a loop over the parameters does not run.
size_t DrivingEffectItem::FloatCount() const { return m_Data ? m_Data->FloatParam().size() : 0; }
size_t DrivingEffectItem::IntCount() const { return m_Data ? m_Data->IntParam().size() : 0; }

} // namespace Kestrune

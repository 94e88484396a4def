// The stacking of a role's skill groups of one weapon type: pooled attack and bullet counts, the first group
// firing alone, later groups' bullets, and fire volleys with one shared aim.
#include <optional>

#include "battle/skills/component/SkillExtension.h"

namespace Kestrune {

namespace {

// Keys of one weapon type's parameter map in SkillOverlayData. A behaviour is on for a type when
// its key is present, whatever the values are. Both volley delay keys feed the same code, and
// VolleyDelays is looked up first.
enum OverlayParam {
    AtkAdd = 1, BulletCountAdd = 2, CDCount = 3, LaterBulletId = 4, FirstOnly = 5, VolleyDelays = 6,
    VolleyDelaysAlt = 7, VolleySort = 8, VolleyOwnAim = 9
};

} // namespace

// An unknown serial id gives type 0, which the callers then look up like any other type.
int SkillExtension::GetGroupTypeBySerId(int groupSerId) const {
    const EntitySkillGroup* group = FindGroup(groupSerId);
    return group ? group->m_GroupType : 0;
}

// Writes to values only on success, so a caller's fresh vector stays empty when the key is absent.
bool SkillExtension::HasSkillOverlayParam(int groupType, int typeId, std::vector<float>* values) const {
    auto type = SkillOverlayData.find(groupType);
    if (type == SkillOverlayData.end()) return false;
    auto param = type->second.find(typeId);
    if (param == type->second.end()) return false;
    if (values) *values = param->second;
    return true;
}

int SkillExtension::GetSkillOverlayCount(int groupType) const {
    int count = 0;
    // The cast is needed because the callback takes the map's entries by non-const reference. The
    // lambda only reads them.
    const_cast<SkillExtension*>(this)->entitySkillGroups.ForEach([&](int, std::unique_ptr<EntitySkillGroup>& g) {
        if (g->m_GroupType == groupType) ++count;
    });
    return count;
}

// Leaves the asking group out of the sum, so the result goes on top of its own attack. With groups
// of 10, 20 and 30, the first gets 50.
float SkillExtension::SkillOverlayAtkAdd(int groupSerId) {
    const int type = GetGroupTypeBySerId(groupSerId);
    if (!HasSkillOverlayParam(type, AtkAdd, nullptr)) return 0.0f;
    float sum = 0.0f;
    ForEachGroup([&](EntitySkillGroup& g) {
        if (g.m_GroupType == type && g.m_GroupSerId != groupSerId) sum += g.GetMainFireBulletAtk();
    });
    return sum;
}

int SkillExtension::SkillOverlayBCountAdd(int groupSerId) {
    const int type = GetGroupTypeBySerId(groupSerId);
    if (!HasSkillOverlayParam(type, BulletCountAdd, nullptr)) return 0;
    int sum = 0;
    ForEachGroup([&](EntitySkillGroup& g) {
        if (g.m_GroupType == type && g.m_GroupSerId != groupSerId) sum += g.GetMainFireBulletCount();
    });
    return sum;
}

// Unlike the two sums above, this count includes the asking group. It falls back to 1, the value
// of a group that stacks with nothing.
int SkillExtension::SkillOverlayCDCount(int groupSerId) const {
    const int type = GetGroupTypeBySerId(groupSerId);
    return HasSkillOverlayParam(type, CDCount, nullptr) ? GetSkillOverlayCount(type) : 1;
}

// Picks the bullet by how many groups of the type come earlier in map order. With ids {a, b, c}
// the second group gets b, the third c, and the fourth wraps round to a. The first group gets -1,
// as does any group whose type has no id list.
int SkillExtension::SkillOverlayBulletId(int groupSerId) {
    const int type = GetGroupTypeBySerId(groupSerId);
    std::vector<float> ids;
    if (!HasSkillOverlayParam(type, LaterBulletId, &ids)) return -1;
    // Has to run before the walk, because the position counted below is the map's order.
    RebuildByQuality(true);
    int before = 0;
    int found = -1;
    bool met = false;
    entitySkillGroups.ForEach([&](int, std::unique_ptr<EntitySkillGroup>& g) {
        // ForEach can't be stopped early, so once the group is met the remaining entries are
        // skipped here.
        if (met || g->m_GroupType != type) return;
        if (g->m_GroupSerId == groupSerId) {
            met = true;
            if (before > 0 && !ids.empty())
                found = static_cast<int>(ids[static_cast<size_t>(before) % ids.size()]);
            return;
        }
        ++before;
    });
    return found;
}

// The restriction starts at two groups of the type; a lone group fires as usual.
bool SkillExtension::SkillOverlayCanFire(int groupSerId) {
    const int type = GetGroupTypeBySerId(groupSerId);
    if (HasSkillOverlayParam(type, FirstOnly, nullptr) && GetSkillOverlayCount(type) >= 2)
        return IsFirstInSkillOverlay(groupSerId, type);
    return true;
}

bool SkillExtension::IsFirstInSkillOverlay(int groupSerId, int groupType) {
    RebuildByQuality(true);
    int count = 0;
    // Empty until the group is met, which keeps "not found" apart from "found but not first". Both
    // end up as false.
    std::optional<bool> first;
    entitySkillGroups.ForEach([&](int, std::unique_ptr<EntitySkillGroup>& g) {
        if (first || g->m_GroupType != groupType) return;
        ++count;
        if (g->m_GroupSerId == groupSerId) first = count < 2;
    });
    return first.value_or(false);
}

int SkillExtension::SkillOverlayListSort(int groupType) const {
    std::vector<float> values;
    return HasSkillOverlayParam(groupType, VolleySort, &values) && !values.empty() ? static_cast<int>(values[0]) : 0;
}

// Above 0, SkillOverlayFireAngle leaves each group its own angle; 0 or a missing key means the
// shared aim.
int SkillExtension::SkillOverlayListAngle(int groupType) const {
    std::vector<float> values;
    return HasSkillOverlayParam(groupType, VolleyOwnAim, &values) && !values.empty() ? static_cast<int>(values[0]) : 0;
}

// Starts a volley led by the calling group and returns true only when this call started it. While
// the type's count is above 0, further calls change no count, leader or delay.
bool SkillExtension::SkillOverlayFireCDDelay(int groupSerId) {
    const int type = GetGroupTypeBySerId(groupSerId);
    RebuildByQuality(SkillOverlayListSort(type) > 0);
    std::vector<float> delays;
    if (!HasSkillOverlayParam(type, VolleyDelays, &delays) && !HasSkillOverlayParam(type, VolleyDelaysAlt, &delays))
        return false;
    int& count = overlayFireCount[type];
    // Leaves the leader of a running volley in place, since try_emplace does nothing when the key
    // exists.
    overlayFireFirst.try_emplace(type, 0);
    if (count > 0) return false;
    int others = 0;
    bool counted = false;
    ForEachGroup([&](EntitySkillGroup& g) {
        if (g.m_GroupType != type) return;
        // The leader is counted too, so three groups give a count of 3 for
        // UpdateOverlayGroupFireCount to bring down.
        ++overlayFireCount[type];
        counted = true;
        if (g.m_GroupSerId != groupSerId) {
            const float value = delays.empty() ? 0.0f : delays[static_cast<size_t>(others) % delays.size()];
            // The listed value is multiplied by the group's place among the followers. With delays
            // {0.1, 0.3} the followers wait 0.1, then 0.3 * 2 = 0.6, then 0.1 * 3 = 0.3.
            const float delay = value * static_cast<float>(others + 1);
            ++others;
            g.ResetOverlayTriggerCD(delay, false);
        }
        overlayFireFirst[type] = groupSerId;
    });
    return counted;
}

// The angle goes both ways: the leader's is stored, and another group's is overwritten with the
// stored one. The leader therefore has to ask first. True means only that the type has volley
// delays, not that the angle changed.
bool SkillExtension::SkillOverlayFireAngle(int groupSerId, float& angle) {
    const int type = GetGroupTypeBySerId(groupSerId);
    if (!HasSkillOverlayParam(type, VolleyDelays, nullptr) && !HasSkillOverlayParam(type, VolleyDelaysAlt, nullptr))
        return false;
    if (GetSkillOverlayCount(type) > 0 && SkillOverlayListAngle(type) <= 0) {
        auto first = overlayFireFirst.find(type);
        if (first != overlayFireFirst.end() && first->second == groupSerId) overlayFireAngle = angle;
        else angle = overlayFireAngle;
    }
    return true;
}

// False for the leader even during its volley; true for the type's other groups while the count is
// above 0.
bool SkillExtension::IsInOverlayFireGroup(int groupSerId) const {
    const int type = GetGroupTypeBySerId(groupSerId);
    if (auto first = overlayFireFirst.find(type); first != overlayFireFirst.end() && first->second == groupSerId)
        return false;
    auto count = overlayFireCount.find(type);
    return count != overlayFireCount.end() && count->second > 0;
}

void SkillExtension::UpdateOverlayGroupFireCount(int groupType, int add) {
    auto count = overlayFireCount.find(groupType);
    // Types that never started a volley have no entry, and their updates are ignored.
    if (count == overlayFireCount.end()) return;
    count->second += add;
    if (count->second > 0) return;
    // The volley is over: 0 stands for no leader, and the type's groups drop their overlay fire
    // state.
    overlayFireFirst[groupType] = 0;
    ForEachGroup([groupType](EntitySkillGroup& g) {
        if (g.m_GroupType == groupType) g.ResetOverlayFireState();
    });
}

bool SkillExtension::IsOverlayGroupFireEnd(int groupType) const {
    auto count = overlayFireCount.find(groupType);
    return count == overlayFireCount.end() || count->second <= 0;
}

// Both maps are emptied together so that no leader outlives its count.
void SkillExtension::ClearOverLayData() {
    ForEachGroup([](EntitySkillGroup& g) { g.ResetOverlayFireState(); });
    overlayFireCount.clear();
    overlayFireFirst.clear();
}

} // namespace Kestrune

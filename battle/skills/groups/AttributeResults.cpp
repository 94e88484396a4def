/*
 * Applies and reverts the attribute results of skill events. CheckUpdateAttrData looks the result
 * word up in a static table and calls its handler with a Change, which holds the group, the event,
 * the text fields and the direction. Handlers then edit per-key bullet records, the group's own
 * maps and factors, role-wide state in m_SkillMgr or bullets in flight, or call a service. Reverts
 * that subtract or divide work the amount out from the fields again, so they must get the same
 * fields as the apply.
 */
#include <array>
#include <cctype>
#include <functional>
#include <string>
#include <unordered_map>

#include "app/Game.h"
#include "battle/entities/roles/BaseRoleEntity.h"
#include "battle/skills/SkillServices.h"
#include "battle/skills/buffs/RoleStates.h"
#include "battle/skills/component/SkillExtension.h"
#include "battle/skills/events/EntitySkillEvent.h"
#include "battle/skills/events/SkillScript.h"
#include "battle/skills/groups/AnimationAction.h"
#include "battle/skills/groups/EntitySkill.h"
#include "battle/skills/groups/EntitySkillGroup.h"
#include "common/events/HeroEvents.h"
#include "common/events/WeaponEvents.h"
#include "platform/framework/event/EventComponent.h"

namespace Kestrune {

namespace {

using Fields = std::vector<std::string>;
constexpr float kNoCap = BulletSkillAddData::kNoCap;

// One attribute result being applied (sign 1) or reverted (sign -1).
struct Change {
    EntitySkillGroup& group;
    EntitySkillEvent& ev;
    // Borrowed from the caller for one call, so a handler must copy what it wants to keep.
    const Fields& f;
    bool apply;
    float sign() const { return apply ? 1.0f : -1.0f; }
    float N(size_t i, float fallback = 0.0f) const { return SkillScript::FieldNumber(f, i, fallback); }
    // Reads through float and cuts towards zero: "2.9" gives 2, and whole numbers are exact up to
    // 16777216.
    int I(size_t i, int fallback = 0) const { return static_cast<int>(N(i, static_cast<float>(fallback))); }
    const std::string& S(size_t i) const {
        // One shared empty string, so that a missing field can be returned by reference.
        static const std::string empty;
        return i < f.size() ? f[i] : empty;
    }
    bool Has(size_t i) const { return SkillScript::HasField(f, i); }
    // Every record of the keys in field 1; the role-wide ones when the scope field is 1 or more.
    void Records(const std::function<void(BulletSkillAddData&)>& change, int scopeField = -1) const {
        // Role-wide records need m_SkillMgr; without one the change lands in the group's own
        // record of the key. With fields "101_102", "0.5", "1" and scopeField 2, records 101 and
        // 102 of m_SkillMgr change.
        const bool roleWide = scopeField >= 0 && Has(scopeField) && N(scopeField) >= 1.0f && group.m_SkillMgr;
        for (int key : SkillScript::IntList(S(0))) change(roleWide ? group.m_SkillMgr->BulletAddData(key) : group.BulletAddData(key));
    }
    template <typename Each>
    void Bullets(Each&& each, bool byRowId) const {
        const int match = I(0);
        // Works on a copy, since a change such as Release may alter m_RunningBullets during the
        // loop.
        const std::vector<SkillBullet*> bullets = group.m_RunningBullets;
        for (SkillBullet* bullet : bullets)
            if ((byRowId ? bullet->BulletRowId() : bullet->PropertyType()) == match) each(*bullet);
    }
    // min_max of field 3 for the running-bullet changes.
    std::array<float, 2> MinMax() const {
        // "0.5_2" gives 0.5 and 2, "0.5" gives 0.5 and kNoCap, and a missing field gives 0 and
        // kNoCap.
        const auto values = SkillScript::FloatList(S(2));
        return {values.size() > 0 ? values[0] : 0.0f, values.size() > 1 ? values[1] : kNoCap};
    }
};

using Handler = void (*)(const Change&);

// A switch that apply turns on (and sets values) and revert turns off.
#define SWITCH_RESULT(name, flag, ...)                                                                       \
    {name, [](const Change& c) {                                                                             \
         c.Records([&c](BulletSkillAddData& r) {                                                             \
             r.flag = c.apply;                                                                               \
             if (c.apply) { __VA_ARGS__; }                                                                   \
         });                                                                                                 \
     }}
// A number that apply adds and revert takes away.
#define ADD_RESULT(name, field, value, scope) \
    {name, [](const Change& c) { c.Records([&c](BulletSkillAddData& r) { r.field += c.sign() * (value); }, scope); }}

// Built once on first use and constant from then on, so Find can hand out pointers into it. Keys
// must be lower case, because Find lowers the word it looks for; an entry with a capital would
// never match.
const std::unordered_map<std::string, Handler>& Handlers() {
    static const std::unordered_map<std::string, Handler> handlers = {
        SWITCH_RESULT("bulletrecyclemove", moveRecycle),
        SWITCH_RESULT("bulletscreenmirror", moveScrMirror),
        SWITCH_RESULT("bulletoutscreenatklose", isOutScreenAtkLose),
        SWITCH_RESULT("bulletmeshrotate", meshRotate, r.meshRotateSpeed = c.N(1)),
        SWITCH_RESULT("bulletswallowsmall", swallow, r.swallowRadio = c.N(1); r.swallowSpeed = c.N(2)),
        SWITCH_RESULT("bulleteatsimilar", eatSimilar, r.eatSimilarRadio = c.N(1); r.eatSimilarAnimSpeed = c.N(2, kNoCap)),
        SWITCH_RESULT("bulletupdatefirespeed", updateFireSpeed, r.updateFireSpeedTime = c.N(1)),
        SWITCH_RESULT("bulletaddroundchild", isHasChildB, r.childBulletId = c.I(1); r.childBulletCount = c.I(2)),
        SWITCH_RESULT("parabolamoveloop", parabolaLoop, r.parabolaLoopRates = SkillScript::FloatList(c.S(0));
                      r.parabolaLoopAttrs = SkillScript::FloatList(c.S(1))),
        {"bulletattackbullet",
         [](const Change& c) { c.Records([&c](BulletSkillAddData& r) { r.bulletAtkBullet = c.apply && c.N(1) > 0.0f; }); }},
        {"bulletendsendout",
         [](const Change& c) { c.Records([&c](BulletSkillAddData& r) { r.endSdEnemyType = c.apply ? c.I(1) : -1; }); }},
        {"bulletcountmax", [](const Change& c) {
             c.Records([&c](BulletSkillAddData& r) { r.aliveCountMax = c.apply ? c.I(1) : BulletSkillAddData::kIntMax; });
         }},
        {"bulletrangedamage",
         [](const Change& c) { c.Records([&c](BulletSkillAddData& r) { r.distAtkSub = c.apply ? c.N(1) : 0.0f; }); }},
        {"bulleteditmoveparam", [](const Change& c) {
             c.Records([&c](BulletSkillAddData& r) {
                 // Revert resets the id to -1 but leaves the parameters, which the next apply
                 // replaces.
                 r.editMoveBulletId = c.apply ? c.I(1) : -1;
                 if (c.apply) r.editMoveBulletParams = SkillScript::FloatList(c.S(2));
             });
         }},
        // The revert turns the switch off and takes the factor back, so repeated rebuilds do not pile it up.
        {"repeathitfactor", [](const Change& c) {
             c.Records([&c](BulletSkillAddData& r) {
                 r.repeatHitFac = c.apply;
                 r.repeatHitFactor += c.sign() * c.N(1);
             });
         }},
        {"bulletdynamicattrrule", [](const Change& c) {
             if (!c.apply) return;
             const auto values = SkillScript::FloatList(c.S(2));
             c.Records([&](BulletSkillAddData& r) {
                 // Keyed by the text in field index 1: a list "0.1_0.5" stores 0.1 as the value
                 // and 0.5 as its maximum, and a missing part stores 0.
                 r.dymAttrRuleParam[c.S(1)] = values.size() > 0 ? values[0] : 0.0f;
                 r.dymAttrRuleParamMax[c.S(1)] = values.size() > 1 ? values[1] : 0.0f;
             });
         }},
        {"bulletslowdown", [](const Change& c) {
             c.Records([&c](BulletSkillAddData& r) {
                 r.subEnemySp = c.apply;
                 if (c.apply) {
                     // Assigned, not added: the latest apply sets time and radius, and a revert
                     // only turns the switch off.
                     r.subEnemySpTime = c.N(1);
                     r.subEnemySpRadio = c.N(2);
                 }
             }, 3);
         }},
        {"increaserepel", [](const Change& c) {
             const auto values = SkillScript::FloatList(c.S(1));
             const float time = values.size() > 0 ? values[0] : 0.0f, speed = values.size() > 1 ? values[1] : 0.0f;
             c.Records([&](BulletSkillAddData& r) {
                 r.isRepel = c.apply;
                 if (c.apply) {
                     r.repelMoveTime = time;
                     r.repelMoveSpeed = speed;
                 } else {
                     r.repelMoveTime -= time;
                     r.repelMoveSpeed -= speed;
                 }
             }, 2);
         }},
        {"bulletrefraction", [](const Change& c) {
             // Picks its records without Records, as the scope test differs: 0.5 counts as
             // role-wide here, while Records wants at least 1.
             const bool roleWide = c.Has(3) && c.N(3) > 0.0f && c.group.m_SkillMgr;
             for (int key : SkillScript::IntList(c.S(0))) {
                 BulletSkillAddData& r = roleWide ? c.group.m_SkillMgr->BulletAddData(key) : c.group.BulletAddData(key);
                 r.refract = c.apply;
                 if (c.apply) {
                     for (int kind : SkillScript::IntList(c.S(1))) r.refractType.push_back(kind);
                     r.refractNum = c.I(2);
                 } else {
                     r.refractNum -= c.I(2);
                 }
             }
         }},
        ADD_RESULT("increasecrossvalue", crossCountAdd, c.I(1), 2),
        ADD_RESULT("increasecatapult", catapultCount, c.I(1), -1),
        ADD_RESULT("increasebulletatk", attackPower, c.N(1), -1),
        ADD_RESULT("bulletmovebackatkadd", moveBackAtkAdd, c.N(1), -1),
        {"incrementatk", [](const Change& c) {
             c.Records([&c](BulletSkillAddData& r) {
                 // Adds up over several results: 0.1 and 0.2 make 0.3, and each revert takes its
                 // own share away.
                 r.crossAtkAddRadio += c.sign() * c.N(1);
                 if (c.apply) r.crossAtkAddMaxCount = c.I(2, BulletSkillAddData::kIntMax);
             });
         }},
        {"bulletatkaddbyenemyhp", [](const Change& c) {
             c.Records([&c](BulletSkillAddData& r) {
                 const std::string& list = c.S(1);
                 size_t start = 0;
                 // Walks items such as "2*0.3_3*0.5": kind 2 adds 0.3 to one sum and kind 3 adds
                 // 0.5 to the other. A revert runs the same walk with the sign turned.
                 while (start <= list.size() && !list.empty()) {
                     const size_t end = list.find('_', start);
                     const std::string item = list.substr(start, end == std::string::npos ? std::string::npos : end - start);
                     const size_t star = item.find('*');
                     // An item without "*" is passed over, and a kind other than 2 or 3 changes
                     // nothing.
                     if (star != std::string::npos) {
                         const int kind = static_cast<int>(SkillScript::Number(item.substr(0, star)));
                         const float value = c.sign() * SkillScript::Number(item.substr(star + 1));
                         if (kind == 2) r.atkAddByEnemyHpEadio += value;
                         if (kind == 3) r.atkAddByBossHpEadio += value;
                     }
                     if (end == std::string::npos) break;
                     start = end + 1;
                 }
             });
         }},
        {"bulletupdatespeed", [](const Change& c) {
             c.Records([&c](BulletSkillAddData& r) {
                 // The step adds up over results while the cap is replaced: steps 0.1 and 0.2 make
                 // 0.3 under the cap applied last. A revert takes back the step and leaves the
                 // cap.
                 r.speedAcc += c.sign() * c.N(1);
                 if (c.apply) r.speedMax = c.N(2, kNoCap);
             });
         }},
        {"bulletupdatescale", [](const Change& c) {
             c.Records([&c](BulletSkillAddData& r) {
                 // Same scheme as bulletupdatespeed: summed step, latest cap, and kNoCap when the
                 // field is absent.
                 r.scaleAcc += c.sign() * c.N(1);
                 if (c.apply) r.scaleMax = c.N(2, kNoCap);
             });
         }},
        {"bulletupdatepower", [](const Change& c) {
             c.Records([&c](BulletSkillAddData& r) {
                 r.powerTimeAcc += c.sign() * c.N(1);
                 // A revert is done once the step is taken back; the cap and the weapon types
                 // below are set on apply only.
                 if (!c.apply) return;
                 r.powerTimeMax = c.N(2, kNoCap);
                 if (c.Has(3))
                     for (int type : SkillScript::IntList(c.S(3))) r.powerTimeWepType.push_back(type);
             });
         }},
        {"bulletcrosspower", [](const Change& c) {
             // These records are always role-wide, so without m_SkillMgr there is nothing to
             // change.
             if (!c.group.m_SkillMgr) return;
             for (int key : SkillScript::IntList(c.S(0))) {
                 BulletSkillAddData& r = c.group.m_SkillMgr->BulletAddData(key);
                 r.powerCrossAcc += c.sign() * c.N(1);
                 // It must be continue and not return, so that the remaining keys are reverted
                 // too.
                 if (!c.apply) continue;
                 r.powerCrossMax = c.N(2, kNoCap);
                 if (c.Has(3))
                     for (int type : SkillScript::IntList(c.S(3))) r.powerCrossWepType.push_back(type);
             }
         }},
        // Adds with a symmetric revert: a rebuild clears and re-applies them without piling up.
        ADD_RESULT("bulletincrease", bulletCount, c.I(1), 2),
        ADD_RESULT("increasealivetime", aliveTime, c.N(1), 2),
        ADD_RESULT("increasedamagerange", attackRange, c.N(1), 2),
        ADD_RESULT("increasedotinterval", dotIntervalAdd, c.N(1), 2),
        ADD_RESULT("increasebulletspeed", speedAddRadio, c.N(1), 2),
        ADD_RESULT("increaseradius", moveRotateR, c.N(1), -1),
        {"increaseweaponatk", [](const Change& c) { c.group.weaponDamageAdd += c.sign() * c.N(0); }},
        {"stuntarget", [](const Change& c) { c.group.bulletStunTargetTimeAdd += c.sign() * c.N(0); }},
        {"launchintervalcoefficient", [](const Change& c) {
             const float factor = c.N(0);
             // Both directions ignore a factor of 0 or less, so an apply cannot zero the
             // coefficient and a revert cannot divide by zero.
             if (factor <= 0.0f) return;
             // Multiply and divide mirror each other, so reverts may come in any order: 0.8 and
             // 0.5 make 0.4, and taking back 0.8 leaves 0.5. HandleSalvoBullet raises this
             // coefficient to the power of the bullet index.
             if (c.apply) c.group.launchIntervalCoefficient *= factor;
             else c.group.launchIntervalCoefficient /= factor;
         }},
        {"bulletaverageangle", [](const Change& c) { if (c.apply) c.group.bulletAverageAngle = c.N(0) > 0.0f; }},
        {"increasedistancecd", [](const Change& c) { if (c.apply) c.group.distanceCDRadio *= 1.0f + c.N(0); }},
        {"surroundmoveloop", [](const Change& c) {
             const bool loop = c.apply && c.N(0) > 0.0f;
             // The flag is kept on the group, and the loop below also passes it on to the bullets
             // already in flight.
             c.group.IsSurroundMoveLoop = loop;
             const std::vector<SkillBullet*> bullets = c.group.m_RunningBullets;
             for (SkillBullet* bullet : bullets) bullet->SetMoveLoop(loop);
         }},
        {"bulletsuckin", [](const Change& c) {
             c.group.hasSuckInData = true;
             c.group.bulletSuckInData = {c.I(0), c.N(1), c.N(2)};
         }},
        // Role-wide the factor is multiplied in on apply and divided out on revert.
        {"increasecooldown", [](const Change& c) {
             // The field is a relative change: -0.2 gives the factor 0.8 and 0.5 gives 1.5.
             const float factor = 1.0f + c.N(1);
             if (c.Has(2) && c.N(2) >= 1.0f) {
                 // A field of -1 makes the factor 0; it is refused here since the revert would
                 // divide by it.
                 if (!c.group.m_SkillMgr || factor == 0.0f) return;
                 if (c.apply) c.group.m_SkillMgr->SkillCDAddRadio *= factor;
                 else c.group.m_SkillMgr->SkillCDAddRadio /= factor;
                 return;
             }
             if (!c.apply) {
                 // Revert drops the whole entry of this id, with every factor multiplied into it.
                 c.group.SkillCDAddRadio.erase(c.I(0));
                 return;
             }
             // try_emplace leaves an existing entry alone, so the first result stores its factor
             // and a later one multiplies: 0.8 and then 0.5 give 0.4.
             auto [it, added] = c.group.SkillCDAddRadio.try_emplace(c.I(0), factor);
             if (!added) it->second *= factor;
         }},
        {"increasefindarea", [](const Change& c) {
             const float factor = 1.0f + c.N(1);
             if (c.Has(2) && c.N(2) >= 1.0f) {
                 if (c.apply && c.group.m_SkillMgr) c.group.m_SkillMgr->SkillFindAreaAddRadio *= factor;
                 return;
             }
             if (!c.apply) {
                 c.group.SkillFindAreaAddRadio.erase(c.I(0));
                 return;
             }
             auto [it, added] = c.group.SkillFindAreaAddRadio.try_emplace(c.I(0), factor);
             if (!added) it->second *= factor;
         }},
        {"shieldbyatktype", [](const Change& c) {
             if (!c.apply || !c.group.m_SkillMgr) return;
             const auto types = SkillScript::IntList(c.S(0));
             const auto flags = SkillScript::IntList(c.S(1));
             // Pairs types with flags up to the shorter list: types "1_2_3" with flags "1_0" turn
             // 1 on and 2 off and leave 3 as it was.
             for (size_t i = 0; i < types.size() && i < flags.size(); ++i)
                 c.group.m_SkillMgr->ShieldByATKType[types[i]] = flags[i] > 0;
         }},
        {"skilloverlayeffect", [](const Change& c) {
             if (!c.apply || !c.group.m_SkillMgr) return;
             // Entries are kept per m_GroupType, so groups of the same type under one m_SkillMgr
             // share them.
             auto& record = c.group.m_SkillMgr->SkillOverlayData[c.group.m_GroupType];
             const auto ids = SkillScript::IntList(c.S(0));
             // Unlike the SkillScript lists, an empty text gives one empty part here, so a lone id
             // with no values is stored with the list {0}.
             const Fields lists = [&] {
                 Fields parts;
                 std::string text = c.S(1);
                 for (size_t start = 0;;) {
                     const size_t end = text.find('_', start);
                     parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
                     if (end == std::string::npos) return parts;
                     start = end + 1;
                 }
             }();
             // Fields "3_5" and "1*0.2_4" store {1, 0.2} under 3 and {4} under 5; an id without a
             // matching part is skipped.
             for (size_t i = 0; i < ids.size() && i < lists.size(); ++i) {
                 std::vector<float> values;
                 std::string entry = lists[i];
                 for (size_t start = 0;;) {
                     const size_t end = entry.find('*', start);
                     values.push_back(SkillScript::Number(entry.substr(start, end == std::string::npos ? std::string::npos : end - start)));
                     if (end == std::string::npos) break;
                     start = end + 1;
                 }
                 record[ids[i]] = std::move(values);
             }
         }},
        // Extra salvos: the revert takes back the count it added and drops the entries when none remain.
        {"releaseskillagain", [](const Change& c) {
             const int id = c.I(0);
             // A missing count means one extra salvo.
             const int count = c.I(2, 1);
             auto& counts = c.group.SkillAgainCount;
             if (!c.apply) {
                 auto it = counts.find(id);
                 if (it == counts.end()) return;
                 it->second -= count;
                 // With counts 1 and 2 applied the total is 3; reverting 2 leaves 1 and keeps
                 // delay and angle, and reverting the other 1 removes the id from all three maps.
                 if (it->second <= 0) {
                     counts.erase(it);
                     c.group.SkillAgainDelay.erase(id);
                     c.group.SkillAgainFireAngle.erase(id);
                 }
                 return;
             }
             counts[id] += count;
             // Unlike the count, delay and angle are not summed: the latest apply wins.
             c.group.SkillAgainDelay[id] = c.N(1);
             // Read as an integer, so "12.5" becomes an angle of 12.
             c.group.SkillAgainFireAngle[id] = static_cast<float>(c.I(3));
         }},
        {"addfireangle", [](const Change& c) { if (c.apply) c.group.SkillAddFireAngle[c.I(0)] = c.N(1); }},
        {"replacefireevent", [](const Change& c) { if (c.apply) c.group.ReplaceFireEvent[c.I(0)] = c.S(1); }},
        {"shieldskillevent", [](const Change& c) { if (c.apply) c.group.ShieldSkillEvent[c.I(0)] = c.I(1); }},
        {"shieldtriggertimecd", [](const Change& c) { if (c.apply) c.group.ShieldTriggerTimeCD[c.I(0)] = c.I(1); }},
        {"changebulletid", [](const Change& c) {
             // Both ids must be above 0, so a row with a missing id, which reads as 0, adds no
             // mapping.
             if (c.apply && c.I(0) > 0 && c.I(1) > 0) c.group.BulletIdChange[c.I(0)] = c.I(1);
         }},
        {"skillaction", [](const Change& c) {
             // Stored under the event id in field index 1, the key that UpdateFireAction and
             // EndSalvo look up with their m_EventId. The owner and skill of the action come from
             // the event that carries this result.
             c.group.FireAnimAction[c.I(1)] = std::make_shared<AnimationAction>(c.ev, c.I(0));
         }},
        {"removebullet", [](const Change& c) {
             if (c.apply) c.Bullets([](SkillBullet& b) { b.Release(); }, false);
         }},
        {"bulletbigger", [](const Change& c) {
             if (!c.apply) return;
             // The range comes from field index 2 and is passed on as maximum first, then minimum.
             const auto [min, max] = c.MinMax();
             c.Bullets([&](SkillBullet& b) { b.UpdateBulletScale(c.N(1), max, min); }, false);
         }},
        {"bulletbiggersingleid", [](const Change& c) {
             if (!c.apply) return;
             const auto [min, max] = c.MinMax();
             // The first field is a bullet row id here and not a PropertyType as in bulletbigger,
             // so bullets of other rows keep their scale.
             c.Bullets([&](SkillBullet& b) { b.UpdateBulletScale(c.N(1), max, min); }, true);
         }},
        {"bulletfastersingleid", [](const Change& c) {
             if (!c.apply) return;
             const auto [min, max] = c.MinMax();
             c.Bullets([&](SkillBullet& b) { b.UpdateBulletSpeed(c.N(1), max, min); }, true);
         }},
        {"bulletupdateatk", [](const Change& c) {
             if (!c.apply) return;
             const auto [min, max] = c.MinMax();
             c.Bullets([&](SkillBullet& b) { b.UpdateBulletAtk(c.N(1), max, min); }, false);
         }},
        {"addrolestatebuff", [](const Change& c) {
             RoleStates* states = RoleStates::Of(c.group.m_OwnerEntity);
             if (!c.apply) {
                 // The revert goes through the event and does not use states, so it comes before
                 // the null check.
                 c.ev.RemoveRoleStateBuff();
                 return;
             }
             if (!states) return;
             c.ev.singleBuffID = states->InsertBuff(c.I(0), 2, 1.0f, nullptr, c.group.m_GroupSerId, -1.0f, 1);
             // An id of -1 means there is no buff to adjust. With field index 1 set to 1, the
             // buff's overTime becomes skillLifeTime, the value that HandleSalvoBullet stores from
             // ShowBullet.
             if (c.ev.singleBuffID != -1 && c.I(1) == 1)
                 if (RoleStatesItem* item = states->GetStateBySingleID(c.ev.singleBuffID)) item->overTime = c.ev.skillLifeTime;
         }},
        {"removerolestatebuff", [](const Change& c) {
             if (!c.apply) return;
             // Goes over the skills of the whole group, not just the one that carries this event.
             for (auto& skill : c.group.m_SkillItems) skill->RemoveSkillEventBuff(c.I(0));
         }},
        {"addskillbyid", [](const Change& c) {
             if (c.apply) c.group.AddSkill(c.I(0), 0.0f, 1);
             else c.group.RemoveSkill(c.I(0));
         }},
        {"removeskillevent", [](const Change& c) { if (c.apply) c.group.RemoveSkillEvent(c.I(0)); }},
        {"switchweapon", [](const Change& c) {
             EntitySkill& skill = *c.ev.m_OwnerSkill;
             // Salvos read this flag: while it is set, CheckFireGroupData starts from GetWeaponPos
             // instead of the owner's position.
             skill.m_IsOwnWeapon = c.apply;
             skill.m_WeaponId = c.apply ? c.I(0) : 0;
             // The service gets the weapon id from the fields in both directions, since m_WeaponId
             // is already 0 on revert.
             if (c.group.m_OwnerEntity && SkillServices::switchWeapon)
                 SkillServices::switchWeapon(*c.group.m_OwnerEntity, skill.m_SerializeId, c.I(0), c.apply);
         }},
        {"addeventtosummons", [](const Change& c) {
             if (!c.apply) return;
             for (int id : SkillScript::IntList(c.S(0))) c.group.m_SummonsUpdateEvents.push_back(id);
         }},
        {"destoryowner", [](const Change& c) {
             if (!c.apply || !c.group.m_OwnerEntity || !SkillServices::setOwnerAliveTarget) return;
             const auto* data = c.group.m_OwnerEntity->EntityData();
             // Acts on summons only; for another kind of owner the result is accepted and ignored.
             if (data && data->entityType() == EntityType::Summons)
                 SkillServices::setOwnerAliveTarget(*c.group.m_OwnerEntity, c.N(0));
         }},
        // Pulling the gems cannot be taken back.
        {"pickallexp", [](const Change& c) { if (c.apply && SkillServices::pickAllExp) SkillServices::pickAllExp(); }},
        {"uiflash", [](const Change& c) {
             if (c.apply && Game::Event) Game::Event->Fire(nullptr, UIFlashEventArgs::Create(c.f));
         }},
        {"upgradeweapon", [](const Change& c) {
             if (c.apply && Game::Event) Game::Event->Fire(nullptr, UpgradeWeaponEventArgs::Create(c.f));
         }},
    };
    return handlers;
}

#undef SWITCH_RESULT
#undef ADD_RESULT

// Returns null for a word that is no attribute result; IsAttributeResult and CheckUpdateAttrData
// both rest on that.
const Handler* Find(std::string_view result) {
    std::string key(result);
    for (char& ch : key) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    const auto& handlers = Handlers();
    auto it = handlers.find(key);
    return it == handlers.end() ? nullptr : &it->second;
}

} // namespace

bool EntitySkillGroup::IsAttributeResult(std::string_view result) { return Find(result) != nullptr; }

// isEffect true applies and false reverts. The return value only says that the word belongs to
// this table: it is true even when the handler found nothing to do, for example without
// m_SkillMgr.
bool EntitySkillGroup::CheckUpdateAttrData(EntitySkillEvent& skillEvent, std::string_view result,
                                           const std::vector<std::string>& resultParams, bool isEffect) {
    const Handler* handler = Find(result);
    if (!handler) return false;
    (*handler)(Change{*this, skillEvent, resultParams, isEffect});
    return true;
}

} // namespace Kestrune

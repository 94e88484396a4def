/*
 * Turns buff table rows and direct control requests into items on a role's state list. InsertBuff
 * looks up the row, applies its replace and stacking rules, settles the duration and branches on
 * the buff type; type 3 goes on to InsertConditional, which picks the item class from a text key.
 * The Begin methods build timed control states such as stun, knockback and slow-down, partly for
 * InsertBuff and partly for direct callers. Item fields are mostly filled in a setup callback
 * handed to AddItem, and the StatesEnum kind given there must match the item class, because the
 * queries cast by it.
 */
#include <cmath>
#include <string_view>

#include "app/Game.h"
#include "battle/entities/data/BaseRoleData.h"
#include "battle/entities/data/Rows.h"
#include "battle/entities/roles/BaseRoleEntity.h"
#include "battle/skills/buffs/AttackItems.h"
#include "battle/skills/buffs/BuffServices.h"
#include "battle/skills/buffs/ControlItems.h"
#include "battle/skills/buffs/PropertyItems.h"
#include "battle/skills/buffs/RoleStates.h"
#include "platform/engine/scene/Transform.h"
#include "battle/skills/buffs/TriggerItems.h"
#include "common/random/RandomUtil.h"
#include "data/config/SAConfigRecords.h"
#include "data/config/ScriptableAssetManager.h"
#include "data/tables/DataTables.h"

namespace Kestrune {

namespace {

// Replaces a table duration of -1. It is an ordinary finite number, so the checks that compare
// durations with overTime need no special case for it.
constexpr float kUnlimited = 999999.0f;
constexpr float kSwallowTime = 2147483648.0f;

// Reads an optional table parameter: an index past the end gives a zero value instead of undefined
// behaviour, so short rows are allowed.
template <typename T>
T At(const std::vector<T>& values, size_t i) {
    return i < values.size() ? values[i] : T{};
}

Engine::Vector3 Flat(Engine::Vector3 v) { return {v.x, 0.0f, v.z}; }

} // namespace

// Returns the singleID of the item that was added or extended. A result of -1 means nothing is
// held for the call, and 0 means that a property change or knockback was declined, for example
// because its duration was zero.
int RoleStates::InsertBuff(int buffID, int buffStatus, float power, BaseRoleEntity* user, int weaponsSingleID,
                           float timeDirection, int hitID) {
    const BaseRoleData* data = owner->RoleData();
    if (!data || data->IsDie()) return -1;
    const DataTable_Buff* row = BattleRow<DataTable_Buff>(buffID);
    if (!row) return -1;
    const int n = GetBuffNumber(*row);
    // Replace mode 1 ends the held buff with this id before the new one is added, so the two do
    // not run together.
    if (n >= 1 && row->BuffReplace() == 1) EndState(GetBuffByID(buffID));
    // Replace mode 2 caps the stack: with Overlying 3, the insertion that finds n = 3 is refused.
    // An Overlying below 1 means no cap.
    if (row->BuffReplace() == 2 && row->Overlying() >= 1 && n >= row->Overlying()) return -1;
    float d = timeDirection;
    // A caller passes -1 to take the table's time: BuffTime 5 gives 5, and BuffTime -1 gives
    // 999999. An explicit 0 is kept, and the branches below treat it as a request to add nothing.
    if (d == -1.0f) d = row->BuffTime() == -1.0f ? kUnlimited : row->BuffTime();

    switch (row->BuffType()) {
    // The first int is the property and the first float its amount, scaled by power: 0.1 in the
    // table with power 2 stores 0.2.
    case 1: {
        if (row->BuffIntParam().empty() || row->BuffFloatParam().empty()) return -1;
        RolePropertyItem* item =
            BeginRolePropertyChange(d, row->BuffIntParam()[0], row->BuffFloatParam()[0] * power, row, buffStatus);
        return item ? item->singleID : 0;
    }
    // A longer duration stretches the item already held instead of adding one: overTime 3 with d =
    // 5 becomes 5. The comparison is with the full overTime, not the time left, and currenTime is
    // not reset. A d that is not longer, but not zero, goes to AddItem even though one exists.
    case 2: {
        RoleStatesItem* first = GetStatus(StatesEnum::Invincible);
        if (first && d > first->overTime) {
            first->overTime = d;
            return first->singleID;
        }
        if (d != 0.0f) return AddItem<RoleInvincibleItem>(StatesEnum::Invincible, d, row)->singleID;
        return first ? first->singleID : -1;
    }
    // Follows the same stretching rule as type 2, but a zero duration returns -1 even when a super
    // armour item is held.
    case 4: {
        RoleStatesItem* first = GetStatus(StatesEnum::SuperArmor);
        if (first && d > first->overTime) {
            first->overTime = d;
            return first->singleID;
        }
        if (d != 0.0f) return AddItem<RoleStatesItem>(StatesEnum::SuperArmor, d, row)->singleID;
        return -1;
    }
    // Float 0 is the push length and float 1 the push duration, so the d worked out above plays no
    // part here. The vector runs from the owner to the user, the reverse of the one in type 6.
    case 5: {
        if (!user || row->BuffFloatParam().size() < 2) return -1;
        const Engine::Vector3 toUser = user->transform()->position() - owner->transform()->position();
        RoleStatesItem* item =
            BeginBeatback(user, row->BuffFloatParam()[1], toUser, row->BuffFloatParam()[0], -1, false);
        return item ? item->singleID : 0;
    }
    case 6: {
        if (!user) return -1;
        const SAConfig_Hitted* config = Game::Configs ? Game::Configs->GetScriptableConfig<SAConfig_Hitted>(hitID) : nullptr;
        // RepelResistance works as a multiplier on time, length and height, so a larger value
        // means a stronger launch and a missing role table gives none.
        const float r = data->RoleTable() ? data->RoleTable()->RepelResistance() : 0.0f;
        const float t = config ? r * config->beatTime : 0.0f;
        // Also covers a missing config, since t is 0 then; past this line config is known to be
        // non-null and may be dereferenced.
        if (t == 0.0f) return 0;
        const Engine::Vector3 away = owner->transform()->position() - user->transform()->position();
        // Length and height draw separate random factors, so they vary independently. With
        // beatLength 4 and r 0.5 the length falls between 1.4 and 2.6.
        const float length = RandomUtil::Random(0.7f, 1.3f) * config->beatLength * r;
        const float height = RandomUtil::Random(0.7f, 1.3f) * r * config->beatheigh;
        RoleStatesItem* item = BeginBeatHeight(t, away, length, height, false);
        return item ? item->singleID : 0;
    }
    case 7:
        return AddItem<WeaponSkillSwitchItem>(StatesEnum::SkillSwitch, d, row)->singleID;
    // Fires bullets at once and leaves no item on the list, which is why it returns -1 even after
    // success. The second int is the bullet count, raised to 1 when absent or smaller.
    case 8: {
        if (row->BuffIntParam().empty() || row->BuffFloatParam().empty() || !Buffs().showBossBullet) return -1;
        const std::vector<int>& ints = row->BuffIntParam();
        const int count = ints.size() >= 2 && ints[1] > 1 ? ints[1] : 1;
        const float radius = row->BuffFloatParam()[0];
        const float inner = At(row->BuffFloatParam(), 1);
        BaseRoleEntity* hero = BuffHero();
        const Engine::Vector3 at = owner->transform()->position();
        for (int i = 0; i < count; ++i) {
            const float x = static_cast<float>(RandomUtil::Random(-10000, 10000));
            const float z = static_cast<float>(RandomUtil::Random(-10000, 10000));
            const Engine::Vector3 dir = Engine::Vector3{x, 0.0f, z}.normalized();
            // Picks a distance between inner and radius in ten-thousandths of radius: radius 5 and
            // inner 2 give u from 4000 to 10000, so a spawn distance of 2 to 5. A radius of 0
            // skips the division and puts the spawn on the owner.
            const float u = radius > 0.0f ? RandomUtil::Random(inner / radius * 10000.0f, 10000.0f) : 0.0f;
            BossBulletSpawn spawn;
            spawn.bulletType = ints[0];
            spawn.attack = owner->GetTotalAttackValue();
            spawn.critProbability = owner->GetCritProbability();
            spawn.critDamage = owner->GetCritDamage();
            spawn.position = at + dir * (radius * u / 10000.0f);
            spawn.targetPos = hero ? hero->transform()->position() : Engine::Vector3{};
            // The aim point takes the owner's height, so hero height does not tilt the shot.
            // Without a hero the x and z stay at the zero vector and targetId is 0.
            spawn.targetPos.y = at.y;
            spawn.targetId = hero ? hero->Id() : 0;
            Buffs().showBossBullet(*owner, spawn);
        }
        return -1;
    }
    case 12: {
        RoleStatesItem* first = GetStatus(StatesEnum::Invincible);
        if (!first) return -1;
        // The look ends with the item: it is taken off now, end step and all, once.
        const int id = first->singleID;
        // The id was copied beforehand so that nothing has to read the item once it has been
        // ended.
        EndState(first);
        return id;
    }
    case 3:
        return InsertConditional(*row, d, user, weaponsSingleID);
    case 14:
        return AddItem<StopMoveItem>(StatesEnum::StopMovePos, d, row)->singleID;
    default:
        return -1;
    }
}

// Only the first condition string is looked at, and the match is exact, including case. Row
// parameters that are absent read as 0 through At, and an unknown key adds nothing and returns -1.
int RoleStates::InsertConditional(const DataTable_Buff& row, float d, BaseRoleEntity* user, int weaponsSingleID) {
    if (row.BuffConditon().empty()) return -1;
    const std::string_view key = row.BuffConditon()[0];
    const DataTable_Buff* r = &row;
    const float param0 = At(row.BuffConditonParam(), 0);
    const std::vector<int>& trigger = row.BuffTrigger();
    const int triggerCount = static_cast<int>(At(row.BuffTriggerParam(), 0));
    auto simple = [&](StatesEnum kind) {
        return AddItem<SimpleTriggerItem>(kind, d, r, [&](SimpleTriggerItem& i) { i.TriggerBuff = trigger; })->singleID;
    };
    // The table gives the health limit in percent, so 30 is stored as 0.3. The trigger count is
    // cut to an integer, and buffIds is cleared so the item starts with no recorded ids.
    auto threshold = [&]<typename T>(StatesEnum kind) {
        return AddItem<T>(kind, d, r, [&](T& i) {
            i.hpTrigger = param0 / 100.0f;
            i.TriggerBuff = trigger;
            i.triggerNumber = triggerCount;
            i.buffIds.clear();
        })->singleID;
    };
    // Four keys share one class and one kind; the number stored in type is what separates them.
    auto weapon = [&](int type) {
        return AddItem<WeaponPropertyItem>(StatesEnum::WeaponPropertyChange, d, r, [&](WeaponPropertyItem& i) {
            i.type = type;
        })->singleID;
    };
    auto plain = [&]<typename T>(StatesEnum kind) { return AddItem<T>(kind, d, r)->singleID; };

    if (key == "current.hp.low") return threshold.operator()<HpLowItem>(StatesEnum::HpLow);
    if (key == "current.hp.high") return threshold.operator()<HpHeightItem>(StatesEnum::HpHeigh);
    // Unlike the health thresholds, this trigger count is fixed at 1 and BuffTriggerParam is
    // ignored.
    if (key == "battle.start.time")
        return AddItem<FightBeginItem>(StatesEnum::FightBegin, d, r, [&](FightBeginItem& i) {
            i.fightTime = 0.0f;
            i.triggerNumber = 1;
            i.fightBeginTime = param0;
            i.TriggerBuff = trigger;
        })->singleID;
    if (key == "player.level.up") return simple(StatesEnum::LevelUp);
    if (key == "item.pick.up") return simple(StatesEnum::GetItem);
    if (key == "battle.time.loop") {
        TimeLoopItem* item = AddItem<TimeLoopItem>(StatesEnum::TimeLoop, d, r, [&](TimeLoopItem& i) {
            i.TriggerTime = param0;
            i.CurrentTime = 0.0f;
        });
        // Assigned after AddItem has returned, not in the setup callback, so it overrides whatever
        // the item held by then.
        item->TriggerBuff = trigger;
        return item->singleID;
    }
    if (key == "take.damage")
        return AddItem<TakeDamageItem>(StatesEnum::TakeDamage, d, r, [&](TakeDamageItem& i) {
            i.TriggerDamage = param0;
            i.TriggerBuff = trigger;
        })->singleID;
    if (key == "total.damage")
        return AddItem<TakeTotalDamageItem>(StatesEnum::TakeDamageTotal, d, r, [&](TakeTotalDamageItem& i) {
            i.DamageNumber = 0.0f;
            i.TriggerDamageNumber = param0;
            i.TriggerBuff = trigger;
        })->singleID;
    if (key == "boss.defeated") return simple(StatesEnum::KillBoss);
    if (key == "hp.shield")
        return AddItem<ShieldNumberItem>(StatesEnum::ShieldCheck, d, r, [&](ShieldNumberItem& i) {
            i.ShieldTriggerNumber = param0;
            i.TriggerBuff = trigger;
        })->singleID;
    if (key == "undamaged")
        return AddItem<UndamagedItem>(StatesEnum::UnDamaged, d, r, [&](UndamagedItem& i) {
            i.TriggerEffectTime = param0;
            i.TriggerBuff = trigger;
        })->singleID;
    if (key == "stage.passed") return simple(StatesEnum::PassLittleStage);
    if (key == "stage.passed2") return simple(StatesEnum::PassLittleStage2);
    if (key == "relive") return simple(StatesEnum::Relive);
    if (key == "kill.monster") return simple(StatesEnum::KillMonster);
    if (key == "weapon.change") return weapon(1);
    if (key == "all.weapon.type") return weapon(2);
    if (key == "all.weapon.same.type") return weapon(3);
    if (key == "level5.weapon.num") return weapon(4);
    if (key == "kill.monster.type") return plain.operator()<KillMonsterType>(StatesEnum::KillMonsterShow);
    if (key == "halo") return plain.operator()<HeroRingType>(StatesEnum::HeroRingType);
    if (key == "spread.effect.condition")
        return plain.operator()<SpreadEffectCondition>(StatesEnum::SpreadEffectCondition);
    if (key == "dynamic.trigger") {
        auto* item = AddItem<DynamicChangeDaItem>(StatesEnum::DynamicChange, d, r);
        // SingleID, with a capital, is the weapon this bonus belongs to and is what
        // GetWeaponBuffNumber compares; singleID on the next line is the item's own handle and the
        // value returned.
        item->SingleID = weaponsSingleID;
        return item->singleID;
    }
    if (key == "damage.shelled") return plain.operator()<DamageShieldItem>(StatesEnum::DamageShield);
    if (key == "dynamic.switch") return plain.operator()<DynamicSwitchDaItem>(StatesEnum::DynamicSwitch);
    if (key == "weapon.shop.get")
        return AddItem<GetWeaponItem>(StatesEnum::GetWeapon, d, r, [](GetWeaponItem& i) {
            i.hasGetAssignWeapon = false;
        })->singleID;
    if (key == "weapon.shop.discount")
        return plain.operator()<GetWeaponDiscountItem>(StatesEnum::GetWeaponShopDiscount);
    if (key == "weapon.replace") return plain.operator()<ReplaceAllWeaponItem>(StatesEnum::ReplaceAllWeapon);
    // The same class is also added for the key gungroup.hit.addbuff. Only the kind differs, and it
    // decides whether the buff ids go to the caller or onto the owner, so the two must not be
    // swapped.
    if (key == "gungroup.deal.damage") return plain.operator()<GungroupDealDamage>(StatesEnum::GungroupDealDamage);
    if (key == "enemy.take.damage") return plain.operator()<EnemyTakeDamage>(StatesEnum::EnemyTakeDamage);
    if (key == "gungroup.fire.trigger") return plain.operator()<GungroupFireTrigger>(StatesEnum::GungroupFireTrigger);
    if (key == "gungroup.hit.addbuff") return plain.operator()<GungroupHitAddbuff>(StatesEnum::GungroupHitAddbuff);
    if (key == "gungroup.hit.buff") {
        // Allows one item per gun group and enemy. If an item with GunGroup 3 and EnemyID 12 is
        // held, a call with param0 3 from user 12 returns -1, while user 13 still gets its own
        // item.
        if (!user || IsHaveSameEnemyID(static_cast<int>(param0), user->Id())) return -1;
        return AddItem<GungroupHitBuff>(StatesEnum::GungroupHitBuff, d, r, [&](GungroupHitBuff& i) {
            i.EnemyID = user->Id();
        })->singleID;
    }
    if (key == "dynamic.rule") return plain.operator()<DynamicRoleDaItem>(StatesEnum::DynamicRole);
    if (key == "min.max.damage") return plain.operator()<MinMaxItem>(StatesEnum::Minmaxdamage);
    if (key == "buff.start.repeat") return plain.operator()<BuffStartRepeat>(StatesEnum::BuffStartRepea);
    if (key == "roll") return simple(StatesEnum::BeginRoll);
    if (key == "block") return simple(StatesEnum::BeginBlock);
    if (key == "still.stand") return plain.operator()<StillStandItem>(StatesEnum::StillStand);
    if (key == "current.hp.suck") return plain.operator()<HpSuckItem>(StatesEnum::HpSuck);
    if (key == "FixByType") return plain.operator()<FixByTypeItem>(StatesEnum::FixByType);
    if (key == "current.atk.double") return plain.operator()<ATkDoubleItem>(StatesEnum::ATKDouble);
    if (key == "current.atk.firsthit") return plain.operator()<FirstHitItem>(StatesEnum::FirstHit);
    if (key == "current.atk.spike") return plain.operator()<AtkSpikeItem>(StatesEnum::ATKSpike);
    // Uses the plain base class, as the presence of the kind on the list is the only information
    // this buff adds here.
    if (key == "current.drop.double") return plain.operator()<RoleStatesItem>(StatesEnum::DoubleDrop);
    if (key == "current.shield.roll") return plain.operator()<ShieldRollItem>(StatesEnum::ShieldRoll);
    if (key == "current.shield.collision") return plain.operator()<ShieldRoleCollsionItem>(StatesEnum::ShieldCollision);
    if (key == "current.atk.range") return plain.operator()<ATKRangeCritItem>(StatesEnum::ATKRangeCrit);
    if (key == "current.atk.beatback") return plain.operator()<ATKBeatbackItem>(StatesEnum::ATKBeatback);
    if (key == "current.atk.bodycoll") return plain.operator()<ATKBodyCollItem>(StatesEnum::ATKBodyColl);
    if (key == "dynamic.weapon") return plain.operator()<DynamicWeaponDaItem>(StatesEnum::DynamicWeapon);
    if (key == "chapter.pass") return plain.operator()<BuffChapterPass>(StatesEnum::ChapterPass);
    if (key == "damage.overkill") return plain.operator()<OverKillItem>(StatesEnum::OverKill);
    if (key == "roll.end") return simple(StatesEnum::EndRoll);
    if (key == "Level.more") return plain.operator()<LevelMoreItem>(StatesEnum::LevelMore);
    return -1;
}

// buffStatus is stored because GetRolePropertyValues sums each status separately. A zero duration
// gives null, which InsertBuff reports as 0.
RolePropertyItem* RoleStates::BeginRolePropertyChange(float duration, int propertyID, float propertyValue,
                                                      const DataTable_Buff* row, int buffStatus) {
    if (duration == 0.0f) return nullptr;
    return AddItem<RolePropertyItem>(StatesEnum::ChangeRoleProperty, duration, row, [&](RolePropertyItem& i) {
        i.buffStatus = buffStatus;
        i.PropertyID = propertyID;
        i.PropertyValue = propertyValue;
    });
}

namespace {

// Shared by states that must not overlap: a second request is refused, not used to extend the
// first. With blocksMove false, as for StopAni, both movement and skills stay allowed.
template <typename T>
bool BeginBlocking(RoleStates& list, StatesEnum kind, float duration, bool blocksMove) {
    if (duration == 0.0f || list.IsHaveStatus(kind)) return false;
    list.AddItem<T>(kind, duration, nullptr, [&](T& i) {
        i.canMove = !blocksMove;
        i.canUseSkill = !blocksMove;
    });
    return true;
}

// Lengthens a held item when the new duration is greater. Otherwise any non-zero duration goes to
// AddItem, even if an item of that kind is already there, so several may coexist.
template <typename T>
bool BeginExtending(RoleStates& list, StatesEnum kind, float duration) {
    RoleStatesItem* first = list.GetStatus(kind);
    if (first && duration > first->overTime) {
        first->overTime = duration;
        return true;
    }
    if (duration == 0.0f) return false;
    list.AddItem<T>(kind, duration);
    return true;
}

} // namespace

bool RoleStates::BeginStun(float duration) { return BeginBlocking<RoleStunItem>(*this, StatesEnum::Stun, duration, true); }
bool RoleStates::BeginStunAll(float duration) {
    return BeginBlocking<RoleStunAllItem>(*this, StatesEnum::StunAll, duration, true);
}
bool RoleStates::BeginStopAni(float duration) {
    return BeginBlocking<RoleStopAniItem>(*this, StatesEnum::StopAni, duration, false);
}
bool RoleStates::BeginInvincible(float duration) {
    return BeginExtending<RoleInvincibleItem>(*this, StatesEnum::Invincible, duration);
}
bool RoleStates::BeginOnHitProtect(float duration) {
    return BeginExtending<RoleOnHitProtectItem>(*this, StatesEnum::OnHitProtect, duration);
}

// The duration argument only decides whether the hit reaction starts. Its real length is hitTotal
// from the config for hitID, or 0 when there is no such config.
bool RoleStates::BeginBeHIt(float duration, int hitID) {
    if (duration == 0.0f || IsHaveStatus(StatesEnum::SuperArmor)) return false;
    const SAConfig_Hitted* config = Game::Configs ? Game::Configs->GetScriptableConfig<SAConfig_Hitted>(hitID) : nullptr;
    AddItem<BeHitItem>(StatesEnum::HitShow, config ? config->hitTotal : 0.0f, nullptr, [](BeHitItem& i) {
        i.canMove = false;
        i.canUseSkill = false;
    });
    return true;
}

RoleStatesItem* RoleStates::BeginBeatback(Framework::EntityLogic* attacker, float duration, Engine::Vector3 beatbackPos,
                                          float length, int hitID, bool isDead) {
    if (IsHaveStatus(StatesEnum::SuperArmor) || IsHaveStatus(StatesEnum::Beatheight) || InDeadBeatBack()) return nullptr;
    // Runs before the zero check, so a new push replaces the running one, and a call with duration
    // 0 just cancels it. A death knockback was already protected by the test above.
    RemoveState(StatesEnum::Beatback);
    if (duration == 0.0f) return nullptr;
    return AddItem<RoleBeatbackItem>(StatesEnum::Beatback, duration, nullptr, [&](RoleBeatbackItem& i) {
        i.canMove = false;
        i.canUseSkill = false;
        // Height is dropped so the push stays horizontal even when the two roles stand at
        // different levels.
        i.beatbackPos = Flat(beatbackPos);
        i.beatbackLength = length;
        i.hitID = hitID;
        i.isDeadBeatBack = isDead;
        i.attacker = attacker;
    });
}

RoleStatesItem* RoleStates::BeginBeatHeight(float duration, Engine::Vector3 beatbackPos, float length, float height,
                                            bool isdeath) {
    const bool boss = owner->EntityData() && owner->EntityData()->entityType() == EntityType::Boss;
    // Bosses cannot be launched, and a launch in progress is not restarted. Super armour is not
    // consulted here, unlike in BeginBeatback.
    if (duration == 0.0f || IsHaveStatus(StatesEnum::Beatheight) || boss) return nullptr;
    return AddItem<RoleBeatHeightItem>(StatesEnum::Beatheight, duration, nullptr, [&](RoleBeatHeightItem& i) {
        i.canMove = false;
        i.canUseSkill = false;
        i.FlyTime = duration;
        i.beatbackPos = beatbackPos;
        i.beatbackLength = length;
        i.beatbackHeight = height;
        i.isDeadBeatBack = isdeath;
    });
}

bool RoleStates::BeginSuckIn(float duration, Engine::Vector3 suckInDir, float power) {
    if (duration == 0.0f || IsHaveStatus(StatesEnum::SuckIn)) return false;
    AddItem<RoleSuckInItem>(StatesEnum::SuckIn, duration, nullptr, [&](RoleSuckInItem& i) {
        i.canMove = false;
        i.canUseSkill = false;
        i.suckInDir = suckInDir;
        i.suckInPower = power;
    });
    return true;
}

bool RoleStates::BeginSlowDown(float duration, float radio) {
    if (duration == 0.0f || IsHaveStatus(StatesEnum::SlowDown)) return false;
    AddItem<RoleSlowDownItem>(StatesEnum::SlowDown, duration, nullptr, [&](RoleSlowDownItem& i) {
        // Only skills are blocked; canMove is left alone, since a slowed role still walks, with
        // the ratio read back through SlowDownRadio.
        i.canUseSkill = false;
        i.slowDownRadio = radio;
    });
    return true;
}

// Takes no duration: the huge kSwallowTime means the state is meant to be ended by other code, not
// by its timer. A second swallow is refused while one is held.
bool RoleStates::BeginSwallowToSmall(Framework::EntityLogic* bullet, float speed) {
    if (IsHaveStatus(StatesEnum::SwallowToSmall)) return false;
    AddItem<RoleBeSwallowlItem>(StatesEnum::SwallowToSmall, kSwallowTime, nullptr, [&](RoleBeSwallowlItem& i) {
        i.canUseSkill = false;
        i.bullet = bullet;
        i.swallowSpeed = speed;
    });
    return true;
}

} // namespace Kestrune

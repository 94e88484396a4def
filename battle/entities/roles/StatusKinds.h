#pragma once

namespace Kestrune::StatusKind {

// Buff-list status kinds the entities ask about or trigger.
constexpr int Invincible = 5, Beatheight = 9, SlowDown = 10, KillBoss = 19, Relive = 27, KillMonster = 28,
              HitShow = 29, SpreadEffectCondition = 34, OnHitProtect = 46, SkillRoll = 47, BeginBlock = 52,
              ATKDouble = 56, FirstHit = 57, ATKSpike = 58, DoubleDrop = 59, ATKRangeCrit = 62, OverKill = 68;

} // namespace Kestrune::StatusKind

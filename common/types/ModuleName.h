#pragma once

namespace Kestrune {

// Features that unlock as the player progresses.
enum class ModuleName {
    Fight = 1,
    Shop = 2,
    BuyEnergy = 3,
    Skill = 4,
    Talent = 5,
    Equip = 6,
    Endless = 7,
    IdleReward = 8,
    Challenge = 9,
    Task = 10,
    OnLineReward = 11,
};

} // namespace Kestrune

#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Kestrune {

// Start-up steps of the layers above the app shell (the meta-game controllers). They register before the
// game starts; the preload runs them once, after the data modules, by slot and then in registration order.
class PreloadSteps {
public:
    // The slots, in the order the controllers start.
    enum Slot {
        MissionQuests = 10,
        TitanTalents = 20,
        Weapons = 30,
        EnergyExchange = 40,
        Shop = 50,
        ClientTime = 60,
        RedDots = 70,
        FightTalents = 80,
        Unlocks = 90,
        Activities = 100,
        IdleRewardRedDot = 110,
    };

    // A step of a name already registered replaces it.
    static void Register(int slot, std::string name, std::function<void()> step);
    static void RunAll();
    // The registered names in running order.
    static std::vector<std::string> Names();
    static void Clear();
};

} // namespace Kestrune

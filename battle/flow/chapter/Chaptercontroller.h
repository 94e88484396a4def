#pragma once

#include "app/pools/ISingleton.h"

namespace Kestrune {

class RoleEntity;

// Owns the hero for the whole run: shows it once, before the first battle, far from any fight until a stage
// places it.
class Chaptercontroller final : public ISingleton<Chaptercontroller> {
public:
    static constexpr int m_Def_HeroID = 800;

    // Shows the hero when it has not been shown yet in this run.
    void InitData();
    void Reset();
    // The hero in control, none before it has been shown.
    RoleEntity* HeroInCtrl() const;

private:
    int heroEntityId_ = 0;
};

} // namespace Kestrune

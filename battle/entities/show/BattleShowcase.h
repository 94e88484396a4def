#pragma once

namespace Kestrune {

// Until the battle flow lands, a fight shows the hero and a stream of enemies from their table rows through
// the entity manager: the enemies chase the hero and hurt it by contact, the hero shoots the nearest one, and
// their born, hit and die states run and their instances are recycled.
class BattleShowcase {
public:
    void Enter();
    void Update(float elapse);
    void Leave();

    int enemiesShown() const { return enemiesShown_; }

private:
    void ShowRole(int roleId, bool boss, float angle);
    // The hero shoots the nearest enemy; the boss shoots the hero.
    void Fight(float elapse);

    float sinceSpawn_ = 0.0f;
    float sinceShot_ = 0.0f;
    float sinceBossShot_ = 0.0f;
    int enemiesShown_ = 0;
    int next_ = 0;
    int enemyKind_ = 0;
    bool bossShown_ = false;
};

} // namespace Kestrune

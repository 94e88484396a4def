#pragma once

#include <string>
#include <vector>

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/ObjectRef.h"

namespace Kestrune {

class EnemyEntity;

// One enemy health bar: the health as a number and a slider, shown while the health is not full and for
// `endlastTime` seconds of game time after its last change.
struct HPBarItem {
    Engine::ObjectRef object;
    int entityId = 0; // the role followed; 0 while the bar is free
    float endlastTime = 1.0f;
    float currentlastTime = 1.0f;

    // Redraws the bar from the role's health and restarts its countdown.
    void HealthRefresh(float currentHp, float maxHp);
    static std::string HealthText(float currentHp);
};

// The enemy health bars, pooled: a hit enemy gets a bar that follows it on screen under the HUD; bars go back to
// the pool when their enemy is gone. The battle's manager is the component of its loaded template.
class HpBarManager final : public Engine::Component {
public:
    static constexpr int kPoolCapacity = 16;
    // The loaded template's manager, none before it has arrived.
    static HpBarManager* Instance() { return current_; }

    // Where bars are drawn (the HUD's bar layer), nullptr when the HUD closes: every bar goes back to the pool.
    void SetRoot(Engine::GameObject* root);
    // The bar of a hit enemy, made or taken from the pool, redrawn.
    HPBarItem* CreateHPBarItem(EnemyEntity& enemy);
    void HideHPBar(HPBarItem& item);
    // Follows the enemies on screen, counts down and frees the bars of enemies that are gone.
    void Update(float deltaTime);
    int activeBars() const;

protected:
    using Engine::Component::Update;
    void Awake() override { current_ = this; }
    void OnDestroy() override;

private:
    inline static HpBarManager* current_ = nullptr;

    HPBarItem* Find(int entityId);

    Engine::ObjectRef root_;
    std::vector<HPBarItem> bars_;
};

} // namespace Kestrune

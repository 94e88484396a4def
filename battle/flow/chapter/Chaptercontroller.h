#pragma once

#include <string>

#include "app/pools/ISingleton.h"
#include "platform/engine/scene/ObjectRef.h"

namespace Engine {
class Transform;
}
namespace Engine::Render {
class Camera;
}
namespace Engine::UI {
class FloatingTextManager;
}

namespace Kestrune {

class RoleEntity;

// Owns the hero for the whole run: shows it once, before the first battle, far from any fight until a stage
// places it; and loads the battle's screen managers (floating texts, health bars, ground warnings, damage
// numbers) from their templates, kept across scene changes.
class Chaptercontroller final : public ISingleton<Chaptercontroller> {
public:
    static constexpr int m_Def_HeroID = 800;
    static constexpr const char* kManagerFolder = "Assets/Res/Element/";

    // Shows the hero and loads the screen managers unless both text managers are there; a call while they
    // load, or while the hero is still shown, shows no second hero.
    void InitData();
    // Forgets the hero and drops the screen managers (the run ends).
    void Reset();
    // The hero in control, none before it has been shown.
    RoleEntity* HeroInCtrl() const;
    // The camera of the hero's and the screen-space text managers.
    void SetTextCamera(Engine::Render::Camera* camera);
    // Damage the hero or a follower body took, as a stacking text of style "normal" and group "role" rising
    // from its transform; nothing before the hero's text manager has arrived.
    void ShowHeroDamage(Engine::Transform* at, float damage);

    // The loaded text managers, none until their template has arrived (or when it failed to load). The health
    // bars, ground warnings and damage numbers are reached through their own managers' instances.
    Engine::UI::FloatingTextManager* m_FloatingText() const;
    Engine::UI::FloatingTextManager* m_RoleFloatingText() const;
    Engine::UI::FloatingTextManager* TextDamageManager_UI() const;
    // Loads still under way.
    int pendingLoads() const { return pendingLoads_; }

private:
    void InitHeros();
    // Loads the template `name` of the manager folder; `loaded` takes the instance, kept across scenes.
    void LoadManager(const std::string& name, int priority, Engine::ObjectRef& loaded);

    int heroEntityId_ = 0;
    int pendingLoads_ = 0;
    Engine::ObjectRef floatingText_, roleFloatingText_, uiFloatingText_, hpBars_, directors_, meshText_;
};

} // namespace Kestrune

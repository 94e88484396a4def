#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/utility/ViewCamera.h"
#include "platform/engine/scene/ObjectRef.h"
#include "platform/engine/tween/Tween.h"

namespace Engine {
class Transform;
namespace Render {
class Camera;
}
} // namespace Engine

namespace Framework {
class GameEventArgs;
}

namespace Kestrune {

class BulletEntity;
class RoleEntity;
class SkillExtension;

// A preview scene's camera as the aiming helpers see it; without the camera a screen-sized view that sees
// nothing.
class SkillShowCameraView final : public IViewCamera {
public:
    explicit SkillShowCameraView(const Engine::ObjectRef& cameraObject) : cameraObject_(cameraObject) {}

    int pixelWidth() const override;
    int pixelHeight() const override;
    Engine::Vector3 WorldToScreenPoint(Engine::Vector3 world) const override;
    std::optional<Engine::Vector3> CastGroundRay(Engine::Vector2 screenPoint) const override;

private:
    Engine::Render::Camera* camera() const;
    const Engine::ObjectRef& cameraObject_;
};

// One preview scene, far from the battle on the depth axis: a show hero that plays a weapon's skill, the spawn
// points of preview enemies and a camera that draws into a render texture for a card view.
class SkillShowItem {
public:
    static constexpr const char* kTemplatePath = "Assets/Res/Element/SkillShow.prefab";
    static constexpr int kTemplatePriority = 50;
    static constexpr float kStartDelay = 0.5f;

    SkillShowItem();
    ~SkillShowItem();
    SkillShowItem(const SkillShowItem&) = delete;
    SkillShowItem& operator=(const SkillShowItem&) = delete;

    // Loads the scene template; once it is there the scene stands at (0, 0, id x 10000 + 20000) with its
    // name appended, its camera off, and its show hero on the way.
    void Init(std::string_view name, int id);
    void Show();
    void Close();
    // Clears the show hero's bullets and plays the skill half a second later (against the preview enemies).
    void StartShowSkill(int skillId);
    void StopShowSkill();
    void PauseShowSkill(bool isPause);
    // Kills the preview enemies that still exist, without drops or death effects.
    void ClearAllEnemy();
    // Ends the show hero's bullets and releases its boss bullets.
    void ClearRoleBullet();
    // The preview enemies back on the spawn points, one each; the list is emptied when they do not match.
    void ResetShowPos();
    void RemoveAllSkill();
    bool CheckRoleBullet(const BulletEntity& bullet) const;

    // The show hero once it has appeared, and while it is shown.
    RoleEntity* ShowHero() const;
    Engine::Render::Camera* CurrentCamera() const;
    Engine::Transform* SkillShowRoot() const;
    Engine::Transform* SpawnRoot() const;
    Engine::Transform* HeroRoot() const;
    const IViewCamera& CameraView() const { return cameraView_; }
    bool StartPending() const { return _sequence && _sequence->IsActive(); }

    int m_Def_HeroID = 700;
    int m_Show_EntityID = 0;
    std::vector<int> m_Show_EnemyIDList;

private:
    void OnTemplateLoaded(const std::string& name, int id, const std::string& bytes);
    void OnShowEntitySuccess(const void* sender, Framework::GameEventArgs& e);
    SkillExtension* HeroSkills() const;
    void KillSequence();

    Engine::ObjectRef skillShowRoot_, spawnRoot_, heroRoot_, camera_;
    bool heroShown_ = false;
    bool subscribed_ = false;
    SkillShowCameraView cameraView_{camera_};
    Engine::Tweening::TweenPtr _sequence;
    // Load callbacks that outlive the scene find it gone.
    std::shared_ptr<SkillShowItem*> self_;
};

} // namespace Kestrune

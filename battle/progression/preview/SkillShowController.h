#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Kestrune {

class SkillExtension;

// One preview scene: a show hero, its camera's render target and the preview enemies, far from the battle.
class SkillShowItem {
public:
    static constexpr int m_Def_HeroID = 700;
    static constexpr float kStartDelay = 0.5f;

    bool cameraShown = false;
    std::string renderTarget;          // the camera's target texture, none until asked for
    int m_Show_EntityID = 0;
    SkillExtension* heroSkills = nullptr;  // the show hero's skills once it exists
    std::vector<int> m_Show_EnemyIDList;

    void Show() { cameraShown = true; }
    void Close();
    // The skill starts after half a second; a stop before then cancels it.
    void StartShowSkill(int skillId);
    void StopShowSkill();
    void PauseShowSkill(bool isPause);
    void Tick(float seconds);
    bool pending() const { return pendingSkill_.has_value(); }

private:
    std::optional<int> pendingSkill_;
    float pendingSeconds_ = 0.0f;
};

// The preview scenes of the run's skill cards. Nothing adds a scene yet, so while the list is empty every
// operation walks nothing and bullets are seen through the main camera.
class SkillShowController {
public:
    static SkillShowController* Instance;

    // Once per run: the empty scene list.
    void Init();
    void Show();
    void Close();
    void StartShowSkill(int skillId);
    void StopShowSkill();
    void PauseShowSkill(bool isPause);
    void ClearAll();
    void Tick(float seconds);
    // The camera scene of a bullet launched by a show hero; none otherwise (the main camera then serves).
    std::optional<int> GetCurrentCameraByBullet(int launcherEntityId) const;
    // The render target of the next scene (0 and 1 in turn); none without that scene.
    std::optional<std::string> GetRenderTextureNext(int& pos);

    std::vector<SkillShowItem> SkillShowItemList;
    bool m_isShow = false;
    int currentPos = 0;
};

} // namespace Kestrune

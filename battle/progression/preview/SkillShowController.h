#pragma once

#include <memory>
#include <vector>

#include "battle/progression/preview/SkillShowItem.h"
#include "platform/engine/math/Rect.h"

namespace Engine::Render {
class RenderTexture;
}

namespace Kestrune {

// The preview scenes of the run's skill cards: a card view starts, pauses and stops a skill in every scene
// and shows a scene's render texture; bullets of a show hero are seen through its scene's camera while the
// previews are shown.
class SkillShowController {
public:
    static SkillShowController* Instance;
    static constexpr int kSceneCount = 2;
    static constexpr int kTextureDepthBits = 32;

    // Once per run: an empty scene list, and this is the instance.
    void Init();
    // The run's preview scenes, made once.
    void CreateScenes();
    // The end of the run: the scenes go and this is no longer the instance.
    void Shutdown();
    void Show();
    void Close();
    void StartShowSkill(int skillId);
    void StopShowSkill();
    void PauseShowSkill(bool isPause);
    // Every scene loses its preview enemies (the fight is left).
    void ClearAll();
    // The camera of the scene whose show hero launched the bullet; none when no scene matches.
    const IViewCamera* GetCurrentCameraByBullet(const BulletEntity& bullet) const;
    // The target texture of a scene's camera, made of the rectangle's size when the camera has none; none
    // without that scene or its camera.
    std::shared_ptr<Engine::Render::RenderTexture> GetRenderTexture(Engine::Rect rect);
    std::shared_ptr<Engine::Render::RenderTexture> GetRenderTexture(int pos, Engine::Rect rect);
    // The scenes take turns: the next one (0 and 1 in turn) is handed out as `pos` with its texture.
    std::shared_ptr<Engine::Render::RenderTexture> GetRenderTextureNext(Engine::Rect rect, int skillId, int& pos);
    // Every scene camera without a target texture gets one of that size.
    void InitRenderTexture(Engine::Rect rect);

    std::vector<std::unique_ptr<SkillShowItem>> SkillShowItemList;
    bool m_isShow = false;
    int currentPos = 0;
};

// Bullets ask the running controller which camera they are seen through.
void InstallSkillShowCameras();
void UninstallSkillShowCameras();

} // namespace Kestrune

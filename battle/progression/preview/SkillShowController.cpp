/*
 * Keeps the run's preview scenes and passes each request on to them: showing, closing, starting,
 * pausing and stopping a skill go to every scene, while a texture request goes to one scene by
 * position. Init makes this object the shared Instance with no scenes, and CreateScenes must
 * follow before the other calls have anything to act on. The installed bullet hook reads Instance
 * and m_isShow at the moment a bullet asks, so it needs no reinstalling when a run ends.
 */
#include "battle/progression/preview/SkillShowController.h"

#include <string>

#include "battle/bullets/BulletEntity.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/RenderTexture.h"

namespace Kestrune {

SkillShowController* SkillShowController::Instance = nullptr;

namespace {

std::shared_ptr<Engine::Render::RenderTexture> TextureOf(SkillShowItem& item, Engine::Rect rect) {
    Engine::Render::Camera* camera = item.CurrentCamera();
    if (!camera) return nullptr;
    // The rectangle counts only on the first request: a camera that already has a target keeps it,
    // and later calls with another size get the same texture back.
    if (!camera->targetTexture())
        camera->setTargetTexture(Engine::Render::RenderTexture::Create(
            static_cast<int>(rect.width), static_cast<int>(rect.height), SkillShowController::kTextureDepthBits));
    return camera->targetTexture();
}

} // namespace

void SkillShowController::Init() {
    // A second Init, on this or another controller, changes nothing until Shutdown has released
    // the instance.
    if (Instance) return;
    m_isShow = false;
    SkillShowItemList.clear();
    Instance = this;
}

void SkillShowController::CreateScenes() {
    if (!SkillShowItemList.empty()) return;
    for (int id = 0; id < kSceneCount; ++id) {
        auto item = std::make_unique<SkillShowItem>();
        item->Init("_" + std::to_string(id), id);
        SkillShowItemList.push_back(std::move(item));
    }
}

void SkillShowController::Shutdown() {
    SkillShowItemList.clear();
    m_isShow = false;
    currentPos = 0;
    // A controller that never became the instance must not clear the pointer of the one that did.
    if (Instance == this) Instance = nullptr;
}

void SkillShowController::Show() {
    m_isShow = true;
    for (auto& item : SkillShowItemList) item->Show();
}

void SkillShowController::Close() {
    m_isShow = false;
    for (auto& item : SkillShowItemList) item->Close();
}

void SkillShowController::StartShowSkill(int skillId) {
    for (auto& item : SkillShowItemList) item->StartShowSkill(skillId);
}

void SkillShowController::StopShowSkill() {
    ClearAll();
    for (auto& item : SkillShowItemList) item->StopShowSkill();
}

void SkillShowController::PauseShowSkill(bool isPause) {
    for (auto& item : SkillShowItemList) item->PauseShowSkill(isPause);
}

void SkillShowController::ClearAll() {
    for (auto& item : SkillShowItemList) item->ClearAllEnemy();
}

const IViewCamera* SkillShowController::GetCurrentCameraByBullet(const BulletEntity& bullet) const {
    for (const auto& item : SkillShowItemList)
        if (item->CheckRoleBullet(bullet)) return &item->CameraView();
    return nullptr;
}

std::shared_ptr<Engine::Render::RenderTexture> SkillShowController::GetRenderTexture(Engine::Rect rect) {
    return GetRenderTexture(0, rect);
}

std::shared_ptr<Engine::Render::RenderTexture> SkillShowController::GetRenderTexture(int pos, Engine::Rect rect) {
    if (pos < 0 || pos >= static_cast<int>(SkillShowItemList.size())) return nullptr;
    return TextureOf(*SkillShowItemList[static_cast<size_t>(pos)], rect);
}

std::shared_ptr<Engine::Render::RenderTexture> SkillShowController::GetRenderTextureNext(Engine::Rect rect, int,
                                                                                          int& pos) {
    // currentPos starts at 0, so the first call hands out scene 1, the second scene 0, then 1
    // again.
    currentPos = currentPos == 0 ? 1 : 0;
    pos = currentPos;
    return GetRenderTexture(pos, rect);
}

void SkillShowController::InitRenderTexture(Engine::Rect rect) {
    for (auto& item : SkillShowItemList) TextureOf(*item, rect);
}

void InstallSkillShowCameras() {
    BulletEntity::previewCamera = [](const BulletEntity& bullet) -> std::optional<const IViewCamera*> {
        const SkillShowController* previews = SkillShowController::Instance;
        // The two negative answers differ: nullopt while no previews are shown, but an optional
        // holding a null pointer when they are shown and no scene's hero launched this bullet.
        if (!previews || !previews->m_isShow) return std::nullopt;
        return previews->GetCurrentCameraByBullet(bullet);
    };
}

void UninstallSkillShowCameras() { BulletEntity::previewCamera = nullptr; }

} // namespace Kestrune

#include "battle/progression/preview/SkillShowController.h"

#include "battle/skills/component/SkillExtension.h"

namespace Kestrune {

SkillShowController* SkillShowController::Instance = nullptr;

void SkillShowItem::Close() {
    cameraShown = false;
    if (heroSkills) heroSkills->StopShowHeroSkill();
}

void SkillShowItem::StartShowSkill(int skillId) {
    pendingSkill_ = skillId;
    pendingSeconds_ = kStartDelay;
}

void SkillShowItem::StopShowSkill() {
    if (heroSkills) heroSkills->StopShowHeroSkill();
    pendingSkill_.reset();
}

void SkillShowItem::PauseShowSkill(bool isPause) {
    if (heroSkills) heroSkills->PauseShowHeroSkill(isPause);
}

void SkillShowItem::Tick(float seconds) {
    if (!pendingSkill_) return;
    pendingSeconds_ -= seconds;
    if (pendingSeconds_ > 0.0f) return;
    const int skill = *pendingSkill_;
    pendingSkill_.reset();
    // The preview enemies are not spawned yet: the skill plays against none.
    if (heroSkills) heroSkills->StartShowHeroSkill(skill, {}, 0.0f);
}

void SkillShowController::Init() {
    if (Instance) return;
    m_isShow = false;
    SkillShowItemList.clear();
    Instance = this;
}

void SkillShowController::Show() {
    m_isShow = true;
    for (SkillShowItem& item : SkillShowItemList) item.Show();
}

void SkillShowController::Close() {
    m_isShow = false;
    for (SkillShowItem& item : SkillShowItemList) item.Close();
}

void SkillShowController::StartShowSkill(int skillId) {
    for (SkillShowItem& item : SkillShowItemList) item.StartShowSkill(skillId);
}

void SkillShowController::StopShowSkill() {
    ClearAll();
    for (SkillShowItem& item : SkillShowItemList) item.StopShowSkill();
}

void SkillShowController::PauseShowSkill(bool isPause) {
    for (SkillShowItem& item : SkillShowItemList) item.PauseShowSkill(isPause);
}

void SkillShowController::ClearAll() {
    for (SkillShowItem& item : SkillShowItemList) item.m_Show_EnemyIDList.clear();
}

void SkillShowController::Tick(float seconds) {
    for (SkillShowItem& item : SkillShowItemList) item.Tick(seconds);
}

std::optional<int> SkillShowController::GetCurrentCameraByBullet(int launcherEntityId) const {
    for (size_t i = 0; i < SkillShowItemList.size(); ++i)
        if (SkillShowItemList[i].m_Show_EntityID == launcherEntityId) return static_cast<int>(i);
    return std::nullopt;
}

std::optional<std::string> SkillShowController::GetRenderTextureNext(int& pos) {
    currentPos = currentPos == 0 ? 1 : 0;
    pos = currentPos;
    if (static_cast<size_t>(pos) >= SkillShowItemList.size()) return std::nullopt;
    SkillShowItem& item = SkillShowItemList[static_cast<size_t>(pos)];
    if (item.renderTarget.empty()) item.renderTarget = "SkillShow" + std::to_string(pos);
    return item.renderTarget;
}

} // namespace Kestrune

// The HUD's tutorial tips of a new player's first stage and the enemy it freezes meanwhile.
#include "battle/entities/roles/EnemyEntity.h"
#include "battle/entities/roles/BaseRoleEntity.h"
#include "battle/entities/show/BattleHero.h"
#include "battle/entities/show/EntityUtility.h"
#include "battle/presentation/FormNodes.h"
#include "battle/presentation/hud/MainFightForm.h"
#include "platform/engine/ui/Text.h"

namespace Kestrune {

namespace {
constexpr const char* kWeaponTip = "StepWeaponTip";
constexpr const char* kBossTip = "StepBossTip";
using FormNodes::Node;
using FormNodes::NodeComponent;
} // namespace

// Both tips share one hide timer, so showing either one cancels a hide queued for the other. Shown
// with delay 0, a tip stays up with nothing queued; with delay 3 it is queued to hide after 3
// seconds.
void MainFightForm::ShowTTTip(const char* tip, const char* text, bool show, const std::string& txt, float delay) {
    FormNodes::SetActive(Node(gameObject(), tip), show);
    if (show) {
        FormNodes::SetText(NodeComponent<Engine::UI::Text>(gameObject(), text), txt);
        queueToHideTTip = false;
    }
    // This has to follow the cancel above, which would otherwise drop the delay just queued.
    if (delay > 0.0f) {
        queueToHideTTip = true;
        queueToHideTTime = delay;
    }
}

void MainFightForm::ShowTTWeaponTip(bool show, const std::string& txt, float delay) {
    ShowTTTip(kWeaponTip, "TTip_WeaponText", show, txt, delay);
}

void MainFightForm::ShowTTBossTip(bool show, const std::string& txt, float delay) {
    ShowTTTip(kBossTip, "TTip_BossText", show, txt, delay);
}

void MainFightForm::ShowTTBossHand(bool show) { FormNodes::SetActive(Node(gameObject(), "StepHandTip"), show); }

void MainFightForm::UpdateTTTips(float deltaTime) {
    // The short circuit lets the time run down only while a hide is queued. With 0.05 left and
    // steps of 0.02, the third call reaches -0.01 and hides.
    if (!queueToHideTTip || (queueToHideTTime -= deltaTime) > 0.0f) return;
    queueToHideTTip = false;
    // The timer does not record which tip queued it, so both are hidden.
    FormNodes::SetActive(Node(gameObject(), kWeaponTip), false);
    FormNodes::SetActive(Node(gameObject(), kBossTip), false);
}

void MainFightForm::PauseTTBoss(EnemyEntity* enemy) {
    if (!enemy) return;
    ttBoss = enemy->Id();
    enemy->SetScaleTime(0.0f);
}

void MainFightForm::UnpauseTTBoss() {
    // Looked up by id: a boss released meanwhile is not touched.
    if (ttBoss != 0)
        if (auto* boss = EntityUtility::GetEntityLogic<EnemyEntity>(ttBoss)) boss->SetScaleTime(1.0f);
    // Zero means no boss is held, so a repeated call leaves time scales alone but still turns the
    // hero's skills on.
    ttBoss = 0;
    if (BaseRoleEntity* hero = BattleHero::Role())
        if (IRoleSkills* skills = hero->SkillExtension()) skills->ActiveSkillSystem(true);
}

} // namespace Kestrune

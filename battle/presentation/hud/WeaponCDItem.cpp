/*
 * Runs one weapon slot through a cycle of idle, cooling and dropped. SetData gives the slot its
 * weapon and draws it; before that, triggers, refreshes and updates have no effect on it. A
 * trigger event for its gun group starts the cooldown, Update counts it down, and the end hands
 * the skill group found by ShowData to the fight's DropWeapon. Event handlers are bound to the
 * slot in Awake and must be removed in OnDestroy.
 */
#include "battle/presentation/hud/WeaponCDItem.h"

#include <fmt/format.h>

#include "app/Game.h"
#include "app/utility/AssetUtility.h"
#include "app/utility/SpriteLoading.h"
#include "battle/flow/fight/FightGameController.h"
#include "battle/presentation/FormNodes.h"
#include "battle/progression/CombatSkillController.h"
#include "battle/progression/RogueFight.h"
#include "common/events/WeaponEvents.h"
#include "data/tables/DataTables.h"
#include "platform/engine/Time.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/framework/datatable/DataTableComponent.h"
#include "platform/framework/event/EventComponent.h"

namespace Kestrune {

namespace {

using Framework::EventHandler;

constexpr float kDropDistance = 4.0f;

} // namespace

// The flag is set before the lookups, so they run once and a child not found then is not searched
// for again. Public methods call this themselves because they may run before the first Update.
void WeaponCDItem::BindNodes() {
    if (bound_) return;
    bound_ = true;
    Engine::GameObject* root = gameObject();
    mImage_Weapon_Dialog_Icon = FormNodes::NodeComponent<Engine::UI::Image>(root, "Image_Weapon_Dialog_Icon");
    mText_Weapon_Level = FormNodes::NodeComponent<Engine::UI::Text>(root, "Text_Weapon_Level");
    mCDbg = FormNodes::NodeComponent<Engine::UI::Image>(root, "CDbg");
    cdTimeText = FormNodes::NodeComponent<Engine::UI::Text>(root, "cdTime");
}

// The events reach hidden slots too: a cooldown shows its slot.
void WeaponCDItem::Awake() {
    if (Game::Event) {
        Game::Event->SafeSubscribe(OnWeaponChangedAoyi::EventId(), EventHandler::Bind<&WeaponCDItem::OnAoyi>(this));
        Game::Event->SafeSubscribe(OnTriggerWeaponCDEventArgs::EventId(), EventHandler::Bind<&WeaponCDItem::OnTrigger>(this));
    }
}

void WeaponCDItem::OnDestroy() {
    if (!Game::Event) return;
    // The handlers are built from the same methods and object as in Awake, so they name the same
    // subscriptions. Left in place, they would point to a destroyed slot.
    Game::Event->SafeUnsubscribe(OnWeaponChangedAoyi::EventId(), EventHandler::Bind<&WeaponCDItem::OnAoyi>(this));
    Game::Event->SafeUnsubscribe(OnTriggerWeaponCDEventArgs::EventId(), EventHandler::Bind<&WeaponCDItem::OnTrigger>(this));
}

void WeaponCDItem::OnAoyi(const void*, Framework::GameEventArgs& e) {
    if (auto* aoyi = e.As<OnWeaponChangedAoyi>()) RefreshData(aoyi->gunGroup);
}

void WeaponCDItem::OnTrigger(const void*, Framework::GameEventArgs& e) {
    if (auto* trigger = e.As<OnTriggerWeaponCDEventArgs>()) TriggerCD(trigger->itemId);
}

void WeaponCDItem::SetData(const WeaponCDData& data) {
    BindNodes();
    // New data also ends a running cooldown without a drop.
    mWeaponData = data;
    hasData_ = true;
    isCding = false;
    cdtime = data.cdTime;
    ShowData();
}

void WeaponCDItem::ShowData() {
    BindNodes();
    // The group for level 1 is the starting point; during a fight CheckSkillChangeAoyi may swap it
    // for another. The result is kept because the drop at the end of the cooldown uses it too.
    skillGroupId_ = CombatSkillController::Instance().GetSkillGroupIdByGunGroupAndLevel(mWeaponData.gunGroupId, 1);
    if (FightGameController::Instance) {
        skillGroupId_ = IRogueFight::Current().CheckSkillChangeAoyi(skillGroupId_);
        FormNodes::SetText(mText_Weapon_Level,
                           fmt::format("Lv.{0}", IRogueFight::Current().GetTotalLevelByGunGroup(mWeaponData.gunGroupId)));
    } else {
        FormNodes::SetText(mText_Weapon_Level, "Lv.1");
    }
    const auto* table = Game::DataTable ? Game::DataTable->GetDataTable<DataTable_SkillGroup>() : nullptr;
    // Without the table or the row, the icon keeps its previous sprite.
    if (const DataTable_SkillGroup* group = table ? table->GetDataRow(skillGroupId_) : nullptr)
        Tools::LoadImageSprite(mImage_Weapon_Dialog_Icon, AssetUtility::GetIconPath(group->SkillGroupIcon()), false);
}

void WeaponCDItem::ResetLevel() {
    BindNodes();
    if (!hasData_) return;
    const int level = IRogueFight::Current().GetTotalLevelByGunGroup(mWeaponData.gunGroupId);
    FormNodes::SetText(mText_Weapon_Level, fmt::format("Lv.{0}", level));
    // This only ever shows the slot: at level 0 the text is rewritten and the visibility stays as
    // it was.
    if (level > 0) Show();
}

void WeaponCDItem::RefreshData(int gunGroup) {
    if (hasData_ && gunGroup == mWeaponData.gunGroupId) ShowData();
}

void WeaponCDItem::TriggerCD(int itemId) {
    BindNodes();
    // The event's item id is compared with the gun group, as the event reaches every subscribed
    // slot.
    if (!hasData_ || itemId != mWeaponData.gunGroupId) return;
    isCding = true;
    // A trigger during a running cooldown starts it again from the full length.
    cdtime = mWeaponData.cdTime;
    Show();
}

void WeaponCDItem::Show() {
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
}

void WeaponCDItem::Update() {
    BindNodes();
    if (!hasData_) return;
    if (!isCding) {
        // While idle, cdtimeLeft() therefore reports the full length, not zero.
        cdtime = mWeaponData.cdTime;
        FormNodes::SetActive(cdTimeText ? cdTimeText->gameObject() : nullptr, false);
        return;
    }
    // The update that crosses zero still draws and returns; the drop comes on the next one. With a
    // length of 2 and 0.5 left after the step, the fill is 0.25.
    if (cdtime > 0.0f) {
        cdtime -= Engine::Time::deltaTime();
        FormNodes::SetText(cdTimeText, fmt::format("{:.2f}s", cdtime));
        FormNodes::SetFill(mCDbg, mWeaponData.cdTime > 0.0f ? cdtime / mWeaponData.cdTime : 0.0f);
        FormNodes::SetActive(cdTimeText ? cdTimeText->gameObject() : nullptr, true);
        return;
    }
    // Clearing the flag makes the drop happen once per cooldown, and the next update hides the
    // time text through the idle branch.
    isCding = false;
    IRogueFight::Current().DropWeapon(skillGroupId_, kDropDistance);
}

} // namespace Kestrune

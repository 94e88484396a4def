// The battle HUD's debug panel: live hero figures and tester operations. Every operation runs only while the
// debug console is on (the stored setting "Debug.Console" at 1).
#include <fmt/format.h>

#include "app/Game.h"
#include "app/procedures/ProFight.h"
#include "app/ui/UIExtension.h"
#include "app/widgets/InputControl.h"
#include "battle/entities/data/BaseRoleData.h"
#include "battle/entities/pickups/PickableData.h"
#include "battle/entities/pickups/PickupTools.h"
#include "battle/entities/roles/RoleData.h"
#include "battle/entities/roles/RoleEntity.h"
#include "battle/entities/show/BattleHero.h"
#include "battle/flow/fight/FightGameController.h"
#include "battle/flow/waves/WaveController.h"
#include "battle/presentation/FightStatus.h"
#include "battle/presentation/FormNodes.h"
#include "battle/presentation/hud/MainFightForm.h"
#include "battle/skills/buffs/RoleStates.h"
#include "battle/skills/component/SkillExtension.h"
#include "data/save/SaveDataComponent.h"
#include "data/save/records/PassAfkData.h"
#include "data/save/records/PassSaveData.h"
#include "data/tables/DataTables.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/Text.h"
#include "platform/framework/datatable/DataTableComponent.h"
#include "platform/framework/debugger/DebuggerComponent.h"
#include "platform/framework/procedure/ProcedureComponent.h"
#include "platform/framework/ui/UIComponent.h"

namespace Kestrune {

namespace {

using FormNodes::Node;
using FormNodes::NodeComponent;

// Asked afresh by each operation instead of being stored, so buttons of a panel that is already
// open stop working as soon as this turns false.
bool DebugOn() { return Framework::DebuggerComponent::IsActiveWindow(); }

RoleEntity* DebugHero() { return dynamic_cast<RoleEntity*>(BattleHero::Get()); }
// Null both without a hero and when the hero's states are not a RoleStates, so callers need only
// one check.
RoleStates* HeroStates() {
    RoleEntity* hero = DebugHero();
    return hero ? dynamic_cast<RoleStates*>(hero->RoleStates()) : nullptr;
}

// Null while the data table component is missing; callers test the result before they look up or
// walk rows.
template <typename Row>
const Framework::DataTable<Row>* Table() {
    return Game::DataTable ? Game::DataTable->GetDataTable<Row>() : nullptr;
}

} // namespace

// The number in an input field of the panel; empty or not a number: none.
std::optional<int> MainFightForm::DebugField(const char* name) const {
    auto* field = NodeComponent<Engine::UI::InputField>(gameObject(), name);
    if (!field || field->text().empty()) return std::nullopt;
    try {
        size_t used = 0;
        // std::stoi stops at the first character that doesn't fit and reports how far it read.
        // "12a" yields 12 with used at 2 of 3 characters, so the length check below rejects it,
        // while "-5" passes.
        const int value = std::stoi(field->text(), &used);
        if (used == field->text().size()) return value;
    } catch (const std::exception&) {
    }
    // Reached by trailing characters and by the exceptions std::stoi throws for text without a
    // number or a value too large for int.
    return std::nullopt;
}

void MainFightForm::OnShowDebug() {
    if (DebugOn()) FormNodes::SetActive(Node(gameObject(), "DebugNode"), true);
}

// Takes no console check, so a panel left open when the console goes off can still be closed.
void MainFightForm::OnCloseDebug() { FormNodes::SetActive(Node(gameObject(), "DebugNode"), false); }

void MainFightForm::OnAddWaveDebug() {
    // The field is read before the console check here and in the operations below; reading changes
    // nothing, and the combined test then covers all the preconditions at once.
    const std::optional<int> wave = DebugField("WaveInputField");
    if (!DebugOn() || !wave) return;
    const bool ok = WaveController::Instance().SpawnWaveDebug(*wave);
    Engine::Log::Info((ok ? "添加buff 成功 " : "添加buff 失败 ") + std::to_string(*wave));
}

void MainFightForm::OnAddAllWaveDebug() {
    if (!DebugOn()) return;
    // Both ends are included, making 30 waves in one press. An id that fails is only logged and
    // the loop carries on.
    for (int id = 101; id <= 130; ++id) {
        const bool ok = WaveController::Instance().SpawnWaveDebug(id);
        Engine::Log::Info((ok ? "添加buff 成功 " : "添加buff 失败 ") + std::to_string(id));
    }
}

void MainFightForm::OnAddBuffNew() {
    const std::optional<int> buff = DebugField("AddBuffInputField");
    RoleStates* states = HeroStates();
    if (!DebugOn() || !buff || !states) return;
    // -1 is the failure result. InsertRogueBuffForTest passes the same arguments after the id, so
    // a change here probably belongs there too if both tests are to stay comparable.
    const int result = states->InsertBuff(*buff, 2, 1.0f, nullptr, -1, -1.0f, 1);
    Engine::Log::Info((result == -1 ? "添加buff 失败 " : "添加buff 成功 ") + std::to_string(*buff));
}

void MainFightForm::OnTianxiawudi() {
    if (RoleStates* states = HeroStates(); DebugOn() && states) states->BeginInvincible(11000.0f);
}

void MainFightForm::OnClearTianxiawudi() {
    if (RoleStates* states = HeroStates(); DebugOn() && states) states->RemoveAllState();
}

void MainFightForm::OnChangeNextStage() {
    if (DebugOn() && FightGameController::Instance) FightGameController::Instance->GmToNextStage();
}

void MainFightForm::OnChangeNextPass() {
    if (DebugOn() && FightGameController::Instance) FightGameController::Instance->GmToNextPass();
}

void MainFightForm::ChangeToCostomStage() {
    const std::optional<int> stage = DebugField("ChangeStageInputField");
    auto* fight = Game::Procedure ? Game::Procedure->GetProcedure<ProFight>() : nullptr;
    if (!DebugOn() || !stage || !fight) return;
    // The running fight is left before the next one is requested. The checks above come first so
    // that an unreadable stage number or a missing procedure cannot end the current fight with
    // nowhere to go.
    if (FightGameController::Instance) FightGameController::Instance->ExitStageFight();
    fight->GotoNextFight(*stage);
}

void MainFightForm::UnlockAllPass() {
    auto* passes = Game::SaveData ? Game::SaveData->GetData<PassSaveData>() : nullptr;
    auto* afk = Game::SaveData ? Game::SaveData->GetData<PassAfkData>() : nullptr;
    const auto* table = Table<DataTable_Pass>();
    // Both save records and the table must be present before anything is written, so the passes
    // are never unlocked in one record only.
    if (!DebugOn() || !passes || !afk || !table) return;
    for (const DataTable_Pass& pass : table->GetAllDataRows()) {
        if (pass.PassType() != 1 || pass.IsActive() != 1) continue;
        passes->UpdatePassState(pass.Id(), 2);
        // Progress is set to the number of stages in the pass: one listing 5 stages gets progress
        // 5.
        passes->UpdatePassProgress(pass.Id(), static_cast<int>(pass.StageIDs().size()));
        // Receives the pass record as well, after this pass's state and progress have been updated
        // in it.
        afk->ForceUnLock(pass.Id(), false, passes);
    }
    // Saved once after the loop, not once per pass.
    passes->Save();
    afk->Save();
}

void MainFightForm::OnAddWeapon() {
    RoleEntity* hero = DebugHero();
    IRoleSkills* skills = hero ? hero->SkillExtension() : nullptr;
    if (!DebugOn() || !skills) return;
    // The slot number is also the suffix of the input field's name. With only WeaponInputField_3
    // filled in, the one call made is for slot 3; empty or unreadable fields are skipped.
    for (int slot = 1; slot <= 5; ++slot)
        if (const std::optional<int> id = DebugField(fmt::format("WeaponInputField_{0}", slot).c_str()))
            skills->AddSkill(*id, slot);
    // Runs after the whole loop, and also when no field held a number.
    skills->ActiveSkillSystem(true);
}

void MainFightForm::OnAddWeaponPickable() {
    const std::optional<int> group = DebugField("WeaponPickableInputField_1");
    RoleEntity* hero = DebugHero();
    const auto* table = Table<DataTable_SkillGroup>();
    if (!DebugOn() || !group || !hero || !table) return;
    // The controller may exchange the typed group for another. The row, and so the dropped item,
    // comes from the exchanged id; without a controller the typed id is used as it is.
    const int swapped = FightGameController::Instance ? FightGameController::Instance->CheckSkillChangeAoyi(*group) : *group;
    const DataTable_SkillGroup* row = table->GetDataRow(swapped);
    if (!row) return;
    // The weapon is created as a pickup at the hero's position, unlike OnAddWeapon, which adds
    // skills to slots directly.
    Tools::CreatePickableEntity(hero->transform()->position(), row->ItemId(), 1,
                                [](PickableData& pickable) { pickable.m_dropSource = 1; });
}

// Applies one row in three parts: its buffs to the hero's states, its id to the fight status, its
// events to the hero's skills. It doesn't check the console itself, so callers must. An unknown id
// changes nothing.
void MainFightForm::InsertRogueBuffForTest(int buffId) {
    const auto* table = Table<DataTable_SkillBuff>();
    const DataTable_SkillBuff* row = table ? table->GetDataRow(buffId) : nullptr;
    if (!row) return;
    if (RoleStates* states = HeroStates())
        for (int id : row->SkillBuff()) {
            Engine::Log::Info("插入BUff  " + std::to_string(id));
            states->InsertBuff(id, 2, 1.0f, nullptr, -1, -1.0f, 1);
        }
    // Recorded even when there is no hero to take the buffs.
    IFightStatus::Current().AddSkillRougeBuff(buffId, -1);
    if (row->SkilEvent().empty()) return;
    // The ids are logged before the hero's skills are looked up, so these lines show what the row
    // holds, not that the events were added.
    for (int id : row->SkilEvent()) Engine::Log::Info("插入SkillEvent " + std::to_string(id));
    RoleEntity* hero = DebugHero();
    if (auto* skills = hero ? dynamic_cast<SkillExtension*>(hero->SkillExtension()) : nullptr)
        skills->AddBuffSkillEvent(row->WeaponType(), row->SkilEvent());
}

void MainFightForm::OnAddRougeBuff() {
    if (const std::optional<int> id = DebugField("AddRougeInputField_1"); DebugOn() && id) InsertRogueBuffForTest(*id);
}

void MainFightForm::OnTestAllSkillBuff() {
    const auto* table = Table<DataTable_SkillBuff>();
    if (!DebugOn() || !table) return;
    for (const DataTable_SkillBuff& row : table->GetAllDataRows()) {
        // Only rows marked for testing are applied, all of them to the same hero in one press.
        if (row.Test() != 1) continue;
        Engine::Log::Info("测试SkillBuff " + std::to_string(row.Id()));
        InsertRogueBuffForTest(row.Id());
    }
}

void MainFightForm::OnAddRougeTestNext() {
    auto* field = NodeComponent<Engine::UI::InputField>(gameObject(), "RogueInputField_New");
    const auto* table = Table<DataTable_SkillBuff>();
    if (!DebugOn() || !field || !table) return;
    // An empty or unreadable field counts as 0, so the first press finds the smallest positive id.
    const int from = DebugField("RogueInputField_New").value_or(0);
    int next = 0;
    // Finds the smallest id above the current one without relying on row order. From 3, with rows
    // 7, 3, 5, next becomes 7 and then 5. Zero means nothing found yet; past the highest id the
    // field stays as it is.
    for (const DataTable_SkillBuff& row : table->GetAllDataRows())
        if (row.Id() > from && (next == 0 || row.Id() < next)) next = row.Id();
    if (next == 0) return;
    // Must come before OnAddRougeTest, which reads the id back from this field.
    field->setText(std::to_string(next));
    OnAddRougeTest();
}

void MainFightForm::OnAddRougeTestNextLv() {
    if (!DebugOn()) return;
    // Cycles through 0 to 4, so 3 goes to 4 and 4 back to 0.
    debugTestRogueLv = debugTestRogueLv >= 4 ? 0 : debugTestRogueLv + 1;
    OnAddRougeTest();
}

// Only previews the card and inserts no buff; the row is looked up just to confirm that the id
// exists. The level is stored from 0 but shown from 1, so id 12 at level 0 reads "12 Lv.1".
void MainFightForm::OnAddRougeTest() {
    const std::optional<int> id = DebugField("RogueInputField_New");
    const auto* table = Table<DataTable_SkillBuff>();
    if (!DebugOn() || !id || !table || !table->GetDataRow(*id)) return;
    Engine::GameObject* card = Node(gameObject(), "Card_Buff_Item");
    FormNodes::SetActive(card, true);
    FormNodes::SetText(NodeComponent<Engine::UI::Text>(card, "Text_Card"), fmt::format("{0} Lv.{1}", *id, debugTestRogueLv + 1));
}

void MainFightForm::OnCleanWeapon() {
    RoleEntity* hero = DebugHero();
    if (IRoleSkills* skills = hero ? hero->SkillExtension() : nullptr; DebugOn() && skills) skills->ClearAllSkill();
}

// This and OnOpenAutoDropWeapon set the flag outright, so repeated presses do no more than the
// first. True means the drops are closed.
void MainFightForm::OnCloseAutoDropWeapon() {
    if (DebugOn() && FightGameController::Instance) FightGameController::Instance->DebugIsCloseDrop = true;
}

void MainFightForm::OnOpenAutoDropWeapon() {
    if (DebugOn() && FightGameController::Instance) FightGameController::Instance->DebugIsCloseDrop = false;
}

void MainFightForm::OnAddReward() {
    if (!DebugOn()) return;
    // Twelve payouts of 10 icons each, 120 icons in all, which puts load on the flying reward
    // display.
    for (int i = 0; i < 12; ++i) PayCombo({1, 2}, 10);
}

void MainFightForm::DebugAddKey() {
    if (DebugOn() && FightGameController::Instance) FightGameController::Instance->AddKeys(1000);
}

void MainFightForm::OnSelectRogue() {
    if (DebugOn() && Game::UI) UIExtension::OpenUIForm(*Game::UI, UIFormId::SelectRogueSkill_1, this);
}

// A toggle, like the two operations below: each press flips a flag kept on InputControl, not on
// this form.
void MainFightForm::CloseSpriteManager() {
    if (InputControl* input = InputControl::Instance(); DebugOn() && input) input->IsUpdasSpriteMna = !input->IsUpdasSpriteMna;
}

void MainFightForm::CloseOnAliveUpdate() {
    if (InputControl* input = InputControl::Instance(); DebugOn() && input) input->IsUpdasjkd = !input->IsUpdasjkd;
}

void MainFightForm::CloseIsUpdasAlive() {
    if (InputControl* input = InputControl::Instance(); DebugOn() && input) input->IsUpdasAlive = !input->IsUpdasAlive;
}

void MainFightForm::PlaySaving(int walk) {
    // The field is static, so the choice belongs to no single form instance. The PlaySaving
    // wrappers pass 0 to 3.
    if (DebugOn()) m_Showsdjoe = walk;
}

void MainFightForm::UpdateDebugStatistics() {
    Engine::GameObject* block = Node(gameObject(), "GoleDebugNode");
    RoleEntity* hero = DebugHero();
    const BaseRoleData* data = hero ? hero->RoleData() : nullptr;
    const RoleStates* states = HeroStates();
    // Nothing is formatted while the block is hidden, which keeps the refresh cheap. Visibility is
    // the gate here, not the console check.
    if (!block || !block->activeInHierarchy() || !data || !states) return;
    auto show = [block](const char* name, const std::string& label, float value) {
        FormNodes::SetText(NodeComponent<Engine::UI::Text>(block, name), label + fmt::format("{}", value));
    };
    // Adds the property's values of kinds 1 and 2, so a figure built with it covers both
    // contributions.
    auto both = [states](int property) { return states->GetRolePropertyValues(property, 1) + states->GetRolePropertyValues(property, 2); };
    show("HpMax", "最大生命值", data->MaxHp());
    show("CurrentHp", "当前生命值", data->CurrentHp());
    show("Attack", "基础攻击力", hero->GetAttackValue());
    const auto* heroData = dynamic_cast<const RoleData*>(data);
    // The hero's own reduction counts only when the data is a RoleData; otherwise it is 0 and just
    // the states' share is shown.
    show("JianSahng", "减伤", (heroData ? heroData->m_InjuryReduction : 0.0f) + both(3));
    show("Baoji", "暴击", hero->GetCritProbability());
    show("BaojiShanghai", "暴击伤害", hero->GetCritDamage());
    // The block rate adds a base fraction to two figures held in hundredths: a base of 0.1 with 25
    // and 5 gives 0.1 + 0.25 + 0.05 = 0.4.
    FormNodes::SetText(NodeComponent<Engine::UI::Text>(block, "AttackDongtai"),
                       fmt::format("总攻击力{}    格挡率 :{}", hero->GetTotalAttackValue(),
                                   data->BlockRadio() + states->GetRolePropertyValuesAll(48) / 100.0f + states->GetDynamicRole(20) / 100.0f));
    show("Hudun", "护盾值", both(22));
    show("HeroSpeed", "主角速度", data->GetSpeed(0.0f) + both(6));
    show("AttackRange", "伤害范围", states->GetRolePropertyValuesAll(24));
    FormNodes::SetText(NodeComponent<Engine::UI::Text>(block, "HeroKillMonster"),
                       " 击杀总人数 " + std::to_string(IFightStatus::Current().killMonsterNum()));
}

} // namespace Kestrune

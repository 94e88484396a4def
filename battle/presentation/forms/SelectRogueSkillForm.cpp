/*
 * Runs one card offer from opening to the pick. OnOpen copies the offer, shows the layout of its
 * type and fills that layout's SkillBuffItem cards, each of which keeps a pointer back to the
 * form. A pick goes from the item through RogueCards::TakeCard to the form's Close, and OnClose
 * then runs the caller's closeAction. For the first second a mask is up, and maskLeft_ both times
 * it and makes the items refuse a pick.
 */
#include "battle/presentation/forms/SelectRogueSkillForm.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "app/Game.h"
#include "app/utility/LocalizationExtension.h"
#include "battle/entities/roles/RoleEntity.h"
#include "battle/entities/show/BattleHero.h"
#include "battle/presentation/FightStatus.h"
#include "battle/presentation/FormNodes.h"
#include "battle/presentation/forms/RogueCards.h"
#include "common/random/RandomUtil.h"
#include "data/tables/DataTables.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/framework/datatable/DataTableComponent.h"

namespace Kestrune {

namespace {

using Engine::UI::Image;
using Engine::UI::Text;

// Id of a localized text that is formatted with the health amount as its one argument.
constexpr int kHpCostText = 500219;
// Frames by quality 2 to 4, plain and weapon card; other qualities show the plain frame.
const Engine::Color kFrames[6] = {{0.35f, 0.55f, 0.9f, 1}, {0.3f, 0.5f, 1, 1},     {0.65f, 0.4f, 0.9f, 1},
                                  {0.7f, 0.35f, 1, 1},     {0.95f, 0.7f, 0.2f, 1}, {1, 0.6f, 0.1f, 1}};
const Engine::Color kPlainFrame{0.5f, 0.5f, 0.5f, 1};

// Picks between the two frames of a quality: a quality 4 card of BuffType 15 gets kFrames[5], one
// of BuffType 17 gets kFrames[4].
bool IsWeaponCard(const DataTable_SkillBuff& row) {
    return row.BuffType() == 3 || row.BuffType() == 15 || row.BuffType() == 24;
}

// The skill groups of the weapons held, apart from those of gun group `weaponType`. A weapon whose
// gun group has no level-1 skill group is left out, so the result can be empty and CardParam then
// gives -1.
std::vector<int> OtherWeapons(int weaponType) {
    std::vector<int> out;
    for (const WeaponCountData& w : IFightStatus::Current().weapons())
        if (w.gunGroup != weaponType)
            if (int group = RogueCards::SkillGroupOfGunGroup(w.gunGroup)) out.push_back(group);
    return out;
}

} // namespace

void SkillBuffItem::SetData(int buffId, int index, SelectRogueSkill_New* form) {
    // Reset first, because only ShowFace sets it again and that needs a row; a card without one
    // must not keep the argument of the card shown before.
    param_ = -1;
    mBuffId = buffId;
    index_ = index;
    mForm = form;
    if (const DataTable_SkillBuff* row = RogueCards::Row(buffId)) ShowFace(*row);
}

void SkillBuffItem::ShowFace(const DataTable_SkillBuff& row) {
    Engine::GameObject* root = gameObject();
    const int frame = RogueCards::FrameIndex(row.Quality(), IsWeaponCard(row));
    if (auto* bg = FormNodes::NodeComponent<Image>(root, "BaseFrame_bg")) bg->setColor(frame >= 0 ? kFrames[frame] : kPlainFrame);
    FormNodes::SetActive(FormNodes::Node(root, "xr_vfx_ui_cardbuff01"), row.Quality() == 4);
    // The argument is drawn here, while the card is being shown, and ChooseSkillBuff later passes
    // on this same value. Calling ShowFace again can draw another weapon for BuffType 17, the only
    // type that needs the weapon list.
    param_ = RogueCards::CardParam(row, row.BuffType() == 17 ? OtherWeapons(row.WeaponType()) : std::vector<int>{});
    FormNodes::SetActive(FormNodes::Node(root, "redStar"), row.BuffType() == 15);
    // BuffType 15 shows the red star in place of the star row, and a card without stars is
    // described at level 0.
    const bool stars = row.BuffType() != 15 && row.ShowStar() == 1;
    FormNodes::SetActive(FormNodes::Node(root, "stars"), stars);
    level_ = stars ? RogueCards::ShownLevel(mBuffId) : 0;
    // Level 0 already lights the first star, level 2 lights three, and from level 4 on all five
    // are lit.
    for (int s = 0; s < kStars; ++s)
        FormNodes::SetActive(FormNodes::Node(root, fmt::format("stars/Star_{0}", s + 1)), s <= level_);
    FormNodes::SetText(FormNodes::NodeComponent<Text>(root, "Skill_Name_Txt"), LocalizationExtension::GetInfoById(row.Name()));
    // A BuffType 3 card that has a level shows its base text first and the text of that level
    // below it.
    std::string describe = row.BuffType() == 3 && level_ >= 1
                               ? RogueCards::DescribeText(row, 0) + "\n" + RogueCards::DescribeText(row, level_) + "\n"
                               : RogueCards::DescribeText(row, level_);
    FormNodes::SetText(FormNodes::NodeComponent<Text>(root, "Skill_Des_Txt"), std::move(describe));
}

void SkillBuffItem::OnClick() {
    // A tap is not enough for a card that costs maximum health; that offer is settled by OnAccept
    // or Reject.
    if (mForm && mForm->datas().type == 4) return;
    ChooseSkillBuff();
}

void SkillBuffItem::OnAccept() { ChooseSkillBuff(); }

void SkillBuffItem::Reject() {
    // Closes without taking the card. Unlike a pick, this does not wait for the mask.
    if (mForm) mForm->Close();
}

void SkillBuffItem::ChooseSkillBuff() {
    // While the mask is up a pick is dropped, not queued, so the player has to tap again.
    if (!mForm || mForm->maskShown()) return;
    SelectRogueSkill_New* form = mForm;
    // The result is not used: a card without a row is logged there and the form closes all the
    // same. The list passed on is the one shown, in its shuffled order for type 1.
    RogueCards::TakeCard(mBuffId, param_, form->datas().selectRougeEnum, form->datas().buffList);
    form->Close();
}

void SelectRogueSkill_New::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    const auto* data = std::any_cast<SelectRougeSkillData>(&userData);
    // A copy, so the shuffle below leaves the caller's list as it was. An argument of another type
    // gives an empty offer of type 0.
    datas_ = data ? *data : SelectRougeSkillData{};
    ShowWeapons();
    if (datas_.type == 1)
        for (size_t i = datas_.buffList.size(); i > 1; --i)
            std::swap(datas_.buffList[i - 1], datas_.buffList[static_cast<size_t>(RandomUtil::Random(0, static_cast<int>(i)))]);
    Engine::GameObject* shown = nullptr;
    for (int kind = 1; kind <= 4; ++kind) {
        Engine::GameObject* layout = FormNodes::Node(gameObject(), fmt::format("Type{0}", kind));
        FormNodes::SetActive(layout, kind == datas_.type);
        // Stays null when the type is not 1 to 4, since then none of the four layouts is the one
        // shown.
        if (kind == datas_.type) shown = layout;
    }
    items_.clear();
    if (Engine::GameObject* cards = FormNodes::Node(shown, "Card_UI")) {
        Engine::Transform& t = cards->transform();
        for (int i = 0; i < t.childCount(); ++i) {
            Engine::GameObject* child = t.GetChild(i)->gameObject();
            if (auto* item = child->GetComponent<SkillBuffItem>(); item && child->activeSelf()) items_.push_back(item);
        }
    }
    maskLeft_ = kMaskSeconds;
    FormNodes::SetActive(FormNodes::Node(gameObject(), "mask"), true);
    for (size_t i = 0; i < items_.size(); ++i) {
        // Offers and cards pair up by index; with two offers and three cards the third card is
        // hidden, and offers beyond the cards are not shown.
        const bool offered = i < datas_.buffList.size();
        if (offered) items_[i]->SetData(datas_.buffList[i], static_cast<int>(i), this);
        items_[i]->gameObject()->SetActive(offered);
    }
    ShowHpCost();
}

void SelectRogueSkill_New::ShowWeapons() {
    const std::vector<WeaponCountData> weapons = IFightStatus::Current().weapons();
    for (int i = 0; i < kWeaponSlots; ++i) {
        Engine::GameObject* view = FormNodes::Node(gameObject(), fmt::format("WeaponStrip/Weapon_{0}", i + 1));
        // A slot shows only a weapon whose level is not 0; a negative level shows the weapon
        // without its level text.
        const bool shown = i < static_cast<int>(weapons.size()) && weapons[static_cast<size_t>(i)].level != 0;
        FormNodes::SetActive(view, shown);
        if (!shown) continue;
        const int level = weapons[static_cast<size_t>(i)].level;
        Engine::GameObject* text = FormNodes::Node(view, "Text_Weapon_Level");
        FormNodes::SetActive(text, level > 0);
        if (level > 0) FormNodes::SetText(text->GetComponent<Text>(), fmt::format("Lv.{0}", level));
    }
}

void SelectRogueSkill_New::ShowHpCost() {
    if (datas_.type != 4 || datas_.buffList.empty()) return;
    const DataTable_SkillBuff* row = RogueCards::Row(datas_.buffList.front());
    // The cost is read from the first buff of the first card. If a link of that chain is missing,
    // the label keeps the text it has.
    if (!row || row->SkillBuff().empty()) return;
    const auto* buffs = Game::DataTable ? Game::DataTable->GetDataTable<DataTable_Buff>() : nullptr;
    const DataTable_Buff* buff = buffs ? buffs->GetDataRow(row->SkillBuff().front()) : nullptr;
    auto* hero = dynamic_cast<RoleEntity*>(BattleHero::Get());
    if (!buff || buff->BuffFloatParam().empty() || !hero || !hero->RoleData()) return;
    // The buff's first value is a percentage of maximum health, rounded down: 10 percent of 1255
    // gives 125.
    const int amount = static_cast<int>(std::floor(buff->BuffFloatParam()[0] / 100.0f * hero->RoleData()->MaxHp()));
    std::string text = LocalizationExtension::GetInfoById(kHpCostText);
    try {
        text = fmt::format(fmt::runtime(text), amount);
    } catch (const fmt::format_error&) {
    }
    FormNodes::SetText(FormNodes::NodeComponent<Text>(gameObject(), "hpMaxDown"), std::move(text));
}

void SelectRogueSkill_New::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    // Counts in real time, so a changed game speed does not stretch the mask. The first test lets
    // the node be switched off once, on the update that crosses zero.
    if (maskLeft_ > 0.0f && (maskLeft_ -= realElapseSeconds) <= 0.0f) FormNodes::SetActive(FormNodes::Node(gameObject(), "mask"), false);
}

void SelectRogueSkill_New::OnClose(bool isShutdown, const std::any& userData) {
    UGuiForm::OnClose(isShutdown, userData);
    // At shutdown neither the caller's action nor the music change runs.
    if (isShutdown) return;
    maskLeft_ = 0.0f;
    if (datas_.closeAction) datas_.closeAction();
    IFightStatus::Current().TurnDownFightMusic();
}

} // namespace Kestrune

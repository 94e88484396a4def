/*
 * Runs the chest form from the draw to the choice of cards. The draw happens when the form opens
 * and the cards are filled while still hidden, so the click, the chest animation and the optional
 * reel roll only reveal a settled result. ShowResultView ends that path: it shows the cards,
 * allows closing and starts a preview of the first card. Each card view wraps a ChestCard and
 * redraws itself after a change. The opened_ and canClose flags keep the steps in order, and
 * OnClose undoes the timer and the preview.
 */
#include "battle/progression/chest/CombatChest.h"

#include "app/Game.h"
#include "app/utility/LocalizationExtension.h"
#include "app/utility/UINodes.h"
#include "app/widgets/ScrollControls.h"
#include "battle/entities/data/Rows.h"
#include "battle/progression/preview/SkillShowController.h"
#include "battle/progression/shop/CombatShop.h"
#include "common/events/WeaponEvents.h"
#include "data/items/DataUtils.h"
#include "data/tables/DataTable_SkillGroup.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/render/RenderTexture.h"
#include "platform/engine/scene/ObjectTemplate.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UIActions.h"
#include "platform/framework/event/EventComponent.h"

namespace Kestrune {

namespace {

constexpr size_t kMaxCards = 3;
// The child that stands alone for a single card and is left out for two.
constexpr const char* kMiddleCard = "skillItem";
constexpr float kRollSeconds = 2.0f;

} // namespace

void CardSkillItemSmallView::InitSkill(int skillId, bool showBuy) {
    card_.InitSkill(skillId, showBuy);
    Refresh();
}

void CardSkillItemSmallView::InitCost(int discount) {
    card_.InitCost(discount);
    Refresh();
}

// Only the base price is stored here; the price shown changes at the next InitCost. InitSkill does
// not reset it, so it serves later skills too. A value that is not an integer is ignored.
void CardSkillItemSmallView::ApplyProperties(const nlohmann::json& properties) {
    if (auto it = properties.find("baseCost"); it != properties.end() && it->is_number_integer())
        card_.m_baseCost = it->get<int>();
}

// The redraw runs whether or not the purchase went through; the card's bought flag decides which
// button shows.
void CardSkillItemSmallView::OnClickBuyButton() {
    card_.Buy();
    Refresh();
}

void CardSkillItemSmallView::StartShowSkill() {
    if (SkillShowController::Instance) SkillShowController::Instance->StartShowSkill(card_.m_SkillId);
}

void CardSkillItemSmallView::PauseShowSkill(bool isPause) {
    if (SkillShowController::Instance) SkillShowController::Instance->PauseShowSkill(isPause);
}

void CardSkillItemSmallView::StopShowSkill() {
    if (SkillShowController::Instance) SkillShowController::Instance->StopShowSkill();
}

void CardSkillItemSmallView::Refresh() {
    Engine::GameObject* root = gameObject();
    // Group 0 marks a card without a skill row, whose name is then left blank.
    const auto* group = card_.m_SkillGroupId ? BattleRow<DataTable_SkillGroup>(card_.m_SkillGroupId) : nullptr;
    UINodes::SetText(UINodes::Node(root, "Skill_Name_Txt"), group ? LocalizationExtension::GetInfoById(group->SkillGroupName()) : "");
    UINodes::SetText(UINodes::Node(root, "Skill_Lv_Txt"), card_.levelText);
    UINodes::SetText(UINodes::Node(root, "Component_Cost"), std::to_string(card_.m_finalCost));
    // The name is coloured by the skill's level, the level text by the quality derived from it.
    if (auto* name = UINodes::NodeComponent<Engine::UI::Text>(root, "Skill_Name_Txt"))
        name->setColor(DataUtils::GetPassiveSkillColorByQuality(card_.skillLevel));
    if (auto* level = UINodes::NodeComponent<Engine::UI::Text>(root, "Skill_Lv_Txt"))
        level->setColor(DataUtils::GetColorByQuality(card_.quality));
    UINodes::SetActive(UINodes::Node(root, "Discount_Image"), card_.discount != 0);
    UINodes::SetText(UINodes::Node(root, "Discount_Txt"), std::to_string(card_.discount) + "%");
    // A discounted price shows in green.
    if (auto* cost = UINodes::NodeComponent<Engine::UI::Text>(root, "Component_Cost"))
        cost->setColor(card_.discount == 0 ? Engine::Color::white() : Engine::Color{0.0f, 1.0f, 0.0f, 1.0f});
    UINodes::SetActive(UINodes::Node(root, "Button_Buy"), card_.isShowBuy && !card_.bought);
    UINodes::SetActive(UINodes::Node(root, "Button_BuyOver"), card_.bought);
}

Engine::GameObject* CombatChest::Node(std::string_view name) const { return UINodes::Node(gameObject(), name); }

void CombatChest::OnInit(const std::any& userData) { UGuiForm::OnInit(userData); }

void CombatChest::ApplyProperties(const nlohmann::json& properties) {
    UGuiForm::ApplyProperties(properties);
    if (auto it = properties.find("playAni"); it != properties.end() && it->is_boolean()) playAni = it->get<bool>();
}

// Every flag of an earlier opening is reset here, so the same form can be opened again.
// RandomSkill comes last because it fills the cards in the row that has just been hidden.
void CombatChest::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    current_ = this;
    canClose = false;
    resultSeconds_ = 0.0f;
    opened_ = false;
    if (Game::Event) Game::Event->Fire(this, ShowChestIconEventArgs::Create(false));
    UINodes::SetActive(Node("Image_Chest"), true);
    UINodes::SetActive(Node("itemsShowContent"), false);
    UINodes::SetActive(Node("showSkillResult"), false);
    RandomSkill();
}

void CombatChest::RandomSkill() {
    skillId.clear();
    // The drawn ids become the cards, at most three, in the order they first came.
    for (const auto& [id, count] : DrawChest())
        if (skillId.size() < kMaxCards) skillId.push_back(id);
    ShowResult();
}

void CombatChest::ShowResult() {
    Engine::GameObject* row = Node("showSkillResult");
    UINodes::SetActive(row, false);
    if (!row || skillId.empty()) return;
    size_t k = 0;
    for (int i = 0; i < row->transform().childCount(); ++i) {
        Engine::GameObject* child = row->transform().GetChild(i)->gameObject();
        const bool middle = child->name() == kMiddleCard;
        // Three cards use every child, two use all but the middle one, and one uses the middle
        // alone, which keeps the row symmetrical.
        const bool shown = skillId.size() >= 3 || (skillId.size() == 2 ? !middle : middle);
        UINodes::SetActive(child, shown);
        // The index k moves only when a child really has a card view, so other children in the row
        // do not use up a drawn id.
        if (!shown || k >= skillId.size()) continue;
        if (auto* card = child->GetComponent<CardSkillItemSmallView>()) {
            // InitSkill has to come first, as it marks the card for sale and InitCost does nothing
            // otherwise. A discount of 0 sets the final price to the full base price.
            card->InitSkill(skillId[k++], true);
            card->InitCost(0);
        }
    }
}

void CombatChest::OnClick() {
    // Further clicks are ignored, otherwise each would start another roll timer and lose the id of
    // the one before.
    if (opened_) return;
    opened_ = true;
    if (auto* animator = UINodes::NodeComponent<Engine::Animator>(gameObject(), "Image_Chest"))
        animator->Play("OpenChest");
    if (playAni) RollReels();
    else ShowResultView();
}

// One reel for one card ("content0"), the other two for two, all for three.
void CombatChest::RollReels() {
    Engine::GameObject* reels = Node("itemsShowContent");
    UINodes::SetActive(reels, true);
    if (reels)
        for (int i = 0; i < reels->transform().childCount(); ++i) {
            Engine::GameObject* reel = reels->transform().GetChild(i)->gameObject();
            const bool first = reel->name() == "content0";
            const bool shown = skillId.size() == 1 ? first : skillId.size() == 2 ? !first : true;
            UINodes::SetActive(reel, shown);
            // Hidden reels are not started. A shown one is activated before Init and begins
            // rolling only after it.
            if (auto* roll = shown ? reel->GetComponent<UIRoll>() : nullptr) {
                roll->Init();
                roll->isRoll = true;
            }
        }
    rollTimeId_ = timers_.AddTimer(1, kRollSeconds, [this](float, int32_t) {
        // The id is cleared first because the timer has fired, which leaves OnClose nothing to
        // cancel.
        rollTimeId_ = 0;
        ShowResultView();
    });
}

void CombatChest::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    // Timers run on real time, so the roll is not tied to the game's own elapsed time. They
    // advance only here, so the results wait for the form to be updated.
    timers_.LogicUpdate(realElapseSeconds);
    if (canClose) resultSeconds_ += realElapseSeconds;
}

std::vector<CardSkillItemSmallView*> CombatChest::ShownCards() const {
    std::vector<CardSkillItemSmallView*> cards;
    Engine::GameObject* row = Node("showSkillResult");
    // A hidden row counts as no cards at all, even when its children are active, so the row has to
    // be shown before this is asked.
    if (!row || !row->activeInHierarchy()) return cards;
    for (int i = 0; i < row->transform().childCount(); ++i) {
        Engine::GameObject* child = row->transform().GetChild(i)->gameObject();
        if (auto* card = child->activeSelf() ? child->GetComponent<CardSkillItemSmallView>() : nullptr)
            cards.push_back(card);
    }
    return cards;
}

void CombatChest::ShowResultView() {
    // The reels are stopped before their parent is hidden, so none is left marked as rolling for
    // the next opening.
    if (Engine::GameObject* reels = Node("itemsShowContent"))
        for (int i = 0; i < reels->transform().childCount(); ++i)
            if (auto* roll = reels->transform().GetChild(i)->gameObject()->GetComponent<UIRoll>()) roll->isRoll = false;
    UINodes::SetActive(Node("Image_Chest"), false);
    UINodes::SetActive(Node("itemsShowContent"), false);
    UINodes::SetActive(Node("showSkillResult"), true);
    // From here on ClickMask can close the form. The row is already active at this point, which
    // StartPreview needs to find its cards.
    canClose = true;
    StartPreview();
}

void CombatChest::StartPreview() {
    SkillShowController* previews = SkillShowController::Instance;
    const std::vector<CardSkillItemSmallView*> cards = ShownCards();
    if (!previews || cards.empty()) return;
    // Any running preview is ended first, since previewed_ remembers a single card and the old one
    // could no longer be stopped once it is overwritten.
    StopPreview();
    previewed_ = cards.front();
    if (auto* image = UINodes::NodeComponent<Engine::UI::RawImage>(gameObject(), "SkillPreview")) {
        int pos = 0;
        const Engine::Rect rect = image->rectTransform().rect();
        // Without a texture the image is left as it is, but the preview of the skill still starts.
        if (auto texture = previews->GetRenderTextureNext(rect, previewed_->card().m_SkillId, pos)) {
            image->texture = texture->textureId();
            image->gameObject()->SetActive(true);
        }
    }
    previews->Show();
    previewed_->StartShowSkill();
}

void CombatChest::StopPreview() {
    // With no preview running this does nothing, so OnClose can call it unconditionally. The skill
    // is stopped before the controller is closed.
    if (!previewed_) return;
    previewed_->StopShowSkill();
    previewed_ = nullptr;
    UINodes::SetActive(Node("SkillPreview"), false);
    if (SkillShowController::Instance) SkillShowController::Instance->Close();
}

void CombatChest::OnPause() {
    UGuiForm::OnPause();
    // The preview is driven by its own controller, so the pause has to be passed on to it;
    // OnResume lifts it again.
    if (previewed_) previewed_->PauseShowSkill(true);
}

void CombatChest::OnResume() {
    UGuiForm::OnResume();
    if (previewed_) previewed_->PauseShowSkill(false);
}

void CombatChest::ClickMask() {
    if (canClose) Close();
}

// The weapon shop is open for the whole pass: closing shows its panel rather than opening a second one.
void CombatChest::OnClose(bool isShutdown, const std::any& userData) {
    // Cleared only if it still points here, so that closing an older chest does not drop a newer
    // one that has taken its place.
    if (current_ == this) current_ = nullptr;
    StopPreview();
    // The timer's callback captures this form, so a roll cut short by closing must be cancelled or
    // it could show results on a closed form.
    if (rollTimeId_ != 0) timers_.DelTimer(rollTimeId_);
    rollTimeId_ = 0;
    UGuiForm::OnClose(isShutdown, userData);
    // Reads canClose before the reset below: the shop returns only after the results were shown,
    // not on a shutdown and not when it is already showing.
    if (!isShutdown && canClose && !CombatShop::Instance().isShow) CombatShop::Instance().ShowAni();
    canClose = false;
}

// The strings are the keys under which the components and click methods are found, so renaming a
// class or method does not change them, while editing a string breaks whatever refers to it.
void RegisterCombatChest() {
    Engine::ComponentRegistry::Register<CombatChest>("CombatChest");
    Engine::ComponentRegistry::Register<CardSkillItemSmallView>("CardSkillItemSmallView");
    using Engine::UI::UIActions;
    UIActions::RegisterMethod<CombatChest, &CombatChest::OnClick>("CombatChest.OnClick");
    UIActions::RegisterMethod<CombatChest, &CombatChest::ClickMask>("CombatChest.ClickMask");
    UIActions::RegisterMethod<CardSkillItemSmallView, &CardSkillItemSmallView::OnClickBuyButton>(
        "CardSkillItemSmallView.OnClickBuyButton");
}

} // namespace Kestrune

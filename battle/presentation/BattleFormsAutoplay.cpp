/*
 * Plays the battle pop-ups without a person: a call to Step looks up which form is open, times how
 * long it has been open and then calls the same handlers a player's tap would reach. The timer and
 * the revive flag belong to the form being answered and start again when that form changes.
 */
#include "battle/presentation/BattleFormsAutoplay.h"

#include "app/Game.h"
#include "app/ui/UIExtension.h"
#include "battle/presentation/FightStatus.h"
#include "battle/presentation/forms/DeadForm.h"
#include "battle/presentation/forms/NewStoryForm.h"
#include "battle/presentation/forms/SelectRogueSkillForm.h"
#include "battle/presentation/forms/TarotForm.h"
#include "platform/framework/ui/UIComponent.h"

namespace Kestrune {

void BattleFormsAutoplay::Step(float realSeconds) {
    Framework::UIComponent* ui = Game::UI;
    if (!ui) return;
    auto* dead = dynamic_cast<DeadForm*>(UIExtension::GetUIForm(*ui, UIFormId::DeadForm));
    auto* cards = dynamic_cast<SelectRogueSkill_New*>(UIExtension::GetUIForm(*ui, UIFormId::SelectRogueSkill_New));
    auto* tarot = dynamic_cast<TarotForm*>(UIExtension::GetUIForm(*ui, UIFormId::TarotForm));
    NewStoryForm* story = NewStoryForm::Open();
    // When several forms are open, the order here decides: death, card pick, tarot, then story.
    // The branches below test in the same order, so the timer always belongs to the form that gets
    // answered.
    const int form = dead ? 1002 : cards ? 1049 : tarot ? 1048 : story ? 1051 : 0;
    if (form != form_) {
        form_ = form;
        seconds_ = 0.0f;
        askedRevive_ = false;
    }
    if (form == 0) return;
    seconds_ += realSeconds;
    if (seconds_ < kAnswerSeconds) return;
    if (dead) {
        if (askedRevive_) {
            // seconds_ keeps running after the revive request, so giving up comes at 1.2 + 3.0 =
            // 4.2 seconds after the form was first seen.
            if (seconds_ >= kAnswerSeconds + kGiveUpSeconds) dead->BackToMenu();
            return;
        }
        askedRevive_ = true;
        if (IFightStatus::Current().freeRelives() > 0) dead->BringBackToLifeFree();
        else dead->BringBackToLifeAds();
    } else if (cards) {
        if (cards->items().empty()) cards->Close();
        else if (cards->datas().type == 4) cards->items().front()->OnAccept();
        else cards->items().front()->ChooseSkillBuff();
    } else if (tarot) {
        if (tarot->items().empty()) tarot->Close();
        else tarot->items().front()->OnClick();
    } else if (story) {
        // A tap on each page; the form closes by itself after the last one.
        story->DoNext();
        // form_ stays at 1051 between pages, so the timer has to be reset here; otherwise the next
        // Step would skip a page at once.
        seconds_ = 0.0f;
    }
}

} // namespace Kestrune

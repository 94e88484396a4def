/*
 * Plays the opening of a chest as a small state machine driven by taps and timers. OnOpen copies
 * the card list and starts the drop; OnClickShowSingleCard then ends a running reveal, starts the
 * next one or moves on to the summary. EndBaseTween is false while the drop or the summary plays
 * and blocks taps, EndGetTween is false while one card is being revealed, and showIndex is the
 * card to reveal next. ShowGetCardTween starts parallel sequences that share one time line, and
 * each reveal finishes in EndReveal, which schedules the next step.
 */
#include "meta/screens/chest/ChestForm.h"

#include "app/Game.h"
#include "app/sound/SoundManager.h"
#include "common/utility/DataTableRow.h"
#include "data/items/DataUtils.h"
#include "data/tables/DataTable_Item.h"
#include "data/tables/DataTable_ShopGacha.h"
#include "meta/screens/ScreenNodes.h"
#include "meta/screens/chest/EquipItemView.h"
#include "meta/screens/rewards/RewardCells.h"
#include "platform/engine/Log.h"
#include "platform/engine/scene/ObjectTemplate.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

namespace Kestrune {

namespace {

namespace T = Engine::Tweening;
using Engine::Color;
using Engine::Vector3;
using T::Ease;

constexpr Color kClear{1, 1, 1, 0};
constexpr Color kWhite{1, 1, 1, 1};
constexpr float kAutoAdvance = 1.0f;

void Sound(int id) {
    if (Game::Sound) SoundManager::PlaySound(*Game::Sound, id);
}

// Extra waiting of a purple or an orange card's reveal.
float QualityExtraTime(int quality) { return quality == 3 ? 0.8f : quality == 4 ? 2.4f : 0.0f; }

Engine::Transform* TransformOf(Engine::GameObject* root, const char* name) {
    Engine::GameObject* node = Screens::Node(root, name);
    return node ? &node->transform() : nullptr;
}

template <typename C>
C* ComponentOf(Engine::GameObject* root, const char* name) {
    return Screens::NodeComponent<C>(root, name);
}

void ScaleTo(Engine::GameObject* root, const char* name, Vector3 scale) {
    if (Engine::Transform* t = TransformOf(root, name)) t->setLocalScale(scale);
}

void ColorTo(Engine::UI::Graphic* graphic, Color color) {
    if (graphic) graphic->setColor(color);
}

} // namespace

// Keeps the template of one summary item as JSON; ShowAllReward builds an object from it for each
// card. Without the property the member stays null JSON, and the summary then has no items.
void ChestForm::ApplyProperties(const nlohmann::json& p) {
    UGuiForm::ApplyProperties(p);
    if (auto it = p.find("rewardCardItem"); it != p.end()) mRewardCardItem = *it;
}

void ChestForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    Engine::GameObject* root = gameObject();
    mText_RewardCount = ComponentOf<Engine::UI::Text>(root, "Text_RewardCount");
    mShowCardItem = ComponentOf<EquipItemView>(root, "ShowCardItem");
    mChest_Super = Screens::Node(root, "Chest_Super");
    mAll_Award = Screens::Node(root, "All_Award");
    mImage_SpecialChest = ComponentOf<Engine::UI::Image>(root, "Image_SpecialChest");
    mImage_SpecialChest_White = ComponentOf<Engine::UI::Image>(root, "Image_SpecialChest_White");
    mText_RewardCountBg = ComponentOf<Engine::UI::Image>(root, "Text_RewardCountBg");
    mText_RewardCountBg_White = ComponentOf<Engine::UI::Image>(root, "Text_RewardCountBg_White");
    m_Fx_Spread_Star = Screens::Node(root, "Fx_Spread_Star");
    ClickNext = Screens::Node(mAll_Award, "ClickNext");
    CloseNext = Screens::Node(mAll_Award, "CloseNext");
    mImage_SpecialChest1 = ComponentOf<Engine::UI::Image>(root, "Image_SpecialChest1");
    mGlow = ComponentOf<Engine::UI::Image>(root, "Glow");
    mContent = Screens::Node(root, "Content");
}

void ChestForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    GetCardSequenceList.clear();
    showIndex = 0;
    // The pointer form of any_cast returns null for a different type instead of throwing. The
    // empty data then ends in the error branch, whose return also protects equipCardList[0]
    // further down.
    const auto* data = std::any_cast<ChestData>(&userData);
    mData = data ? *data : ChestData{};
    equipCardList = mData.rewardList;
    if (equipCardList.empty()) {
        Engine::Log::Error("The chest screen opens only with the cards of an opened chest");
        Close();
        return;
    }
    ShowBoxIcon();
    Screens::SetActive(mChest_Super, true);
    Screens::SetActive(mAll_Award, false);
    Screens::ClearChildren(mContent);
    if (mShowCardItem) mShowCardItem->gameObject()->SetActive(false);
    SetRemaining(static_cast<int>(equipCardList.size()));
    RefreshGlowImage(equipCardList[0].Id);
    // Taps are ignored until the drop ends, and no reveal is running yet, so the first accepted
    // tap goes straight to card 0.
    EndBaseTween = false;
    EndGetTween = true;
    ShowInitDropTween();
}

void ChestForm::SetRemaining(int count) { Screens::SetText(mText_RewardCount, std::to_string(count)); }

void ChestForm::ShowBoxIcon() {
    const auto* row = Tools::GetDataTableRow<DataTable_ShopGacha>(Game::DataTable, mData.ShopId);
    if (!row) return;
    const std::string path = "Assets/Res/Image/" + row->SellIcon() + ".png";
    for (Engine::UI::Image* image : {mImage_SpecialChest, mImage_SpecialChest1})
        if (image) image->setSpritePath(path);
}

// An id of 0 hides the glow. Otherwise the item's quality picks the colour, and an id without an
// item row counts as quality 0.
void ChestForm::RefreshGlowImage(int cardId) {
    if (!mGlow) return;
    if (cardId == 0) {
        mGlow->gameObject()->SetActive(false);
        return;
    }
    mGlow->gameObject()->SetActive(true);
    const auto* item = Tools::GetDataTableRow<DataTable_Item>(Game::DataTable, cardId);
    mGlow->setColor(DataUtils::GetEquipGlowColorByQuality(item ? item->ItemQuality() : 0));
}

// Resets everything the drop animates, then starts sequences that run side by side for the fall,
// the wobble, the squash and the counter's fade-in. Their times depend on each other, so check the
// others when changing one.
void ChestForm::ShowInitDropTween() {
    Engine::GameObject* card = mShowCardItem ? mShowCardItem->gameObject() : nullptr;
    Screens::SetActive(Screens::Node(card, "Fx_Spread_Star01"), false);
    Screens::SetActive(Screens::Node(card, "Fx_Spread_Star03"), false);
    ColorTo(mText_RewardCountBg, kClear);
    ColorTo(mText_RewardCount, kClear);
    Screens::SetActive(m_Fx_Spread_Star, false);
    ColorTo(mImage_SpecialChest_White, kClear);
    ColorTo(mText_RewardCountBg_White, kClear);
    if (!mImage_SpecialChest) return;
    Engine::Transform& chest = mImage_SpecialChest->gameObject()->transform();
    chest.setLocalPosition({0, 1500, 0});
    chest.setLocalEulerAngles({0, 0, 0});
    chest.setLocalScale({1, 1, 1});

    auto fall = T::NewSequence();
    // The fall lands at 0.25 s, two ever smaller bounces follow, and the last callback comes at
    // 0.25 + 0.14 + 0.14 + 0.08 + 0.08 + 0.15 = 0.84 s. Only then does EndBaseTween let taps
    // through.
    fall->Append(T::DOLocalMove(chest, {0, 0, 0}, 0.25f)->SetEase(Ease::InQuart).shared_from_this())
        .AppendCallback([] { Sound(1018); })
        .Append(T::DOLocalMove(chest, {0, 100, 0}, 0.14f)->SetEase(Ease::OutQuart).shared_from_this())
        .Append(T::DOLocalMove(chest, {0, 0, 0}, 0.14f)->SetEase(Ease::InQuart).shared_from_this())
        .Append(T::DOLocalMove(chest, {0, 60, 0}, 0.08f)->SetEase(Ease::OutQuart).shared_from_this())
        .Append(T::DOLocalMove(chest, {0, 0, 0}, 0.08f)->SetEase(Ease::InQuart).shared_from_this())
        .AppendInterval(0.15f)
        .AppendCallback([this] {
            Screens::SetActive(m_Fx_Spread_Star, true);
            EndBaseTween = true;
        });
    auto wobble = T::NewSequence();
    wobble->AppendInterval(0.11f)
        .Append(T::DOLocalRotate(chest, {0, 0, 10}, 0.14f))
        .Append(T::DOLocalRotate(chest, {0, 0, 0}, 0.14f))
        .Append(T::DOLocalRotate(chest, {0, 0, -6}, 0.14f))
        .Append(T::DOLocalRotate(chest, {0, 0, 0}, 0.12f));
    auto squash = T::NewSequence();
    // The widest squash is reached at 0.15 + 0.1 = 0.25 s, the moment the chest lands.
    squash->AppendInterval(0.15f)
        .Append(T::DOScale(chest, {1.13f, 0.86f, 1}, 0.1f))
        .Append(T::DOScale(chest, {0.95f, 1.06f, 1}, 0.1f))
        .AppendInterval(0.08f)
        .Append(T::DOScale(chest, {1.05f, 0.96f, 1}, 0.1f))
        .Append(T::DOScale(chest, {1, 1, 1}, 0.1f));
    if (mText_RewardCountBg) T::NewSequence()->AppendInterval(0.7f).Append(T::DOColor(*mText_RewardCountBg, kWhite, 0.25f));
    if (mText_RewardCount) T::NewSequence()->AppendInterval(0.7f).Append(T::DOFade(*mText_RewardCount, 1.0f, 0.25f));
}

// Serves both taps and the automatic advance. The order of the checks matters: a blocked state
// swallows the call, a running reveal is only cut short, and an idle screen goes on to the next
// card, or to the summary once showIndex has reached the list size.
void ChestForm::OnClickShowSingleCard() {
    if (!EndBaseTween) return;
    if (!EndGetTween) return JumpGetCardEndTween();
    if (mShowCardItem) mShowCardItem->gameObject()->SetActive(true);
    if (showIndex < static_cast<int>(equipCardList.size())) {
        // ShowSingleCard must run first, because it makes the view look up the card's quality,
        // which ShowGetCardTween reads to choose its waits, sounds and stars.
        ShowSingleCard();
        ShowGetCardTween();
        RefreshGlowImage(equipCardList[static_cast<size_t>(showIndex)].Id);
    } else {
        ShowRewardCardListTween();
    }
}

void ChestForm::ShowSingleCard() {
    const RewardItem& reward = equipCardList[static_cast<size_t>(showIndex)];
    // The card on show no longer counts: with 3 cards and showIndex 0 the counter reads 2.
    SetRemaining(static_cast<int>(equipCardList.size()) - showIndex - 1);
    if (!mShowCardItem) return;
    mShowCardItem->ShowCard(reward.Id);
    mShowCardItem->SetCardCount(reward.Count);
}

// Stores the new sequence before handing it out, so that a later Kill can reach it. The caller
// gets its own shared pointer, which growth of the list does not invalidate.
ChestForm::SequencePtr ChestForm::Keep(std::vector<SequencePtr>& list) {
    list.push_back(T::NewSequence());
    return list.back();
}

// The card rises out of the chest while it grows, flips through the quality frames and uncovers its icon;
// a rarer card waits longer. Every sequence is kept so that a tap can end the reveal.
void ChestForm::ShowGetCardTween() {
    // From here on a tap cuts this reveal short instead of starting another. The times below all
    // count from this call.
    EndGetTween = false;
    Engine::GameObject* card = mShowCardItem ? mShowCardItem->gameObject() : nullptr;
    const int quality = mShowCardItem ? mShowCardItem->quality() : 0;
    const float extra = QualityExtraTime(quality);
    // At most 10 pieces lengthen the reveal, so a stack of 500 waits no longer than one of 10.
    const int count = std::min(equipCardList[static_cast<size_t>(showIndex)].Count, 10);
    Engine::Transform* frame = TransformOf(card, "bgIcon");
    auto* icon = ComponentOf<Engine::UI::Image>(card, "Icon");
    auto* question = ComponentOf<Engine::UI::Image>(card, "bgIcon_QuestionMark");
    auto* flash = ComponentOf<Engine::UI::Image>(card, "bgIcon_White");
    if (frame) {
        frame->setLocalPosition({153, -380, 0});
        frame->setLocalEulerAngles({0, 0, 0});
        frame->setLocalScale({0, 0, 0});
    }
    ColorTo(flash, kClear);
    ColorTo(icon, kClear);
    ColorTo(question, kWhite);
    for (const char* name : {"Text_Name", "Text_Level", "Text_Count", "Text_Rarity"}) ScaleTo(card, name, {0, 0, 0});

    const int remaining = static_cast<int>(equipCardList.size()) - showIndex - 1;
    Keep(GetCardSequenceList)->AppendInterval(0.25f).AppendCallback([this, remaining] {
        Sound(1019);
        SetRemaining(remaining);
    });
    if (frame) {
        // The frame rises in two steps until 0.74 s, holds, and slides to its final place by extra
        // + 1.48 s. With quality 4 that is 2.4 + 1.48 = 3.88 s.
        Keep(GetCardSequenceList)
            ->AppendInterval(0.34f)
            .Append(T::DOLocalMove(*frame, {153, -200, 0}, 0.2f))
            .AppendCallback([] { Sound(1020); })
            .Append(T::DOLocalMove(*frame, {153, 0, 0}, 0.2f))
            .AppendInterval(extra + 0.66f)
            .Append(T::DOLocalMove(*frame, {0, 0, 0}, 0.08f));
        // Growing also ends at 0.74 s, when the stars of quality 3 or 4 switch on; the short pop
        // peaks at extra + 0.90 s, together with the white flash.
        Keep(GetCardSequenceList)
            ->AppendInterval(0.34f)
            .Append(T::DOScale(*frame, {1, 1, 1}, 0.4f))
            .AppendCallback([card, quality] {
                Screens::SetActive(Screens::Node(card, "Fx_Spread_Star01"), quality == 3);
                Screens::SetActive(Screens::Node(card, "Fx_Spread_Star03"), quality == 4);
            })
            .AppendInterval(extra + 0.08f)
            .Append(T::DOScale(*frame, {1.1f, 1.1f, 1}, 0.08f))
            .Append(T::DOScale(*frame, {1, 1, 1}, 0.08f));
        auto flip = Keep(GetCardSequenceList);
        flip->AppendInterval(0.26f).Append(T::DOLocalRotate(*frame, {0, 90, 0}, 0.08f)).Append(T::DOLocalRotate(*frame, {0, 0, 0}, 0.08f));
    }
    // The flash is fully white at extra + 0.90 s, just when the question mark starts to give way
    // to the icon below. The clamp keeps the sound id between 1021 and 1024, even for quality 0.
    if (flash)
        Keep(GetCardSequenceList)
            ->AppendInterval(0.82f)
            .AppendCallback([quality] { Sound(1020 + std::clamp(quality, 1, 4)); })
            .AppendInterval(extra)
            .Append(T::DOColor(*flash, kWhite, 0.08f))
            .Append(T::DOColor(*flash, kClear, 0.08f));
    if (icon) Keep(GetCardSequenceList)->AppendInterval(extra + 0.9f).Append(T::DOColor(*icon, kWhite, 0.08f));
    if (question) Keep(GetCardSequenceList)->AppendInterval(extra + 0.9f).Append(T::DOColor(*question, kClear, 0.08f));
    for (const char* name : {"Text_Name", "Text_Level", "Text_Count", "Text_Rarity"})
        if (Engine::Transform* text = TransformOf(card, name))
            Keep(GetCardSequenceList)
                ->AppendInterval(extra + 1.56f)
                .Append(T::DOScale(*text, {1.1f, 1.1f, 1.1f}, 0.17f))
                .Append(T::DOScale(*text, {1, 1, 1}, 0.08f));
    // This sequence ends the reveal. With quality 3 and 4 pieces it fires at 0.8 + 2.0 + 0.68 +
    // 0.3 = 3.78 s. It must stay later than every step above, as the next reveal resets the same
    // nodes.
    Keep(GetCardSequenceList)->AppendInterval(extra + 2.0f + static_cast<float>(count) * 0.17f + 0.3f).AppendCallback([this] { EndReveal(); });
}

// Reached by the timer of ShowGetCardTween or by a tap through JumpGetCardEndTween. showIndex
// moves on here and not at the start of the reveal, so until now it names the card on show.
void ChestForm::EndReveal() {
    EndGetTween = true;
    ++showIndex;
    Keep(GetCardSequenceList)->AppendInterval(kAutoAdvance).AppendCallback([this] {
        // A tap within the waiting second may already have started another reveal or the summary;
        // the flags then make this late callback do nothing.
        if (EndGetTween && EndBaseTween) OnClickShowSingleCard();
    });
}

void ChestForm::JumpGetCardEndTween() {
    // Killing comes first: a surviving final callback would call EndReveal a second time and skip
    // a card. The end poses are then written by hand, so they must match what ShowGetCardTween
    // animates towards.
    for (const SequencePtr& sequence : GetCardSequenceList) sequence->Kill(false);
    Engine::GameObject* card = mShowCardItem ? mShowCardItem->gameObject() : nullptr;
    if (Engine::Transform* frame = TransformOf(card, "bgIcon")) {
        frame->setLocalPosition({0, 0, 0});
        frame->setLocalEulerAngles({0, 0, 0});
        frame->setLocalScale({1, 1, 1});
    }
    if (Engine::Transform* icon = TransformOf(card, "Icon")) icon->setLocalScale({1, 1, 1});
    ColorTo(ComponentOf<Engine::UI::Image>(card, "Icon"), kWhite);
    ColorTo(ComponentOf<Engine::UI::Image>(card, "bgIcon_QuestionMark"), kClear);
    ColorTo(ComponentOf<Engine::UI::Image>(card, "bgIcon_White"), kClear);
    for (const char* name : {"Text_Name", "Text_Level", "Text_Count", "Text_Rarity"}) ScaleTo(card, name, {1, 1, 1});
    if (mShowCardItem) mShowCardItem->ResetCardBg();
    SetRemaining(static_cast<int>(equipCardList.size()) - showIndex - 1);
    // Comes last, because it appends the timer of the automatic advance to the list that was just
    // walked and killed.
    EndReveal();
}

// Moves the chest up and lets the summary items appear one after another. EndBaseTween stays false
// meanwhile, which blocks taps and the automatic advance.
void ChestForm::ShowRewardCardListTween() {
    showRewardSq.clear();
    Engine::GameObject* card = mShowCardItem ? mShowCardItem->gameObject() : nullptr;
    Screens::SetActive(Screens::Node(card, "Fx_Spread_Star01"), false);
    Screens::SetActive(Screens::Node(card, "Fx_Spread_Star03"), false);
    Screens::SetActive(CloseNext, false);
    Screens::SetActive(ClickNext, true);
    EndBaseTween = false;
    ShowAllReward();
    const int items = mContent ? mContent->transform().childCount() : 0;
    if (mImage_SpecialChest) {
        Engine::Transform& chest = mImage_SpecialChest->gameObject()->transform();
        chest.setLocalPosition({0, 0, 0});
        // The close button waits for the items: with 4 of them it comes at 0.33 + 1.0 + 0.3 = 1.63
        // s, while the last item starts at 0.75 + 0.35 = 1.1 s. This sequence is not kept, so
        // ClickShowReward does not stop it.
        T::NewSequence()
            ->Append(T::DOLocalMove(chest, {0, 500, 0}, 0.33f)->SetEase(Ease::InQuad).shared_from_this())
            .AppendInterval(static_cast<float>(items) * 0.25f + 0.3f)
            .AppendCallback([this] {
                EndBaseTween = true;
                Screens::SetActive(CloseNext, true);
            });
    }
    for (int i = 0; i < items; ++i) {
        Engine::GameObject* item = mContent->transform().GetChild(i)->gameObject();
        const float delay = static_cast<float>(i) * 0.25f + 0.35f;
        Engine::Transform* frame = TransformOf(item, "bgIcon");
        Engine::Transform* icon = TransformOf(item, "Icon");
        auto* flash = ComponentOf<Engine::UI::Image>(item, "bgIcon_White");
        for (const char* name : {"bgIcon", "Icon", "bgIcon_White"}) ScaleTo(item, name, {0, 0, 0});
        Screens::SetActive(Screens::Node(item, "Text_Count"), false);
        ColorTo(flash, kWhite);
        if (frame)
            Keep(showRewardSq)->AppendInterval(delay).AppendCallback([] { Sound(1037); })
                .Append(T::DOScale(*frame, {1.1f, 1.1f, 1.1f}, 0.11f)).Append(T::DOScale(*frame, {1, 1, 1}, 0.04f));
        if (icon)
            Keep(showRewardSq)->AppendInterval(delay).Append(T::DOScale(*icon, {1.1f, 1.1f, 1.1f}, 0.11f)).Append(T::DOScale(*icon, {1, 1, 1}, 0.04f));
        if (flash) {
            Keep(showRewardSq)
                ->AppendInterval(delay)
                .Append(T::DOScale(flash->gameObject()->transform(), {1.1f, 1.1f, 1.1f}, 0.11f))
                .Append(T::DOScale(flash->gameObject()->transform(), {1, 1, 1}, 0.04f))
                .AppendInterval(0.05f)
                .AppendCallback([item] { Screens::SetActive(Screens::Node(item, "Text_Count"), true); });
            Keep(showRewardSq)->AppendInterval(delay).Append(T::DOColor(*flash, kClear, 0.25f));
        }
    }
}

// Must run before the caller counts the children of mContent. Without a content node or a template
// object the summary still opens, but empty.
void ChestForm::ShowAllReward() {
    if (mShowCardItem) mShowCardItem->gameObject()->SetActive(false);
    if (mText_RewardCountBg) mText_RewardCountBg->gameObject()->transform().setLocalScale({0, 0, 0});
    Screens::SetActive(m_Fx_Spread_Star, false);
    Screens::SetActive(mAll_Award, true);
    if (!mContent || !mRewardCardItem.is_object()) return;
    for (const RewardItem& reward : equipCardList) {
        std::string error;
        Engine::GameObject* item = Engine::ObjectTemplate::Instantiate(mRewardCardItem, &mContent->transform(), &error);
        // Every item comes from the same template, so the loop gives up at the first failure
        // instead of logging it for each card.
        if (!item) {
            Engine::Log::ErrorF("The chest's summary item builds nothing: {}", error);
            return;
        }
        if (auto* view = item->GetComponent<EquipItemView>()) {
            view->ShowCard(reward.Id);
            view->SetCardCount(reward.Count);
        }
    }
}

// Ends the summary's entrance at once: the kept sequences are killed and each item gets the state
// they lead to. A property newly animated in ShowRewardCardListTween needs its end value here too.
void ChestForm::ClickShowReward() {
    for (const SequencePtr& sequence : showRewardSq) sequence->Kill(false);
    const int items = mContent ? mContent->transform().childCount() : 0;
    for (int i = 0; i < items; ++i) {
        Engine::GameObject* item = mContent->transform().GetChild(i)->gameObject();
        for (const char* name : {"bgIcon", "Icon", "bgIcon_White"}) ScaleTo(item, name, {1, 1, 1});
        ColorTo(ComponentOf<Engine::UI::Image>(item, "bgIcon_White"), kClear);
        Screens::SetActive(Screens::Node(item, "Text_Count"), true);
    }
    Screens::SetActive(ClickNext, false);
    Screens::SetActive(CloseNext, true);
}

} // namespace Kestrune

/*
 * Shows and hides information bubbles, with one kind for enemies and one for tarot cards. OnClick
 * and ShowBubble make the bubble visible and announce it, but only OnClick starts the countdown
 * that Update runs down to HideBubble. Nodes are looked up late: each entry point calls the
 * virtual BindNodes before it touches them, and the derived versions run the base one first.
 */
#include "battle/presentation/forms/ShowBubbleItem.h"

#include <algorithm>
#include <vector>

#include "app/Game.h"
#include "app/utility/AssetUtility.h"
#include "app/utility/LocalizationExtension.h"
#include "app/utility/SpriteLoading.h"
#include "battle/presentation/FormNodes.h"
#include "battle/progression/shop/ShopEvents.h"
#include "data/tables/DataTables.h"
#include "platform/engine/Time.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "platform/framework/datatable/DataTableComponent.h"
#include "platform/framework/event/EventComponent.h"

namespace Kestrune {

namespace {

// Game seconds a clicked bubble stays open.
constexpr float kAutoHideSeconds = 5.0f;

} // namespace

void ShowBubbleItem::Awake() {
    mToggle = gameObject()->GetComponent<Engine::UI::Toggle>();
    if (mToggle) mToggle->onValueChanged.AddListener([this](bool isOn) { OnValueChanged(isOn); });
}

void ShowBubbleItem::BindNodes() {
    // The base lookup happens once, even if the bubble node was not found.
    if (bound_) return;
    bound_ = true;
    mImage_Bubble_BG = FormNodes::Node(gameObject(), "Image_Bubble_BG");
}

bool ShowBubbleItem::bubbleShown() const { return mImage_Bubble_BG && mImage_Bubble_BG->activeSelf(); }

void ShowBubbleItem::OnValueChanged(bool isOn) {
    BindNodes();
    // Turning on shows nothing here; the bubble appears through OnClick or ShowBubble.
    if (!isOn && bubbleShown()) HideBubble();
}

void ShowBubbleItem::Announce() {
    // Sends the bubble node as the event's argument, so the callers bind the nodes and show the
    // bubble first.
    if (Game::Event) Game::Event->FireNow(this, OnBubbleShowEventArgs::Create(mImage_Bubble_BG));
}

void ShowBubbleItem::OnClick() {
    BindNodes();
    hideLeft_ = 0.0f;
    FormNodes::SetActive(mImage_Bubble_BG, true);
    Announce();
    // Set after Announce, so a HideBubble call on this item made during the event cannot cancel
    // the new countdown. A second click starts the full time again.
    hideLeft_ = kAutoHideSeconds;
}

void ShowBubbleItem::ShowBubble() {
    BindNodes();
    // Starts no countdown, so the bubble stays until something hides it; one still running from an
    // earlier click goes on.
    FormNodes::SetActive(mImage_Bubble_BG, true);
    Announce();
}

void ShowBubbleItem::HideBubble() {
    BindNodes();
    // Cleared so that an old countdown cannot close a bubble that is shown again later.
    hideLeft_ = 0.0f;
    FormNodes::SetActive(mImage_Bubble_BG, false);
}

void ShowBubbleItem::Update() {
    if (hideLeft_ <= 0.0f) return;
    hideLeft_ -= Engine::Time::deltaTime();
    if (hideLeft_ <= 0.0f) HideBubble();
}

void EnemyShowItem::BindNodes() {
    ShowBubbleItem::BindNodes();
    // The text node marks the lookup as done; as long as it is not found, each call searches
    // again.
    if (mText_Special) return;
    mText_Special = FormNodes::NodeComponent<Engine::UI::Text>(gameObject(), "Text_Special");
    mButton_Enemy = FormNodes::NodeComponent<Engine::UI::Image>(gameObject(), "Button_Enemy");
    mText_Enemy_Des = FormNodes::NodeComponent<Engine::UI::Text>(gameObject(), "Text_Enemy_Des");
    mAnimator = gameObject()->GetComponent<Engine::Animator>();
}

void EnemyShowItem::SetData(const std::string& tagInfo) {
    BindNodes();
    std::vector<std::string> fields;
    size_t start = 0;
    // Cuts at each '|', and the rest after the last one is added below: "501|wolf|502" gives
    // "501", "wolf" and "502".
    for (size_t bar; (bar = tagInfo.find('|', start)) != std::string::npos; start = bar + 1)
        fields.push_back(tagInfo.substr(start, bar - start));
    fields.push_back(tagInfo.substr(start));
    // Missing fields become empty, so the three reads below stay in range; extra fields are
    // ignored.
    fields.resize(std::max<size_t>(fields.size(), 3));
    // A field that does not start with a number, or is too large for an int, becomes text id 0.
    auto textId = [](const std::string& s) {
        try {
            return std::stoi(s);
        } catch (const std::exception&) {
            return 0;
        }
    };
    FormNodes::SetText(mText_Special, fields[0] == "0" ? std::string() : LocalizationExtension::GetInfoById(textId(fields[0])));
    if (!fields[1].empty()) Tools::LoadImageSprite(mButton_Enemy, AssetUtility::GetIconPath(fields[1]), true);
    FormNodes::SetText(mText_Enemy_Des, LocalizationExtension::GetInfoById(textId(fields[2])));
}

void EnemyShowItem::OnEnemyToggle(bool isOn) {
    BindNodes();
    if (!isOn && bubbleShown()) HideBubble();
    // Both directions are animated, whether or not a bubble was open.
    if (mAnimator) mAnimator->Play(isOn ? "CombatShopForm_EnemyInfo" : "CombatShopForm_EnemyInfo_Back");
}

void TarotShowItem::BindNodes() {
    ShowBubbleItem::BindNodes();
    if (mText_Tarot_Name) return;
    mImage_Tarot = FormNodes::NodeComponent<Engine::UI::Image>(gameObject(), "Image_Tarot");
    mText_Tarot_Des = FormNodes::NodeComponent<Engine::UI::Text>(gameObject(), "Text_Tarot_Des");
    mText_Tarot_Name = FormNodes::NodeComponent<Engine::UI::Text>(gameObject(), "Text_Tarot_Name");
}

void TarotShowItem::SetData(int tarotId) {
    BindNodes();
    const auto* table = Game::DataTable ? Game::DataTable->GetDataTable<DataTable_Tarot>() : nullptr;
    const DataTable_Tarot* tarot = table ? table->GetDataRow(tarotId) : nullptr;
    // An unknown id leaves the picture and texts as they were.
    if (!tarot) return;
    Tools::LoadImageSprite(mImage_Tarot, AssetUtility::GetIconPath(tarot->TarotIcon()), true);
    FormNodes::SetText(mText_Tarot_Des, LocalizationExtension::GetInfoById(tarot->Describe()));
    FormNodes::SetText(mText_Tarot_Name, LocalizationExtension::GetInfoById(tarot->Name()));
}

} // namespace Kestrune

/*
 * Drives the mission screen: it binds the form's nodes, gives the two period pages their score
 * rows on opening, and slides a strip of three pages sideways. The scrollbar's value, from 0 to 1,
 * is the position that everything shares. A tab or the end of a drag sets a target for it,
 * OnUpdate eases the value towards that target, and PlacePages turns the value into the strip's
 * offset.
 */
#include "meta/screens/missions/MissionForm.h"

#include <cmath>

#include "app/Game.h"
#include "app/utility/TransformSearch.h"
#include "common/utility/DataTableRow.h"
#include "data/items/DataUtils.h"
#include "data/modules/DataModuleManager.h"
#include "data/modules/InventoryDataModule.h"
#include "data/tables/DataTable_MissionActive.h"
#include "meta/controllers/MetaAccess.h"
#include "meta/controllers/unlocks/ModuleMgr.h"
#include "meta/screens/missions/MissionViews.h"
#include "platform/engine/math/SmoothDamp.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Scrollbar.h"
#include "platform/engine/ui/Text.h"
#include "platform/framework/datatable/DataTableComponent.h"

namespace Kestrune {

namespace {

constexpr int kGold = 2000, kGem = 3000, kEnergy = 4000, kEnergyCapParam = 1004;
const Engine::Color kTabIdle = *Engine::Color::ParseHtml("#7FBEEF");

// Gives null when either the node or the component is absent, so the pointers kept from it are
// tested before use.
template <typename T>
T* Found(Engine::GameObject* root, std::string_view name) {
    Engine::Transform* t = GetTransformInChild(&root->transform(), name);
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

// Counts zero while the data module or the inventory is absent, so the top bar can still be drawn.
int Held(int itemId) {
    auto* bag = Game::DataModule ? Game::DataModule->GetDataModule<InventoryDataModule>() : nullptr;
    return bag ? bag->GetItemCount(itemId) : 0;
}

} // namespace

void MissionForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    Engine::GameObject* root = gameObject();
    m_Scrollbar = Found<Engine::UI::Scrollbar>(root, "PageScrollbar");
    pages_ = GetTransformInChild(&root->transform(), "Pages");
    m_GoldText = Found<Engine::UI::Text>(root, "Top/Gold/Text");
    m_GemText = Found<Engine::UI::Text>(root, "Top/Gem/Text");
    m_EnergyText = Found<Engine::UI::Text>(root, "Top/Energy/Text");
    m_Text_Daily = Found<Engine::UI::Text>(root, "Tabs/Tab_Daily/Text");
    m_Text_Week = Found<Engine::UI::Text>(root, "Tabs/Tab_Weekly/Text");
    m_Text_Achivement = Found<Engine::UI::Text>(root, "Tabs/Tab_Achievement/Text");
    dailyMissionView = Found<DailyMissionView>(root, "Pages/Daily");
    weeklyMissionView = Found<WeeklyMissionView>(root, "Pages/Weekly");
    achivementView = Found<AchivementView>(root, "Pages/Achievement");
    // Binding comes after the lookups and before any InitData. The period views call Bind again
    // from InitData, where their own flag turns it into a no-op.
    if (dailyMissionView) dailyMissionView->Bind();
    if (weeklyMissionView) weeklyMissionView->Bind();
    if (achivementView) achivementView->Bind();
}

void MissionForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    InitData();
    // The pages are bound to their score records before any change event can reach them.
    InitPagesView();
    RefreshTop();
    RecolourTabs();
    PlacePages();
}

void MissionForm::OnClose(bool isShutdown, const std::any& userData) {
    // The two period views hold a countdown and a subscription for as long as the form is open.
    // The achievement view is not told, because it keeps its subscription until it is destroyed.
    if (dailyMissionView) dailyMissionView->OnClose();
    if (weeklyMissionView) weeklyMissionView->OnClose();
    UGuiForm::OnClose(isShutdown, userData);
}

void MissionForm::InitData() {
    // Emptied first, since a second opening would otherwise append the same rows again. The lists
    // hold pointers into the table, and their order matters: the views pair row k with box k and
    // read the full score from the last row.
    dailyActiveData.clear();
    weeklyActiveData.clear();
    const auto* table = Game::DataTable ? Game::DataTable->GetDataTable<DataTable_MissionActive>() : nullptr;
    if (!table) return;
    for (const DataTable_MissionActive& row : table->GetAllDataRows()) {
        if (row.ActivityType() == 1) dailyActiveData.push_back(&row);
        else if (row.ActivityType() == 2) weeklyActiveData.push_back(&row);
    }
}

void MissionForm::InitPagesView() {
    if (dailyMissionView) dailyMissionView->InitData(dailyActiveData);
    if (weeklyMissionView) weeklyMissionView->InitData(weeklyActiveData);
}

void MissionForm::RefreshTop() {
    if (m_GoldText) m_GoldText->setText(DataUtils::GetItemCountFormat(Held(kGold)));
    if (m_GemText) m_GemText->setText(DataUtils::GetItemCountFormat(Held(kGem)));
    if (m_EnergyText)
        m_EnergyText->setText(DataUtils::GetItemCountFormat(Held(kEnergy)) + "/" + std::to_string(Meta::GameParamInt(kEnergyCapParam)));
}

void MissionForm::JumpTo(int index) {
    if (index == 1) mTargetValue = 0.0f;
    else if (index == 2) mTargetValue = 0.5f;
    else if (index == 3) mTargetValue = 1.0f;
    // Set for an unknown index too, which then eases back to the page already targeted. Index 2
    // gives 0.5, which places the strip at -1080.
    mNeedMove = true;
    RecolourTabs();
    // The speed is carried from frame to frame by the easing, so a new slide starts from rest
    // instead of inheriting the last one's pace.
    mMoveSpeed = 0.0f;
}

void MissionForm::JumpToShop(int shopValue) {
    (void)shopValue; // the feature shortcut opens the shop on its first page
    Close();
    ModuleMgr::Instance().JumpTo(ModuleName::Shop);
}

// Stops the easing so that it does not pull against the finger; PlacePages still follows the
// scrollbar in OnUpdate.
void MissionForm::OnPointerDown() { mNeedMove = false; }

void MissionForm::OnPointerUp() {
    const float value = m_Scrollbar ? m_Scrollbar->value() : 0.0f;
    // Snaps to the nearest page, with the borders halfway between pages: 0.25 still goes to the
    // first, 0.6 to the second and 0.8 to the third.
    mTargetValue = value <= 0.25f ? 0.0f : value <= 0.75f ? 0.5f : 1.0f;
    RecolourTabs();
    mNeedMove = true;
    mMoveSpeed = 0.0f;
}

void MissionForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    if (mNeedMove && m_Scrollbar) {
        const float value = m_Scrollbar->value();
        // Within 0.01, about 22 units of the strip, the value is set to the target exactly and the
        // slide ends, so no small remainder is left to ease.
        if (std::fabs(value - mTargetValue) < 0.01f) {
            m_Scrollbar->setValue(mTargetValue);
            mNeedMove = false;
        } else {
            m_Scrollbar->setValue(
                Engine::SmoothDamp(value, mTargetValue, mMoveSpeed, kSmoothTime, INFINITY, elapseSeconds));
        }
    }
    // Runs with or without a slide, because a drag moves the scrollbar while mNeedMove is false.
    PlacePages();
}

void MissionForm::RecolourTabs() {
    // Comparing floats for equality works here because the target is only ever given 0, 0.5 or 1,
    // the same values as in this list. The colour follows the target, so a tab lights up before
    // its page arrives.
    const std::pair<Engine::UI::Text*, float> tabs[] = {{m_Text_Daily, 0.0f}, {m_Text_Week, 0.5f}, {m_Text_Achivement, 1.0f}};
    for (const auto& [text, page] : tabs)
        if (text) text->setColor(page == mTargetValue ? Engine::Color::white() : kTabIdle);
}

// The three pages sit side by side; the scrollbar's value picks the one in view.
void MissionForm::PlacePages() {
    if (!pages_ || !m_Scrollbar) return;
    auto* rect = Engine::UI::RectTransform::Of(pages_->gameObject());
    // The full range spans two page widths: 0 gives 0, 0.5 gives -1080 and 1 gives -2160. The
    // height is left as it was.
    rect->setAnchoredPosition({-m_Scrollbar->value() * 2.0f * kPageWidth, rect->anchoredPosition().y});
}

} // namespace Kestrune

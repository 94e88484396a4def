/*
 * Draws the equipment list and the dialogs for a piece, an upgrade or a type's mastery goals.
 * EquipView lays out tabs and rows in the order the equipment controller gives and reloads them on
 * change events. Dialogs receive their data in a std::any, keep a copy, and the detail forms
 * replace that copy with the controller's live piece on refresh. Upgrades go to the controller
 * first, and the forms redraw only when it accepts. Most attribute lines get their name, icon and
 * value scale from one shared lookup through the tables.
 */
#include "meta/screens/weapons/EquipmentScreens.h"

#include <fmt/format.h>

#include "app/Game.h"
#include "app/sound/SoundManager.h"
#include "app/ui/UIExtension.h"
#include "app/utility/LocalizationExtension.h"
#include "common/events/MetaEvents.h"
#include "common/utility/DataTableRow.h"
#include "data/tables/DataTable_Buff.h"
#include "data/tables/DataTable_EquipMaster.h"
#include "data/tables/DataTable_EquipSubAttr.h"
#include "data/tables/DataTable_Equipment.h"
#include "data/tables/DataTable_EquipmentLevel.h"
#include "data/tables/DataTable_Property.h"
#include "data/tables/DataTable_Quality.h"
#include "meta/controllers/quests/MissionQuestCtrl.h"
#include "meta/controllers/unlocks/ModuleMgr.h"
#include "meta/screens/ScreenNodes.h"
#include "meta/screens/ScreenServices.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/LoopListView.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "platform/framework/event/EventComponent.h"

namespace Kestrune {

namespace {

constexpr int kTypeNameBase = 39000;
constexpr int kLevelText = 500050;
constexpr int kMasterLevelText = 39510;

using Engine::UI::Text;

// The localized text is itself the format string, hence fmt::runtime. A text without a placeholder
// comes out unchanged, but a malformed one makes fmt throw.
std::string Localized(int id, int value) {
    return fmt::format(fmt::runtime(LocalizationExtension::GetInfoById(id)), value);
}

const DataTable_Equipment* PieceRow(int equipId) {
    return Tools::GetDataTableRow<DataTable_Equipment>(Game::DataTable, equipId);
}

// The coins of the step from the piece's level ("" without a price row).
std::string CoinCost(const EquipData& data) {
    const auto* row = PieceRow(data.EquipId);
    // StartLevel is the row id of the piece's first step. With a start of 100, a level 1 piece
    // reads row 100 and a level 4 piece reads row 103.
    const auto* level = row ? Tools::GetDataTableRow<DataTable_EquipmentLevel>(Game::DataTable, row->StartLevel() + data.EquipLevel - 1) : nullptr;
    return level ? std::to_string(level->CostCoin()) : std::string();
}

// Returns the id that StopFormSound needs when the form closes, or nothing when there is no row or
// no sound component.
std::optional<int> PlayFormSound(const EquipData& data) {
    const auto* row = PieceRow(data.EquipId);
    if (!row || !Game::Sound) return std::nullopt;
    return SoundManager::PlaySound(*Game::Sound, row->FormSound());
}

void StopFormSound(std::optional<int>& id) {
    if (id && Game::Sound) SoundManager::StopSound(*Game::Sound, *id);
    // Cleared in either case, so a second close does not stop a sound that is no longer this
    // form's.
    id.reset();
}

void SetInteractable(Engine::GameObject* root, const char* node, bool on) {
    if (auto* button = Screens::NodeComponent<Engine::UI::Selectable>(root, node)) button->setInteractable(on);
}

// The views of type T below the node, in order.
template <typename T>
std::vector<T*> ViewsUnder(Engine::GameObject* root, const char* node) {
    std::vector<T*> views;
    // Inactive views are included: a refresh hides the surplus ones and has to find them again
    // when more are needed. A missing node gives an empty list, so the callers' loops do nothing.
    if (Engine::GameObject* content = Screens::Node(root, node)) content->GetComponentsInChildren(views, true);
    return views;
}

// What a sub-attribute id resolves to. A null attr means there is no row; factor and percent mean
// something only when valueBuff is true.
struct AttrLine {
    const DataTable_EquipSubAttr* attr = nullptr;
    float factor = 0.0f;
    bool valueBuff = false;
    bool percent = false;
};

// Follows sub-attribute, buff and property, and returns what it has at the first gap, so a line
// can show its name and icon without having a value. Unlike ValueBuffOfAttr, it accepts a buff
// without int parameters, which then simply is not a percentage.
AttrLine LineOf(int attrId) {
    AttrLine line;
    line.attr = Tools::GetDataTableRow<DataTable_EquipSubAttr>(Game::DataTable, attrId);
    const auto* buff = line.attr ? Tools::GetDataTableRow<DataTable_Buff>(Game::DataTable, line.attr->BuffId()) : nullptr;
    if (!buff || buff->BuffType() != 1 || buff->BuffFloatParam().empty()) return line;
    line.valueBuff = true;
    line.factor = buff->BuffFloatParam()[0];
    const auto* property = buff->BuffIntParam().empty() ? nullptr
                           : Tools::GetDataTableRow<DataTable_Property>(Game::DataTable, buff->BuffIntParam()[0]);
    line.percent = property && property->Percentage() == 2;
    return line;
}

// With always set, an empty icon name blanks the letter; otherwise the letter already there stays.
void ShowIconAndName(Engine::GameObject* root, const AttrLine& line, bool always) {
    if (!line.attr) return;
    if (always || !line.attr->Icon().empty())
        Screens::SetText(Screens::NodeComponent<Text>(root, "AttributeIcon/Letter"), line.attr->Icon().substr(0, 1));
    Screens::SetText(Screens::NodeComponent<Text>(root, "Attribute_text"), LocalizationExtension::GetInfoById(line.attr->Desc()));
}

// Value(1.5f, true, "+") gives "+1.5%", and Value(1.5f, false) gives "1.5".
std::string Value(float value, bool percent, const char* sign = "") { return fmt::format("{}{}{}", sign, value, percent ? "%" : ""); }

} // namespace

void EquipView::Start() {
    mLoopList = Screens::NodeComponent<Engine::UI::LoopListView>(gameObject(), "ScrollList");
    if (EquipCtrl* equipment = Screens::Equipment()) showDatas = equipment->GetShowEquipData();
    // The list has to be set up before Init, which redraws its items. The callback holds a raw
    // this, so the view must outlive the list's requests.
    if (mLoopList)
        mLoopList->InitListView(static_cast<int>(showDatas.size()),
                                [this](Engine::UI::LoopListView& list, int index) { return OnRefreshByIndex(list, index); });
    Listen(true);
    Init();
}

// Acts only on a change of state, so closing twice is harmless. Both branches must name the same
// handlers, since one missing from the second would stay bound to this view after it closes.
void EquipView::Listen(bool on) {
    Framework::EventComponent* events = Screens::Events();
    if (!events || on == subscribed_) return;
    using Framework::EventHandler;
    if (on) {
        events->SafeSubscribe(OnEquipDataChangedEventArgs::EventId(), EventHandler::Bind<&EquipView::RefreshData>(this));
        events->SafeSubscribe(OnModuleUnLockEventArgs::EventId(), EventHandler::Bind<&EquipView::OnRefreshUnLockState>(this));
    } else {
        events->SafeUnsubscribe(OnEquipDataChangedEventArgs::EventId(), EventHandler::Bind<&EquipView::RefreshData>(this));
        events->SafeUnsubscribe(OnModuleUnLockEventArgs::EventId(), EventHandler::Bind<&EquipView::OnRefreshUnLockState>(this));
    }
    subscribed_ = on;
}

void EquipView::OnClose() { Listen(false); }

void EquipView::Init() {
    if (EquipCtrl* equipment = Screens::Equipment()) showDatas = equipment->GetShowEquipData();
    if (mLoopList) mLoopList->RefreshAllShownItem();
    RefreshBasicData();
    RefresUnLokcState();
}

// While locked, RefreshData ignores change events, so showDatas can be out of date at the moment
// of unlocking. That one change from locked to unlocked therefore reloads the pieces, the item
// count and the base cards. Later calls only set the two nodes again.
void EquipView::RefresUnLokcState() {
    if (!mIsUnlock && ModuleMgr::Instance().CheckIsUnLock(ModuleName::Equip)) {
        mIsUnlock = true;
        if (EquipCtrl* equipment = Screens::Equipment()) showDatas = equipment->GetShowEquipData();
        if (mLoopList) {
            mLoopList->SetListItemCount(static_cast<int>(showDatas.size()), false);
            mLoopList->RefreshAllShownItem();
        }
        RefreshBasicData();
    }
    Screens::SetActive(Screens::Node(gameObject(), "Lockgo"), !mIsUnlock);
    Screens::SetActive(Screens::Node(gameObject(), "Main"), mIsUnlock);
}

void EquipView::OnRefreshUnLockState(const void*, Framework::GameEventArgs&) { RefresUnLokcState(); }

// Base cards sit in fixed children of baseContent and are matched by position: view i shows
// bases[i]. A card that is not active hides its own view, and the cards after it do not move up.
void EquipView::RefreshBasicData() {
    EquipCtrl* equipment = Screens::Equipment();
    // Stands in when there is no controller, so that the loop below hides all the views.
    static const std::vector<EquipData*> none;
    const std::vector<EquipData*>& bases = equipment ? equipment->GetHasActiveBaseCard() : none;
    std::vector<Engine::GameObject*> views;
    if (Engine::GameObject* content = Screens::Node(gameObject(), "baseContent"))
        for (int i = 0; i < content->transform().childCount(); ++i) views.push_back(content->transform().GetChild(i)->gameObject());
    for (size_t i = 0; i < views.size(); ++i) {
        const bool shown = i < bases.size() && bases[i]->HasActive;
        views[i]->SetActive(shown);
        if (shown) Screens::SetText(Screens::NodeComponent<Text>(views[i], "Text_Level"), std::to_string(bases[i]->EquipLevel));
    }
    if (mLoopList) mLoopList->RefreshAllShownItem();
}

// Each child adds 0 or 1. activeSelf looks at the child's own switch, so the count is the same
// while a parent is hidden.
int EquipView::shownBaseCards() const {
    int shown = 0;
    if (Engine::GameObject* content = Screens::Node(gameObject(), "baseContent"))
        for (int i = 0; i < content->transform().childCount(); ++i) shown += content->transform().GetChild(i)->gameObject()->activeSelf();
    return shown;
}

void EquipView::RefreshData(const void*, Framework::GameEventArgs&) {
    // Nothing is lost by returning here, because the unlock reloads everything.
    if (!mIsUnlock) return;
    if (EquipCtrl* equipment = Screens::Equipment()) showDatas = equipment->GetShowEquipData();
    // This also redraws the list while it still has its old item count. If showDatas has become
    // shorter, the index check in OnRefreshByIndex catches the surplus items until the new count
    // is set below.
    RefreshBasicData();
    if (mLoopList) {
        mLoopList->SetListItemCount(static_cast<int>(showDatas.size()), false);
        mLoopList->RefreshAllShownItem();
    }
}

// Tabs and rows use different prefabs, so the entry at the index decides which kind of item to ask
// for. An index that showed a row before may be a tab after a reload.
Engine::UI::LoopListViewItem* EquipView::OnRefreshByIndex(Engine::UI::LoopListView& list, int index) {
    if (index < 0 || index >= static_cast<int>(showDatas.size())) return nullptr;
    const EquipShowItem& entry = showDatas[static_cast<size_t>(index)];
    Engine::UI::LoopListViewItem* item = list.NewListViewItem(entry.isTab ? "EquipTypeItem" : "EquipItemRowItem");
    if (!item) return nullptr;
    item->gameObject()->setName("Row" + std::to_string(index));
    if (entry.isTab) {
        // A reused item already has its view; the component is added only when there is none yet.
        auto* header = item->gameObject()->GetComponent<EquipTypeItemView>();
        if (!header) header = item->gameObject()->AddComponent<EquipTypeItemView>();
        header->ShowItemView(entry);
    } else {
        auto* row = item->gameObject()->GetComponent<EquipItemRowView>();
        if (!row) row = item->gameObject()->AddComponent<EquipItemRowView>();
        row->ShowItemDatas(entry.equips);
    }
    return item;
}

void EquipTypeItemView::ShowItemView(const EquipShowItem& item) {
    // Copied, since the click that opens the master page comes later, when showDatas may already
    // have been replaced.
    mShowItem = item;
    EquipCtrl* equipment = Screens::Equipment();
    totalLevel_ = equipment ? equipment->GetTotalLevel(item.equipType) : 0;
    // The names of the types lie in sequence after the base id, so type 2 reads text 39002.
    Screens::SetText(Screens::NodeComponent<Text>(gameObject(), "TextEquipType"), LocalizationExtension::GetInfoById(kTypeNameBase + item.equipType));
    Screens::SetText(Screens::NodeComponent<Text>(gameObject(), "TextTotelLevel"), Localized(kLevelText, totalLevel_));
}

// Opens the goals with a snapshot: the type, its total level as last drawn, and the goal rows.
// MasterForm picks the data out with an any_cast, which matches only this exact type.
void EquipTypeItemView::ShowLevelAttrPage() {
    EquipCtrl* equipment = Screens::Equipment();
    Framework::UIComponent* ui = Screens::UI();
    if (!equipment || !ui) return;
    UIExtension::OpenUIForm(*ui, UIFormId::MasterForm,
                            EquipMaster{mShowItem.equipType, totalLevel_, equipment->GetEquipMasterList(mShowItem.equipType)});
}

void EquipItemRowView::ShowItemDatas(const std::vector<EquipData*>& datas) {
    Engine::Transform& t = gameObject()->transform();
    for (int i = 0; i < t.childCount(); ++i) {
        // Cells without a piece are scaled to nothing and stay active objects: 4 cells and 3
        // pieces get the scales 1, 1, 1, 0. Setting 1 again matters because a reused row may have
        // had fewer pieces before.
        const float scale = static_cast<size_t>(i) < datas.size() ? 1.0f : 0.0f;
        t.GetChild(i)->setLocalScale({scale, scale, scale});
    }
}

void MasterForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    // The data is needed before OnOpen, since the list takes its length from masterList right
    // below. The pointer form of any_cast gives null for another type, and masterData then stays
    // as it was.
    if (const auto* data = std::any_cast<EquipMaster>(&userData)) masterData = *data;
    mLoopList = Screens::NodeComponent<Engine::UI::LoopListView>(gameObject(), "ScrollList");
    if (mLoopList)
        mLoopList->InitListView(static_cast<int>(masterData.masterList.size()),
                                [this](Engine::UI::LoopListView& list, int index) { return OnGetItemByIndex(list, index); });
}

void MasterForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    // Taken again here, so that an instance opened another time shows the type it was opened for.
    if (const auto* data = std::any_cast<EquipMaster>(&userData)) masterData = *data;
    ShowMasterView();
}

void MasterForm::ShowMasterView() {
    Engine::GameObject* root = gameObject();
    Screens::SetText(Screens::NodeComponent<Text>(root, "Text_Tiitle_BoxingGlove"), EquipCtrl::GetEuqipMasterTitle(masterData.equipType));
    Screens::SetText(Screens::NodeComponent<Text>(root, "Text_TotalLevel"), Localized(kMasterLevelText, masterData.totalLevel));
    if (mLoopList) mLoopList->RefreshAllShownItem();
}

Engine::UI::LoopListViewItem* MasterForm::OnGetItemByIndex(Engine::UI::LoopListView& list, int index) {
    // A null entry in masterList gets no item, which is what allows ShowItem to take its row by
    // reference.
    if (index < 0 || index >= static_cast<int>(masterData.masterList.size()) || !masterData.masterList[static_cast<size_t>(index)])
        return nullptr;
    Engine::UI::LoopListViewItem* item = list.NewListViewItem("Level1");
    if (!item) return nullptr;
    item->gameObject()->setName("Row" + std::to_string(index));
    // The component must already be on the Level1 prefab; unlike the rows of EquipView, it is not
    // added here.
    if (auto* goal = item->gameObject()->GetComponent<TotalMasterItem>())
        goal->ShowItem(*masterData.masterList[static_cast<size_t>(index)], masterData.totalLevel);
    return item;
}

void TotalMasterItem::ShowItem(const DataTable_EquipMaster& row, int totalLevel) {
    Engine::GameObject* root = gameObject();
    Screens::SetText(Screens::NodeComponent<Text>(root, "TextLevel"), Localized(kLevelText, row.Level()));
    const auto* attr = Tools::GetDataTableRow<DataTable_EquipSubAttr>(Game::DataTable, row.Attribute());
    // IsPercent decides the scale, not the sign: a target of 2 reads "+200%" with it and "+2%"
    // without it. As the result is an int, a fraction left after scaling is dropped.
    const int value = attr && attr->IsPercent() ? row.TargetValue() * 100 : row.TargetValue();
    Screens::SetText(Screens::NodeComponent<Text>(root, "TextValue"),
                     (attr ? LocalizationExtension::GetInfoById(attr->Desc()) : std::string()) + "+" + std::to_string(value) + "%");
    // Goals not reached yet are faded. A goal of level 10 is faint at a total of 9 and full at 10.
    if (auto* group = root->GetComponent<Engine::UI::CanvasGroup>()) group->alpha = totalLevel < row.Level() ? 0.3f : 1.0f;
}

void CardDetailsForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    if (const auto* data = std::any_cast<EquipData>(&userData)) equipData_ = *data;
    // Kept so that OnClose can stop this very sound.
    m_SoundId = PlayFormSound(equipData_);
    RefreshData();
}

// Runs on opening and again from UpGradeForm after a successful upgrade, so everything shown here
// has to be derived afresh.
void CardDetailsForm::RefreshData() {
    EquipCtrl* equipment = Screens::Equipment();
    if (!equipment) return;
    // The copy taken on opening is out of date after an upgrade, so the live piece is fetched by
    // id before anything reads equipData_. If the controller has no such piece, the copy is used.
    if (const EquipData* live = equipment->Piece(equipData_.EquipId)) equipData_ = *live;
    Engine::GameObject* root = gameObject();
    const std::vector<MainEquipAttrData> mains = equipment->GetAttrValue(equipData_);
    const auto attrViews = ViewsUnder<EquipAttrItemView>(root, "MainDetailContent");
    for (size_t i = 0; i < attrViews.size(); ++i) {
        // Views beyond the piece's attributes are hidden, and shown again when a later refresh
        // needs them.
        attrViews[i]->gameObject()->SetActive(i < mains.size());
        if (i < mains.size()) attrViews[i]->ShowItemView(mains[i], false);
    }
    const auto subs = equipment->GetSubAttr(equipData_);
    const auto subViews = ViewsUnder<EquipSubAttrItemView>(root, "SubDetailContent");
    for (size_t i = 0; i < subViews.size() && i < subs.size(); ++i) subViews[i]->ShowItemView(subs[i], equipData_.EquipLevel);
    SetInteractable(root, "Button_Upgrade", equipment->CheckCanUpGrade(equipData_));
    Screens::SetText(Screens::NodeComponent<Text>(root, "Text_CoinCost"), CoinCost(equipData_));
    const auto* row = PieceRow(equipData_.EquipId);
    const auto* quality = row ? Tools::GetDataTableRow<DataTable_Quality>(Game::DataTable, row->Quality()) : nullptr;
    // The piece's type is used as a sub-attribute id, and that row's description serves as the
    // type's name.
    const auto* type = row ? Tools::GetDataTableRow<DataTable_EquipSubAttr>(Game::DataTable, row->Type()) : nullptr;
    Screens::SetText(Screens::NodeComponent<Text>(root, "Text_Rarity"), quality ? LocalizationExtension::GetInfoById(quality->Name()) : "");
    Screens::SetText(Screens::NodeComponent<Text>(root, "Text_Type"), type ? LocalizationExtension::GetInfoById(type->Desc()) : "");
}

void CardDetailsForm::Equip() {
    // Copied before Close, so that nothing after it depends on the form's members.
    const EquipData chosen = equipData_;
    Close();
    if (EquipCtrl* equipment = Screens::Equipment()) equipment->SetEquipped(chosen);
}

// This form stays open underneath; UpGradeForm finds it by its form id and refreshes it after the
// upgrade.
void CardDetailsForm::UpGrade() {
    if (Framework::UIComponent* ui = Screens::UI()) UIExtension::OpenUIForm(*ui, UIFormId::UpGradeForm, equipData_);
}

void CardDetailsForm::OnClose(bool isShutdown, const std::any& userData) {
    StopFormSound(m_SoundId);
    UGuiForm::OnClose(isShutdown, userData);
}

void UpGradeForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    if (const auto* data = std::any_cast<EquipData>(&userData)) equipData_ = *data;
    EquipCtrl* equipment = Screens::Equipment();
    if (!equipment) return;
    // Raising the level on a copy lets GetAttrValue work out the preview without touching the
    // piece: at level 4 the two lists hold the values for levels 4 and 5.
    EquipData next = equipData_;
    next.EquipLevel += 1;
    const auto current = equipment->GetAttrValue(equipData_);
    const auto after = equipment->GetAttrValue(next);
    const auto views = ViewsUnder<EquipUpGradeAttrItemView>(gameObject(), "MainDetailContent");
    for (size_t i = 0; i < views.size(); ++i) {
        // A line needs both its present and its next value, so one missing from either list is
        // hidden.
        const bool shown = i < current.size() && i < after.size();
        views[i]->gameObject()->SetActive(shown);
        if (shown) views[i]->ShowItemView(current[i], after[i].baseValue);
    }
    Screens::SetText(Screens::NodeComponent<Text>(gameObject(), "Text_Cost"), CoinCost(equipData_));
}

void UpGradeForm::UpGrade() {
    EquipCtrl* equipment = Screens::Equipment();
    Framework::UIComponent* ui = Screens::UI();
    // A refused level (short of coins or card items) leaves the form open and nothing changed.
    if (!equipment || !equipment->UpgradeEquip(equipData_.EquipId)) return;
    // The details form may not be open, or the id may give a form of another class. The cast then
    // yields null and this form just closes.
    if (auto* details = ui ? dynamic_cast<CardDetailsForm*>(UIExtension::GetUIForm(*ui, UIFormId::CardDetailsForm)) : nullptr)
        details->RefreshData();
    Close();
}

void BaseCardForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    if (const auto* data = std::any_cast<EquipData>(&userData)) equipData_ = *data;
    m_SoundId = PlayFormSound(equipData_);
    RefreshData();
}

// Also called after a successful upgrade. The live piece replaces the copy first, because the
// title, attributes, button and price below are all read from it.
void BaseCardForm::RefreshData() {
    EquipCtrl* equipment = Screens::Equipment();
    if (!equipment) return;
    if (const EquipData* live = equipment->Piece(equipData_.EquipId)) equipData_ = *live;
    const auto* row = PieceRow(equipData_.EquipId);
    Screens::SetText(Screens::NodeComponent<Text>(gameObject(), "Text_Tiltle"), row ? LocalizationExtension::GetInfoById(row->Name()) : "");
    UpdateAttr();
    SetInteractable(gameObject(), "Button_Upgrade", equipment->CheckCanUpGrade(equipData_));
    Screens::SetText(Screens::NodeComponent<Text>(gameObject(), "Text_Cost"), CoinCost(equipData_));
}

// The equipment controller must exist when this is called; RefreshData checks that beforehand. It
// also has to have updated equipData_, as both columns start from its level.
void BaseCardForm::UpdateAttr() {
    EquipCtrl* equipment = Screens::Equipment();
    EquipData next = equipData_;
    next.EquipLevel += 1;
    const auto current = equipment->GetAttrValue(equipData_);
    const auto after = equipment->GetAttrValue(next);
    const auto views = ViewsUnder<EquipBaseCardAttrItemView>(gameObject(), "MainDetalContent");
    for (size_t i = 0; i < views.size(); ++i) {
        const bool shown = i < current.size() && i < after.size();
        views[i]->gameObject()->SetActive(shown);
        if (shown) views[i]->ShowItemView(current[i], after[i]);
    }
}

void BaseCardForm::UpGrade() {
    EquipCtrl* equipment = Screens::Equipment();
    MissionQuestCtrl* quests = Screens::Quests();
    // The quests count only a level that was paid for.
    if (!equipment || !equipment->UpgradeEquip(equipData_.EquipId)) return;
    if (quests) {
        quests->AddProcess(QuestType::BaseEquipCardUpGradeTime, 1, false, {}, true);
        // The first quest counts upgrades one at a time, the second gets the level reached. That
        // level is read from the controller, because equipData_ still holds the old one until
        // RefreshData runs below.
        const EquipData* base = equipment->GetBaseCard(equipData_.EquipId);
        quests->AddProcess(QuestType::BaseEquipCardUpGradeTo, base ? base->EquipLevel : 0, true, {equipData_.EquipId}, true);
    }
    RefreshData();
}

void BaseCardForm::OnClose(bool isShutdown, const std::any& userData) {
    // Resets the id too, so the next opening starts without a sound to stop.
    StopFormSound(m_SoundId);
    UGuiForm::OnClose(isShutdown, userData);
}

// One prefab with two layouts. The base layout shows only the icon letter, while the normal one
// adds the name and both values.
void EquipAttrItemView::ShowItemView(const MainEquipAttrData& data, bool isBase) {
    Engine::GameObject* root = gameObject();
    Screens::SetActive(Screens::Node(root, "attrBase"), isBase);
    Screens::SetActive(Screens::Node(root, "attrNormal"), !isBase);
    const AttrLine line = LineOf(data.equipAttr);
    if (isBase) {
        if (line.attr && !line.attr->Icon().empty())
            Screens::SetText(Screens::NodeComponent<Text>(root, "AttributeIcon/Letter"), line.attr->Icon().substr(0, 1));
        return;
    }
    ShowIconAndName(root, line, false);
    // Without a value buff the factor is 0 and would turn each value into 0, so the value texts
    // are left alone.
    if (!line.valueBuff) return;
    // The controller's numbers are scaled by the buff: with a factor of 0.5, a base of 10 and a
    // sub value of 4 on a percentage, the texts are "5%" and "+2%".
    Screens::SetText(Screens::NodeComponent<Text>(root, "Attribute_BaseValue"), Value(line.factor * data.baseValue, line.percent));
    Screens::SetText(Screens::NodeComponent<Text>(root, "Attribute_SubValue"), Value(line.factor * data.subValue, line.percent, "+"));
}

void EquipSubAttrItemView::ShowItemView(const DataTable_EquipSubAttr* row, int level) {
    if (!row) return;
    // The first entry of Levels is the level that opens the line. With 3 there, a level 2 piece
    // shows it locked and a level 3 piece shows it open; an empty list never locks.
    SetLockState(!row->Levels().empty() && level < row->Levels()[0]);
    Screens::SetText(Screens::NodeComponent<Text>(gameObject(), "Text_Desc"), LocalizationExtension::GetInfoById(row->Desc()));
}

void EquipSubAttrItemView::SetLockState(bool isLock) {
    Screens::SetActive(Screens::Node(gameObject(), "unLock"), isLock);
    Screens::SetActive(Screens::Node(gameObject(), "lockGo"), !isLock);
    if (auto* text = Screens::NodeComponent<Text>(gameObject(), "Text_Desc"))
        text->setColor(isLock ? *Engine::Color::ParseHtml("#C8C8C8") : Engine::Color::white());
}

int EquipSubAttrItemView::CheckLevelIndex(const std::vector<int>& levels, int level) {
    for (size_t i = 0; i < levels.size(); ++i)
        if (levels[i] < level) return static_cast<int>(i);
    return 0;
}

void EquipUpGradeAttrItemView::ShowItemView(const MainEquipAttrData& data, float nextLevelValue) {
    Engine::GameObject* root = gameObject();
    ShowIconAndName(root, LineOf(data.equipAttr), false);
    Screens::SetText(Screens::NodeComponent<Text>(root, "Attribute_BaseValue"), fmt::format("{}", data.baseValue));
    Screens::SetText(Screens::NodeComponent<Text>(root, "Attribute_SubValue"), fmt::format("+{}", nextLevelValue));
}

void EquipBaseCardAttrItemView::ShowItemView(const MainEquipAttrData& data, const MainEquipAttrData& nextLevelData) {
    Engine::GameObject* root = gameObject();
    const AttrLine line = LineOf(data.equipAttr);
    ShowIconAndName(root, line, false);
    if (!line.valueBuff) return;
    Screens::SetText(Screens::NodeComponent<Text>(root, "Attribute_BaseValue"), Value(line.factor * data.baseValue, line.percent));
    // This is the whole value at the next level, not the gain: with a factor of 2 and bases of 5
    // and 6, the texts are 10 and 12.
    Screens::SetText(Screens::NodeComponent<Text>(root, "Attribute_SubValue"), Value(line.factor * nextLevelData.baseValue, line.percent));
}

// The caller passes the value already formatted, so the buff's factor and percentage play no part
// here. Without a sub-attribute row the texts stay as they are.
void AttributeItemView::UpdateAttr(int attrId, const std::string& value) {
    const AttrLine line = LineOf(attrId);
    if (!line.attr) return;
    // Taking the first character of an empty icon name is valid and gives an empty text, so an old
    // letter is cleared.
    Screens::SetText(Screens::NodeComponent<Text>(gameObject(), "Image/Letter"), line.attr->Icon().substr(0, 1));
    Screens::SetText(Screens::NodeComponent<Text>(gameObject(), "Text_Name"), LocalizationExtension::GetInfoById(line.attr->Desc()));
    Screens::SetText(Screens::NodeComponent<Text>(gameObject(), "Text_Value"), value);
}

} // namespace Kestrune

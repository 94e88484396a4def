/*
 * Draws a sliding panel of talent rows for one talent type, together with the tabs beside it.
 * ShowTalentData takes rows from a pool, or instantiates them from the template, and hands each a
 * talent id; the row then finds its table record and draws itself from the controller's state. A
 * purchase goes from the row to the controller, and a row redraws when the talent-changed event
 * arrives. The pool is a static member shared by the views; CloseView and OnDestroy both drop it,
 * and the next ShowTalentData builds a new one.
 */
#include "meta/screens/home/TaiTanView.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/Game.h"
#include "app/utility/ItemIcons.h"
#include "app/utility/LocalizationExtension.h"
#include "app/utility/SpriteLoading.h"
#include "common/events/MetaEvents.h"
#include "common/events/ToastEventArgs.h"
#include "common/utility/DataTableRow.h"
#include "data/modules/DataModuleManager.h"
#include "data/modules/InventoryDataModule.h"
#include "data/tables/DataTable_Buff.h"
#include "data/tables/DataTable_Item.h"
#include "data/tables/DataTable_ThirdTalent.h"
#include "meta/controllers/MetaGame.h"
#include "meta/controllers/talents/TaiTanTalentCtrl.h"
#include "meta/screens/ScreenNodes.h"
#include "platform/engine/Log.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/scene/ObjectTemplate.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/framework/datatable/DataTableComponent.h"
#include "platform/framework/event/EventComponent.h"

namespace Kestrune {

namespace {

using Framework::EventHandler;

constexpr float kTabSeconds = 0.1f;
constexpr float kPanelSeconds = 0.3f;
constexpr Engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr const char* kDefaultTalentIcon = "Assets/Res/Image/TalentIcon/RuneIcon0_Ball_Count.png";

// Null while no MetaGame is current, so each caller checks the result before using it.
TaiTanTalentCtrl* Titans() {
    MetaGame* meta = MetaGame::Current();
    return meta ? &meta->titanTalents() : nullptr;
}

InventoryDataModule* Bag() {
    return Game::DataModule ? Game::DataModule->GetDataModule<InventoryDataModule>() : nullptr;
}

// Leaves the image as it is when the path is empty or names no existing resource.
void ShowImage(Engine::UI::Image* image, const std::string& path, bool nativeSize) {
    if (image && !path.empty() && Engine::Resources::Exists(path)) Tools::LoadImageSprite(image, path, nativeSize);
}

void SetFill(Engine::UI::Image* image, float amount) {
    if (image) image->setFillAmount(amount);
}

void SetColor(Engine::UI::Text* text, Engine::Color color) {
    if (text) text->setColor(color);
}

void MoveY(Engine::GameObject* node, float y, float seconds) {
    if (node) Engine::Tweening::DOLocalMoveY(node->transform(), y, seconds);
}

// A talent's text with "{0}" filled in when it holds one; unchanged when the text is no format.
std::string FormatOnce(const std::string& text, auto argument) {
    // Text without the placeholder skips the formatter, so other braces in it do no harm. "+{0}%"
    // with 5 becomes "+5%".
    if (TaiTanItem::checkIII(text, "{0}") == 0) return text;
    try {
        // The text comes from data, so fmt can check it only at run time; "{0} {1}" with this
        // single argument throws and the raw text is returned.
        return fmt::format(fmt::runtime(text), argument);
    } catch (const fmt::format_error&) {
        return text;
    }
}

} // namespace

// ---- pool -------------------------------------------------------------------------------------------------

TaiTanItemObject TaiTanItemObject::Create(TaiTanItem& row) {
    TaiTanItemObject entry;
    entry.target = row.gameObject();
    return entry;
}

// Looks the component up through the target on each call, so an entry whose object is gone yields
// null instead of a stale row pointer.
TaiTanItem* TaiTanItemObject::row() const {
    Engine::GameObject* object = target.get();
    return object ? object->GetComponent<TaiTanItem>() : nullptr;
}

void TaiTanItemObject::OnSpawn() {
    spawned = true;
    if (Engine::GameObject* object = target.get()) object->SetActive(true);
}

void TaiTanItemObject::OnUnspawn() {
    spawned = false;
    if (Engine::GameObject* object = target.get()) object->SetActive(false);
}

// Destroys the row's object, not only the entry; the target is cleared so that a second call does
// nothing.
void TaiTanItemObject::Release() {
    if (Engine::GameObject* object = target.get()) Engine::GameObject::Destroy(object);
    target = nullptr;
}

// Destroys the waiting rows only. A row still spawned loses its entry but keeps its object, which
// then belongs to the scene alone.
TaiTanItemPool::~TaiTanItemPool() { ReleaseAllUnused(); }

// Reuses the first waiting row whose object still exists and activates it. Null means that the
// caller must create a row and Register it.
TaiTanItem* TaiTanItemPool::Spawn() {
    for (TaiTanItemObject& entry : entries_)
        if (!entry.spawned && entry.row()) {
            entry.OnSpawn();
            return entry.row();
        }
    return nullptr;
}

// The spawned flag records the row's present state without changing its visibility, so a row
// already on screen is registered with true. The limit counts waiting and spawned entries
// together.
void TaiTanItemPool::Register(TaiTanItem& row, bool spawned) {
    if (static_cast<int>(entries_.size()) >= capacity_) {
        // Beyond the capacity the row lives outside the pool, as long as it is shown.
        Engine::Log::WarningF("{}: more than {} rows", name_, capacity_);
        return;
    }
    TaiTanItemObject entry = TaiTanItemObject::Create(row);
    entry.spawned = spawned;
    entries_.push_back(entry);
}

// A row without an entry, such as one refused by Register at full capacity, is destroyed here
// instead of hidden. The caller must therefore drop its pointer either way.
void TaiTanItemPool::Unspawn(TaiTanItem& row) {
    for (TaiTanItemObject& entry : entries_)
        if (entry.row() == &row) return entry.OnUnspawn();
    Engine::GameObject::Destroy(row.gameObject());
}

// Keeps an entry only while it is spawned and its row exists. Waiting rows are destroyed, and
// entries whose object has already gone are removed with them.
void TaiTanItemPool::ReleaseAllUnused() {
    std::erase_if(entries_, [](TaiTanItemObject& entry) {
        if (entry.spawned && entry.row()) return false;
        entry.Release();
        return true;
    });
}

// Uses the same test as Spawn, so the result is the number of calls to Spawn that would succeed in
// a row.
int TaiTanItemPool::waitingCount() const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                          [](const TaiTanItemObject& e) { return !e.spawned && e.row(); }));
}

// ---- view -------------------------------------------------------------------------------------------------

std::unique_ptr<TaiTanItemPool> TaiTanView::m_CubeObjectPool;

// Only stores the row's template; FindNodes instantiates it later. Without the property no
// template row can be made and ShowTalentData lists nothing.
void TaiTanView::ApplyProperties(const nlohmann::json& p) {
    if (auto it = p.find("talentItem"); it != p.end()) itemTemplate_ = *it;
}

void TaiTanView::Awake() { FindNodes(); }

void TaiTanView::OnDestroy() {
    // The rows go with the screen; the pool must not keep them.
    m_ActiveItems.clear();
    // Resetting runs the pool's destructor, which destroys waiting rows and forgets spawned ones.
    if (m_CubeObjectPool) m_CubeObjectPool.reset();
}

// Searches from the parent, because the tabs and their labels are not looked up inside the panel
// itself. It may run again: the nodes are simply found anew, while the template row is created
// once.
void TaiTanView::FindNodes() {
    Engine::Transform* parent = transform()->parent();
    Engine::GameObject* root = parent ? parent->gameObject() : gameObject();
    Button_Gold = Screens::Node(root, "Button_Gold_Root");
    Button_Core = Screens::Node(root, "Button_Core_Root");
    Button_Diamond = Screens::Node(root, "Button_Diamond_Root");
    Text_Gold = Screens::Node(root, "Text_Weapon");
    Text_Core = Screens::Node(root, "Text_Battle");
    Text_Diamond = Screens::Node(root, "Text_Talent");
    Image_Glow_Gold = Screens::Node(root, "Image_Frame_Up_Gold");
    Image_Glow_Core = Screens::Node(root, "Image_Frame_Up_Glow");
    Image_Glow_Diamond = Screens::Node(root, "Image_Frame_Up_Diamond");
    // Past this point the template row is made, so a repeated call stops here once TalentItemObj
    // is set.
    if (TalentItemObj || !itemTemplate_.is_object()) return;
    Engine::GameObject* content = Screens::Node(gameObject(), "Content");
    std::string error;
    Engine::GameObject* row =
        Engine::ObjectTemplate::Instantiate(itemTemplate_, &(content ? content : gameObject())->transform(), &error);
    if (!row) return Engine::Log::ErrorF("titan panel row: {}", error);
    // This instance is never filled with a talent; it stays hidden and serves as the anchor whose
    // parent receives the real rows.
    row->SetActive(false);
    TalentItemObj = row->GetComponent<TaiTanItem>();
}

// Takes a page number from 1 to 3 and ignores others, leaving the tabs as they were.
void TaiTanView::ShowType(int type) {
    if (type < 1 || type > 3) return;
    // Weapons raise the gold tab, home the diamond tab, the shop the core tab.
    Engine::GameObject* raised = type == 1 ? Button_Gold : type == 2 ? Button_Diamond : Button_Core;
    // Every tab is moved, not just the raised one, so the previous tab comes down without being
    // remembered. Type 2 sends Button_Diamond to kRaisedTab and the other two to 0.
    for (Engine::GameObject* tab : {Button_Gold, Button_Core, Button_Diamond})
        MoveY(tab, tab == raised ? kRaisedTab : 0.0f, kTabSeconds);
    Screens::SetActive(Text_Gold, type == 1);
    Screens::SetActive(Text_Diamond, type == 3);
    Screens::SetActive(Text_Core, type == 2);
    Screens::SetActive(Image_Glow_Gold, type == 1);
    Screens::SetActive(Image_Glow_Diamond, type == 2);
    Screens::SetActive(Image_Glow_Core, type == 3);
}

// Unspawn may destroy a row that has no pool entry, so the list is cleared right after and no
// pointer in it is used again.
void TaiTanView::ReturnActiveRows() {
    for (TaiTanItem* row : m_ActiveItems)
        if (m_CubeObjectPool) m_CubeObjectPool->Unspawn(*row);
    m_ActiveItems.clear();
}

// Fills the panel with the talents of one type, in table order, and slides it into view. Calling
// it again with another type swaps the rows without a CloseView in between.
void TaiTanView::ShowTalentData(int type) {
    if (!m_CubeObjectPool) m_CubeObjectPool = std::make_unique<TaiTanItemPool>(kPoolName, kPoolCapacity);
    // Must come before the Spawn calls: the rows of the previous type become reusable. After five
    // rows, a type with three talents reuses three and leaves two hidden.
    ReturnActiveRows();
    MoveY(gameObject(), kShownY, kPanelSeconds);
    // Tries again when the template row could not be made earlier.
    if (!TalentItemObj) FindNodes();
    const auto* table = Game::DataTable ? Game::DataTable->GetDataTable<DataTable_ThirdTalent>() : nullptr;
    if (!TalentItemObj || !table) return;
    Engine::GameObject* templateRow = TalentItemObj->gameObject();
    templateRow->SetActive(true);
    for (const DataTable_ThirdTalent& talent : table->GetAllDataRows()) {
        if (talent.TalentType() != type) continue;
        TaiTanItem* row = m_CubeObjectPool->Spawn();
        // The pool has no waiting row, so a new one is built from the template beside the template
        // row.
        if (!row) {
            std::string error;
            Engine::GameObject* copy =
                Engine::ObjectTemplate::Instantiate(itemTemplate_, templateRow->transform().parent(), &error);
            row = copy ? copy->GetComponent<TaiTanItem>() : nullptr;
            if (!row) {
                Engine::Log::ErrorF("titan panel row: {}", error);
                // Later copies would come from the same template, so the loop ends, and the
                // template row is still hidden below.
                break;
            }
            m_CubeObjectPool->Register(*row, true);
        }
        // Rows beyond the pool's capacity are listed too, which is how ReturnActiveRows reaches
        // and destroys them.
        m_ActiveItems.push_back(row);
        row->SetData(talent.Id());
    }
    templateRow->SetActive(false);
}

// Starts the slide out and removes the rows at once, without waiting for the movement to end.
void TaiTanView::CloseView() {
    MoveY(gameObject(), kHiddenY, kPanelSeconds);
    ReturnActiveRows();
    if (!m_CubeObjectPool) return;
    // ReturnActiveRows has just marked the pooled rows as waiting, so this destroys all of them.
    m_CubeObjectPool->ReleaseAllUnused();
    m_CubeObjectPool.reset();
}

// ---- row --------------------------------------------------------------------------------------------------

int TaiTanItem::checkIII(std::string_view str, std::string_view subStr) {
    // An empty needle would match at every position without advancing the search, so it counts as
    // zero. Matches do not overlap: "aa" is found twice in "aaaa".
    if (subStr.empty()) return 0;
    int count = 0;
    for (size_t at = str.find(subStr); at != std::string_view::npos; at = str.find(subStr, at + subStr.size())) ++count;
    return count;
}

void TaiTanItem::FindNodes() {
    // A row is refilled many times from the pool, but its child nodes stay the same, so one search
    // is enough.
    if (nodesFound_) return;
    nodesFound_ = true;
    Engine::GameObject* self = gameObject();
    UpdataCell = Screens::Node(self, "Upgrade");
    LockItemCell = Screens::Node(self, "PreUpgrade");
    Icon_Image = Screens::NodeComponent<Engine::UI::Image>(self, "Icon_Image");
    Image_Icon = Screens::NodeComponent<Engine::UI::Image>(self, "Image_Icon");
    UpgradeToBg = Screens::NodeComponent<Engine::UI::Image>(self, "UpgradeToBg");
    UpgradeBg = Screens::NodeComponent<Engine::UI::Image>(self, "UpgradeBg");
    Text_Count = Screens::NodeComponent<Engine::UI::Text>(self, "Text_Count");
    Text_Name = Screens::NodeComponent<Engine::UI::Text>(self, "Text_Name");
    Text_Des = Screens::NodeComponent<Engine::UI::Text>(self, "Text_Des");
    Text_Cost = Screens::NodeComponent<Engine::UI::Text>(self, "Text_Cost");
    Button_Upgrade = Screens::Node(self, "Button_Upgrade");
    Text_PreUpgradeCount = Screens::NodeComponent<Engine::UI::Text>(self, "Text_PreUpgradeCount");
    Text_UnLock = Screens::NodeComponent<Engine::UI::Text>(self, "Text_UnLock");
}

// Binds the row to a talent and draws it; it serves new and reused rows alike, and the old
// talent's record is replaced before the redraw.
void TaiTanItem::SetData(int talentId) {
    FindNodes();
    Table_ThirdTalent = Tools::GetDataTableRow<DataTable_ThirdTalent>(Game::DataTable, talentId);
    // Named by its talent, so that a row can be told from the others.
    gameObject()->setName("TalentItem_" + std::to_string(talentId));
    // A reused row keeps its subscription, since hiding it does not unsubscribe; the flag prevents
    // a second one. If Game::Event is not there yet, the next SetData tries again.
    if (!subscribed_ && Game::Event) {
        Game::Event->SafeSubscribe(OnTaiTanDataChangedEventArgs::EventId(),
                                   EventHandler::Bind<&TaiTanItem::OnCombatShopChange>(this));
        subscribed_ = true;
    }
    RefreshData();
}

// The handler is bound to this row, so it must be removed before the row's memory goes away.
void TaiTanItem::OnDestroy() {
    if (subscribed_ && Game::Event)
        Game::Event->SafeUnsubscribe(OnTaiTanDataChangedEventArgs::EventId(),
                                     EventHandler::Bind<&TaiTanItem::OnCombatShopChange>(this));
    subscribed_ = false;
}

void TaiTanItem::OnCombatShopChange(const void*, Framework::GameEventArgs& e) {
    if (e.As<OnTaiTanDataChangedEventArgs>()) RefreshData();
}

// Null without a controller, a table record or talent data; otherwise the entry held by the
// controller, so its Level is the current one.
TaiTanTalentData* TaiTanItem::Entry() const {
    TaiTanTalentCtrl* titans = Titans();
    return titans && Table_ThirdTalent && titans->talentData() ? &titans->GetOrAddTalentItemData(*Table_ThirdTalent)
                                                                : nullptr;
}

// Builds the text of a zero-based level step. Table_ThirdTalent must be set, as it is dereferenced
// unchecked, and a level outside the description list gives an empty text.
std::string TaiTanItem::Description(int level) const {
    const DataTable_ThirdTalent& r = *Table_ThirdTalent;
    const auto& descriptions = r.Description();
    if (level < 0 || level >= static_cast<int>(descriptions.size())) return {};
    const std::string text = LocalizationExtension::GetInfoById(descriptions[static_cast<size_t>(level)]);
    const auto& params = r.EffectParam();
    // The parameter list may be shorter than the description list; missing values count as 0.
    const float param = level < static_cast<int>(params.size()) ? params[static_cast<size_t>(level)] : 0.0f;
    // For effect type 1 the parameter is the id of a buff row whose first float is shown. For
    // other types the parameter itself is shown, cut to a whole number: 2.9 reads as 2.
    if (r.EffectType() != 1) return FormatOnce(text, static_cast<int>(param));
    const auto* buff = Tools::GetDataTableRow<DataTable_Buff>(Game::DataTable, static_cast<int>(param));
    const float value = buff && !buff->BuffFloatParam().empty() ? buff->BuffFloatParam()[0] : 0.0f;
    return FormatOnce(text, value);
}

// Redraws the whole row from the controller's state, choosing between a locked cell and an upgrade
// cell. Both are switched off first, because a reused row may still show the other one.
void TaiTanItem::RefreshData() {
    TaiTanTalentCtrl* titans = Titans();
    if (!Table_ThirdTalent || !titans || !titans->talentData()) return;
    const DataTable_ThirdTalent& r = *Table_ThirdTalent;
    Screens::SetActive(LockItemCell, false);
    Screens::SetActive(UpdataCell, false);
    const int total = titans->GetTalentItemTotalLevel(r.TalentType());
    // The lock depends on the summed level of the talent type, not on this talent's own level. A
    // total of 6 against an unlock level of 8 shows "6/8" and fills UpgradeBg to 0.75.
    if (total < r.UnlockLevel()) {
        Screens::SetActive(LockItemCell, true);
        Screens::SetText(Text_UnLock, "Total Lv" + std::to_string(r.UnlockLevel()) + " To Unlock");
        Screens::SetText(Text_PreUpgradeCount, std::to_string(total) + "/" + std::to_string(r.UnlockLevel()));
        SetFill(UpgradeBg, r.UnlockLevel() > 0 ? static_cast<float>(total) / static_cast<float>(r.UnlockLevel()) : 1.0f);
        SetFill(UpgradeToBg, 0.0f);
        return;
    }
    // Entry() cannot be null here: the guard at the top has already checked the three things it
    // needs.
    const int level = Entry()->Level;
    Screens::SetActive(UpdataCell, true);
    int shown = level;
    if (level >= r.MaxLevel()) {
        Screens::SetText(Text_Cost, "MAX");
        SetColor(Text_Cost, kWhite);
        // Descriptions are indexed from 0, so at the top level the last one is kept: with a
        // maximum of 5, level 5 shows index 4.
        shown = r.MaxLevel() - 1;
    } else {
        // The price shown is the one the purchase charges, coloured by the item it spends.
        const int price = TaiTanTalentCtrl::LevelPrice(r, level);
        InventoryDataModule* bag = Bag();
        // A negative price is never affordable; it is displayed as 0 in red.
        const bool affordable = price >= 0 && bag && bag->GetCanConsume(r.LevelUpCostType()[0], price);
        Screens::SetText(Text_Cost, std::to_string(std::max(price, 0)));
        SetColor(Text_Cost, affordable ? kWhite : kRed);
    }
    Screens::SetText(Text_Count, std::to_string(level) + "/" + std::to_string(r.MaxLevel()));
    Screens::SetText(Text_Des, Description(shown));
    Screens::SetText(Text_Name, LocalizationExtension::GetInfoById(r.Name()));
    if (Icon_Image)
        ShowImage(Icon_Image, r.Icon().empty() ? kDefaultTalentIcon : "Assets/Res/Image/TalentIcon/" + r.Icon() + ".png", true);
    Screens::SetActive(Button_Upgrade, true);
    SetFill(UpgradeBg, 1.0f);
    // Level 2 of 5 fills the bar to 0.4; a maximum of 0 counts as full, which also avoids dividing
    // by zero.
    SetFill(UpgradeToBg, r.MaxLevel() > 0 ? static_cast<float>(level) / static_cast<float>(r.MaxLevel()) : 1.0f);
    if (!r.LevelUpCostType().empty()) ShowImage(Image_Icon, AssetUtility::GetItemTypeIcon(r.LevelUpCostType()[0]), false);
}

// Asks the controller to buy one level and shows a toast when it refuses. The row is not redrawn
// here; that is left to OnCombatShopChange.
void TaiTanItem::UpDataTalent() {
    TaiTanTalentCtrl* titans = Titans();
    TaiTanTalentData* entry = Entry();
    // At the maximum level a click ends here without a toast. A non-null entry also proves that
    // Table_ThirdTalent is set for the lines below.
    if (!titans || !entry || entry->Level >= Table_ThirdTalent->MaxLevel()) return;
    if (titans->BuyLevel(Table_ThirdTalent->Id())) return;
    // Stays empty when the talent has no cost type or the item has no table row; the toast is then
    // sent without an item name.
    std::string item;
    if (!Table_ThirdTalent->LevelUpCostType().empty())
        if (const auto* row = Tools::GetDataTableRow<DataTable_Item>(Game::DataTable, Table_ThirdTalent->LevelUpCostType()[0]))
            item = LocalizationExtension::GetInfoById(row->ItemName());
    if (Game::Event) Game::Event->Fire(this, ToastEventArgs::CreateMessage(kShortToast + item));
}

} // namespace Kestrune

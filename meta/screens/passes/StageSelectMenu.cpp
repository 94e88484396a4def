/*
 * Builds one carousel row per unlocked main pass plus the next one, and turns the centred row into
 * the chosen pass. Opening fills a map from row index to row, and both the carousel's centre
 * callback and a row's click come back through that index. The chosen pass and the player's
 * progress are held separately; comparing them decides whether the confirm button shows.
 * Confirming hands the chosen pass to the home form and closes the chooser. The rows live only
 * between opening and closing.
 */
#include "meta/screens/passes/StageSelectMenu.h"

#include <fmt/format.h>

#include "app/Game.h"
#include "app/sound/SoundManager.h"
#include "app/ui/UIExtension.h"
#include "app/utility/LocalizationExtension.h"
#include "app/widgets/ScrollControls.h"
#include "common/events/ToastEventArgs.h"
#include "data/save/SaveDataComponent.h"
#include "data/save/records/PassSaveData.h"
#include "data/tables/DataTable_Pass.h"
#include "meta/screens/ScreenNodes.h"
#include "meta/screens/home/MainMenuForm.h"
#include "platform/engine/Log.h"
#include "platform/engine/scene/ObjectTemplate.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/framework/datatable/DataTableComponent.h"
#include "platform/framework/event/EventComponent.h"

namespace Kestrune {

namespace {

// The pattern comes from the localization table at run time, so fmt cannot check it while
// compiling; a malformed pattern throws when it is formatted.
std::string Formatted(int textId, int value) {
    return fmt::format(fmt::runtime(LocalizationExtension::GetInfoById(textId)), value);
}

} // namespace

void StageItem::onItemClick() {
    if (OnItemClick) OnItemClick(ItemIndex);
}

// The data pointer must be set before this call, since without it the row is left as the template
// made it.
void StageItem::OnInitData(int currentPassId) {
    if (!m_Data) return;
    Engine::GameObject* self = gameObject();
    Screens::SetText(Screens::NodeComponent<Engine::UI::Text>(self, "Text_LevelName"),
                     LocalizationExtension::GetInfoById(m_Data->PassName()));
    if (auto* soon = Screens::NodeComponent<Engine::UI::Text>(self, "Text_ComingSoon")) {
        soon->setText(LocalizationExtension::GetInfoById(kComingSoonText));
        // The text is hidden through its alpha, so its object stays active in both cases.
        soon->setAlpha(m_Data->IsActive() != 0 ? 0.0f : 1.0f);
    }
    Screens::SetText(Screens::NodeComponent<Engine::UI::Text>(self, "Text_Pass_Index"), Formatted(kPassIndexText, m_Data->Id()));
    // An inactive pass gets the coming-soon text and no lock. With progress 5, an active pass 6 is
    // locked because 5 < 6, while pass 5 is open.
    const bool locked = currentPassId < m_Data->Id() && m_Data->IsActive() == 1;
    Screens::SetActive(Screens::Node(self, "m_lock"), locked);
    // The icon's own colour stands for its picture; a locked pass shows it greyed.
    if (auto* icon = Screens::NodeComponent<Engine::UI::Image>(self, "m_goodIcon"); icon && locked)
        icon->setColor(Engine::Color{0x96 / 255.0f, 0x96 / 255.0f, 0x96 / 255.0f, 1.0f});
}

void StageSelectMenu::ApplyProperties(const nlohmann::json& p) {
    UGuiForm::ApplyProperties(p);
    if (auto it = p.find("stageItem"); it != p.end()) rowTemplate_ = *it;
}

void StageSelectMenu::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    if (Engine::GameObject* carousel = Screens::Node(gameObject(), "Carousel"))
        centerOnChild_UGUI = carousel->GetComponent<CenterOnChild_UGUI>();
    content_ = Screens::Node(gameObject(), "Content");
    btn_go = Screens::Node(gameObject(), "btn_go");
}

void StageSelectMenu::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    const auto* passes = Game::SaveData ? Game::SaveData->GetData<PassSaveData>() : nullptr;
    // Without a pass id in the user data, the choice from the previous opening stays; it is 0 on
    // the first.
    if (const auto* list = std::any_cast<std::vector<std::any>>(&userData); list && !list->empty())
        if (const int* chosen = std::any_cast<int>(&list->front())) currentSelectPassID_ = *chosen;
    currentPassId = passes ? passes->GetCurrentPassId() : 1;
    // Set before the carousel is initialised and centred below, so that a centre change reported
    // during those calls already reaches this form.
    if (centerOnChild_UGUI) centerOnChild_UGUI->_centerChanged = [this](int index) { OnCenterChanged(index); };
    ShowIndex = 0;
    const auto* table = Game::DataTable ? Game::DataTable->GetDataTable<DataTable_Pass>() : nullptr;
    if (table && content_ && rowTemplate_.is_object()) {
        int index = 0;
        for (const DataTable_Pass& pass : table->GetAllDataRows()) {
            // Keeps everything up to one pass ahead: with progress 5, pass 6 gives 1 and gets a
            // row, pass 7 gives 2 and is skipped.
            if (pass.Id() - currentPassId > 1) continue;
            std::string error;
            Engine::GameObject* row = Engine::ObjectTemplate::Instantiate(rowTemplate_, &content_->transform(), &error);
            StageItem* item = row ? row->GetComponent<StageItem>() : nullptr;
            if (!item) {
                Engine::Log::ErrorF("StageSelectMenu: the row template does not build a StageItem: {}", error);
                if (row) Engine::GameObject::Destroy(row);
                // The rows share one template, so the loop ends at the first failure instead of
                // logging the same error for each pass.
                break;
            }
            row->setName(fmt::format("Stage_{}", index));
            item->OnItemClick = [this](int i) { OnClickItem(i); };
            item->ItemIndex = index;
            // A pointer and not a copy, so the table row has to outlive the item.
            item->m_Data = &pass;
            item->OnInitData(currentPassId);
            shopDic[index] = item;
            if (pass.Id() == currentSelectPassID_) ShowIndex = index;
            // Counts built rows, not table rows, so the map keys stay consecutive even when passes
            // are skipped.
            ++index;
        }
    }
    if (centerOnChild_UGUI) {
        centerOnChild_UGUI->InitData();
        // ShowIndex is still 0 if no row matched the chosen pass, which centres the first row.
        centerOnChild_UGUI->SetCenterChild(ShowIndex);
    }
    ShowConfirm();
}

void StageSelectMenu::OnClose(bool isShutdown, const std::any& userData) {
    for (auto& [index, item] : shopDic)
        if (item) Engine::GameObject::Destroy(item->gameObject());
    // Emptied along with the rows, so a late centre change or click finds no entry and returns
    // instead of reaching a destroyed row.
    shopDic.clear();
    UGuiForm::OnClose(isShutdown, userData);
}

// Centring the row one beyond the progress hides the button: with progress 5 and pass 6 chosen, 5
// >= 6 is false.
void StageSelectMenu::ShowConfirm() { Screens::SetActive(btn_go, currentPassId >= currentSelectPassID_); }

void StageSelectMenu::OnCenterChanged(int index) {
    auto it = shopDic.find(index);
    if (it == shopDic.end() || !it->second->m_Data) return;
    // The sound plays only on a real change of pass, so a repeated report of the same row stays
    // silent.
    if (it->second->m_Data->Id() != currentSelectPassID_) {
        if (Game::Sound) SoundManager::PlaySound(*Game::Sound, kCenterSound);
        currentSelectPassID_ = it->second->m_Data->Id();
    }
    ShowConfirm();
}

void StageSelectMenu::OnClickItem(int index) {
    auto it = shopDic.find(index);
    if (it == shopDic.end() || !it->second->m_Data) return;
    const int passId = it->second->m_Data->Id();
    if (currentPassId >= passId) {
        ShowIndex = index;
        if (centerOnChild_UGUI) centerOnChild_UGUI->SetCenterChild(index);
        // Called directly so that the choice is updated whether or not the carousel reports the
        // move itself; a second report finds the same pass and changes nothing.
        OnCenterChanged(index);
    } else if (Game::Event) {
        // The toast names the pass before the clicked one: a click on locked pass 6 puts 5 in the
        // text.
        Game::Event->FireNow(this, ToastEventArgs::CreateMessage(Formatted(kLockedPassText, passId - 1)));
    }
}

// Progress is not compared here; that rule is kept by ShowConfirm, which hides the button. The
// home form must receive the pass before its button action runs, and the chooser closes even when
// no home form is open.
void StageSelectMenu::SelectStage() {
    Framework::UIComponent* ui = UIExtension::Manager();
    if (auto* home = ui ? dynamic_cast<MainMenuForm*>(UIExtension::GetUIForm(*ui, UIFormId::MainMenuForm)) : nullptr) {
        home->SetCurrentSelect(currentSelectPassID_);
        home->OnButtonClick(2);
    }
    Close();
}

} // namespace Kestrune

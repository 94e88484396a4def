/*
 * Runs the shop list by callbacks in two stages: a cell's click asks the scroll widget to centre
 * that cell, and the widget's own centre report fills in the texts. Start connects both, so clicks
 * before it do nothing.
 */
#include "authoring/store/SampleStore.h"

#include "app/widgets/ScrollControls.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Transform.h"
#include "platform/engine/ui/Text.h"

namespace Kestrune {

void UGUI_Item::onItemClick() {
    if (_OnItemClick) _OnItemClick(ItemIndex);
}

void UGUI_Store::Start() {
    // emplace keeps an existing key, so the map is emptied first.
    shopDic.clear();
    shopDic.emplace(0, GoodClass("Ember Blade", "A short sword that leaves sparks in the air."));
    shopDic.emplace(1, GoodClass("Frost Charm", "Slows the first enemy that touches you."));
    shopDic.emplace(2, GoodClass("Wind Boots", "Rolls go a little further."));
    shopDic.emplace(3, GoodClass("Lucky Coin", "Drops more gems for a while."));
    if (m_grid) {
        for (int i = 0; i < m_grid->childCount(); ++i) {
            if (auto* item = m_grid->GetChild(i)->gameObject()->GetComponent<UGUI_Item>())
                item->_OnItemClick = [this](int index) { OnClickItem(index); };
        }
    }
    if (auto* centre = m_scrollView ? m_scrollView->gameObject()->GetComponent<CenterOnChild_UGUI>() : nullptr) {
        // Set before InitData, so that a centre reported during that call already reaches the
        // store.
        centre->_centerChanged = [this](int index) { OnClickTabData(index); };
        centre->InitData();
    }
}

void UGUI_Store::OnClickItem(int index) {
    if (auto* centre = m_scrollView ? m_scrollView->gameObject()->GetComponent<CenterOnChild_UGUI>() : nullptr)
        centre->SetCenterChild(index);
}

// An index without a good changes neither the texts nor the count; the same good reported twice
// counts twice.
void UGUI_Store::OnClickTabData(int index) {
    auto found = shopDic.find(index);
    if (found == shopDic.end()) return;
    if (m_goodName) m_goodName->setText(found->second.GoodName);
    if (m_goodDescribe) m_goodDescribe->setText(found->second.GoodDescribe);
    ++goodsShown_;
}

} // namespace Kestrune

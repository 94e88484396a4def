#pragma once

#include <optional>
#include <vector>

#include "app/ui/UGuiForm.h"
#include "data/save/records/MetaRecords.h"
#include "meta/controllers/weapons/EquipCtrl.h"
#include "platform/engine/scene/Component.h"

namespace Engine::UI {
class LoopListView;
class LoopListViewItem;
}

namespace Kestrune {

class DataTable_EquipMaster;
class DataTable_EquipSubAttr;

// The user data of the mastery form: one equipment type, the summed level of its active pieces and its
// mastery goals.
struct EquipMaster {
    int equipType = 0;
    int totalLevel = 0;
    std::vector<const DataTable_EquipMaster*> masterList;
};

// The equipment cards: the active base cards and, per equipment type, a header and rows of pieces. Locked
// until the equipment feature unlocks; empty while the equipment controller holds nothing.
class EquipView final : public Engine::Component {
public:
    void Init();
    void ShowData() { RefreshBasicData(); }
    void RefresUnLokcState();
    void RefreshBasicData();
    void OnClose();
    bool isUnlocked() const { return mIsUnlock; }
    int shownBaseCards() const;

protected:
    void Start() override;
    void OnDestroy() override { OnClose(); }

private:
    Engine::UI::LoopListViewItem* OnRefreshByIndex(Engine::UI::LoopListView& list, int index);
    void RefreshData(const void* sender, Framework::GameEventArgs& e);
    void OnRefreshUnLockState(const void* sender, Framework::GameEventArgs& e);
    void Listen(bool on);

    Engine::UI::LoopListView* mLoopList = nullptr;
    std::vector<EquipShowItem> showDatas;
    bool mIsUnlock = false;
    bool subscribed_ = false;
};

// The header of an equipment type: its name and total level; its control opens the mastery form.
class EquipTypeItemView final : public Engine::Component {
public:
    void ShowItemView(const EquipShowItem& item);
    void ShowLevelAttrPage();

private:
    EquipShowItem mShowItem;
    int totalLevel_ = 0;
};

// A row of piece cells: as many cells are shown (scaled to one) as the row has pieces.
class EquipItemRowView final : public Engine::Component {
public:
    void ShowItemDatas(const std::vector<EquipData*>& datas);
};

// The mastery goals of one equipment type; a goal not reached yet is dimmed.
class MasterForm final : public UGuiForm {
protected:
    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;

private:
    void ShowMasterView();
    Engine::UI::LoopListViewItem* OnGetItemByIndex(Engine::UI::LoopListView& list, int index);

    EquipMaster masterData;
    Engine::UI::LoopListView* mLoopList = nullptr;
};

class TotalMasterItem final : public Engine::Component {
public:
    void ShowItem(const DataTable_EquipMaster& row, int totalLevel);
};

// A piece's attributes, rarity, type and level-up price, with its equip and level-up controls. The user
// data is the piece's EquipData.
class CardDetailsForm final : public UGuiForm {
public:
    void RefreshData();
    void Equip();
    void UpGrade();
    const EquipData& equipData() const { return equipData_; }

protected:
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;

private:
    EquipData equipData_;
    std::optional<int> m_SoundId;
};

// The level-up of a piece: each main value now and at the next level, and the coin price; its confirm
// raises the level through the equipment controller, which pays first.
class UpGradeForm final : public UGuiForm {
public:
    void UpGrade();

protected:
    void OnOpen(const std::any& userData) override;

private:
    EquipData equipData_;
};

// The level-up page of a base card; a level bought here counts for the base-card quests.
class BaseCardForm final : public UGuiForm {
public:
    void RefreshData();
    void UpGrade();

protected:
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;

private:
    void UpdateAttr();

    EquipData equipData_;
    std::optional<int> m_SoundId;
};

class EquipAttrItemView final : public Engine::Component {
public:
    void ShowItemView(const MainEquipAttrData& data, bool isBase);
};

class EquipSubAttrItemView final : public Engine::Component {
public:
    void ShowItemView(const DataTable_EquipSubAttr* row, int level);
    void SetLockState(bool isLock);
    static int CheckLevelIndex(const std::vector<int>& levels, int level);
};

class EquipUpGradeAttrItemView final : public Engine::Component {
public:
    void ShowItemView(const MainEquipAttrData& data, float nextLevelValue);
};

class EquipBaseCardAttrItemView final : public Engine::Component {
public:
    void ShowItemView(const MainEquipAttrData& data, const MainEquipAttrData& nextLevelData);
};

// Hosts the equipment view: the base form steps only.
class CardForm final : public UGuiForm {};

class AttributeItemView final : public Engine::Component {
public:
    void UpdateAttr(int attrId, const std::string& value);
};

} // namespace Kestrune

#pragma once

#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/save/records/PlayerSkillData.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/ui/PointerEvents.h"
#include "platform/framework/event/GameEventArgs.h"

namespace Engine {
class Animator;
}

namespace Kestrune {

class DataTable_SkillGroup;

struct OnSkillItemClickArgs : Framework::GameEventArgsOf<OnSkillItemClickArgs> {
    static OnSkillItemClickArgs* Create() { return Acquire(); }
};

struct OnSkillItemChangeClickArgs : Framework::GameEventArgsOf<OnSkillItemChangeClickArgs> {
    SkillGroupData data;
    static OnSkillItemChangeClickArgs* Create(const SkillGroupData& group) {
        auto* e = Acquire();
        e->data = group;
        return e;
    }
};

struct OnRefreshSkillViewArgs : Framework::GameEventArgsOf<OnRefreshSkillViewArgs> {
    static OnRefreshSkillViewArgs* Create() { return Acquire(); }
};

class OnEquipSkillItemView;
class SkillHasActiveView;

// The four equipped skill-group slots and the owned groups below them. A group's change control offers it
// for a slot (replace mode); tapping a slot then places it there, and dropping a dragged slot on another
// exchanges the two. Both changes are stored in the skill record at once.
class SkillView final : public Engine::Component {
public:
    void Init();
    void ShowRaplaceView(bool isShow);
    void OnChangeFinish(int pos);
    void DragChange();
    void OnClose();
    void LeaveReplace() { ShowRaplaceView(false); }

    bool IsDrag = false;
    int DragToPos = 0;
    int DragFromPos = 0;

    bool inReplaceMode() const { return replacing_; }
    const std::vector<OnEquipSkillItemView*>& slots() const { return onEquipSkillItems_; }
    const std::vector<SkillHasActiveView*>& hasActiveList() const { return hasActiveList_; }
    // The slots' animator: it runs only in replace mode.
    Engine::Animator* slotAnimator() const { return skillAni; }

    void ApplyProperties(const nlohmann::json& properties) override;

protected:
    void Start() override { Init(); }
    void OnDestroy() override { OnClose(); }

private:
    void RefreshSlots();
    void RefreshOwned();
    void RefreshUnlock();
    void OnItemClick(const void* sender, Framework::GameEventArgs& e);
    void OnChangeClick(const void* sender, Framework::GameEventArgs& e);
    void OnModuleUnlocked(const void* sender, Framework::GameEventArgs& e);
    void OnRefresh(const void* sender, Framework::GameEventArgs& e);
    void Listen(bool on);

    std::vector<OnEquipSkillItemView*> onEquipSkillItems_;
    std::vector<SkillHasActiveView*> hasActiveList_;
    OnEquipSkillItemView* readyView_ = nullptr;
    Engine::Animator* skillAni = nullptr;
    std::optional<SkillGroupData> readySkillGroup_;
    nlohmann::json ownedTemplate_;
    bool replacing_ = false;
    bool mIsUnlock = false;
    bool subscribed_ = false;
};

// A slot (1 to 4), or the group offered for a slot (0).
class OnEquipSkillItemView final : public Engine::Component,
                                   public Engine::UI::IPointerEnterHandler,
                                   public Engine::UI::IPointerExitHandler,
                                   public Engine::UI::IPointerUpHandler,
                                   public Engine::UI::IDragHandler,
                                   public Engine::UI::IEndDragHandler {
public:
    void SetItemData(const SkillGroupData& data, int pos);
    void SetCanChange(bool isCanChange) { canChange_ = isCanChange; }
    void OnClick();
    int pos() const { return mPos_; }
    const SkillGroupData& data() const { return mData_; }
    bool canDrag = true;

    void OnPointerEnter(Engine::UI::PointerEventData& e) override;
    void OnPointerExit(Engine::UI::PointerEventData& e) override;
    void OnPointerUp(Engine::UI::PointerEventData& e) override;
    void OnDrag(Engine::UI::PointerEventData& e) override;
    void OnEndDrag(Engine::UI::PointerEventData& e) override;
    void ApplyProperties(const nlohmann::json& properties) override;

private:
    SkillView* View() const;
    void Highlight(bool on);

    int mPos_ = 0;
    SkillGroupData mData_;
    bool canChange_ = false;
    Engine::Vector2 home_;
};

// An owned group: its icon opens nothing but clears its new mark, its change control offers it for a slot.
class SkillHasActiveView final : public Engine::Component {
public:
    void SetItemData(const SkillGroupData& data);
    void OnSelect(bool isOn);
    void OnChangeClick();
    void OnIconClick();
    void OnShowDetailOnClick();
    const SkillGroupData& data() const { return mData_; }

private:
    SkillGroupData mData_;
};

// A group not owned yet: a tap opens its detail.
class SkillNoActiveItemView final : public Engine::Component {
public:
    void SetItemData(const DataTable_SkillGroup& row);
    void OnClick();

private:
    int groupId_ = 0;
};

} // namespace Kestrune

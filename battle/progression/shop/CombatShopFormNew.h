#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "app/ui/UGuiForm.h"
#include "battle/progression/shop/CombatShop.h"
#include "battle/progression/shop/ShopBadges.h"
#include "battle/progression/shop/MergeHint.h"
#include "battle/progression/shop/MergeShow.h"
#include "battle/progression/shop/ShopBubbles.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/ui/PointerEvents.h"
#include "platform/framework/event/GameEventArgs.h"

namespace Engine::Tweening {
class Tween;
}

namespace Kestrune {

class CombatShopFormNew;

// One equipped slot or waiting cell of the shop form: it shows the weapon it was given and turns presses,
// drags, hovers and clicks into the shop's selections, drops, merges and sales.
class SkillShopItem final : public Engine::Component,
                            public Engine::UI::IPointerDownHandler,
                            public Engine::UI::IPointerUpHandler,
                            public Engine::UI::IBeginDragHandler,
                            public Engine::UI::IDragHandler,
                            public Engine::UI::IEndDragHandler,
                            public Engine::UI::IPointerEnterHandler,
                            public Engine::UI::IPointerExitHandler,
                            public Engine::UI::IPointerClickHandler {
public:
    // The view learns its weapon (none when empty), its index, its area and its form.
    void SetData(const std::optional<SkillShopData>& skillShopData, int pos, bool isPrepare, CombatShopFormNew* form);
    ShopCell cell() const { return {isPropareArea, pos}; }
    bool HasWeapon() const { return mSkillShopData.has_value(); }

    void OnPointerDown(Engine::UI::PointerEventData& e) override;
    void OnPointerUp(Engine::UI::PointerEventData& e) override;
    void OnBeginDrag(Engine::UI::PointerEventData& e) override;
    void OnDrag(Engine::UI::PointerEventData& e) override;
    void OnEndDrag(Engine::UI::PointerEventData& e) override;
    void OnPointerEnter(Engine::UI::PointerEventData& e) override;
    void OnPointerExit(Engine::UI::PointerEventData& e) override;
    void OnPointerClick(Engine::UI::PointerEventData& e) override;
    void OnClick();
    void OnDoubleClick();
    // The lock control of the cell: a waiting cell is bought for keys after a confirmation, an equipped slot
    // tells when it opens.
    void OnLockClick();
    // The cell's bubble: the weapon's name and level, hidden again after a while or when another bubble shows.
    void ShowBubble();
    void HideBubble() { bubble_.Hide(); }
    void AdvanceBubble(float dt) { bubble_.Advance(dt); }

    int pos = -1;
    bool isPropareArea = false;
    bool isCanMerge = false;
    // Another cell holds the same weapon and a next level exists: the merge badge shows.
    bool canMergeMark = false;
    int mSkillGroupId = 0;
    std::optional<SkillShopData> mSkillShopData;

private:
    CombatShopFormNew* shopForm = nullptr;
    TimedBubble bubble_;
};

// The discard area of the shop: a drag that ends over it sells the dragged weapon.
class ShopDiscardArea final : public Engine::Component,
                              public Engine::UI::IPointerEnterHandler,
                              public Engine::UI::IPointerExitHandler {
public:
    void OnPointerEnter(Engine::UI::PointerEventData& e) override;
    void OnPointerExit(Engine::UI::PointerEventData& e) override;
};

// The weapon shop form (1043), open for the whole pass: its panel shows the equipped slots and waiting cells
// of the shop, the keys, the reroll and rogue-buff prices, and the way on to the next stage.
class CombatShopFormNew final : public UGuiForm {
public:
    static CombatShopFormNew* Current() { return current_; }

    // Controls.
    void ShowAni();
    void HideAni();
    void StartNextStage();
    void GoToNextStage() { StartNextStage(); }
    void CostCoinToRouge();
    void RougeSkillBuff();
    void UnLockDic();
    void DebugAddCoin();
    void SetDiscardTrue();
    // The camera: the rogue-buff framing; the battle's framing again.
    void SetRougeCamera() { CombatShop::Instance().SetRougeCamera(); }
    void ResetCamera() { CombatShop::Instance().ResetCamera(); }
    // The merge show over the form ("MergeRawImage"): the weapon, then its result's name and description.
    void ShowMergeAni(int skillId, int mergeResultId);
    void CloseMergeRawImage();
    const MergeShow& mergeShow() const { return mergeShow_; }
    // The model of a weapon under a merge-show parent, placed for the show; the first one (`isResult` false)
    // takes the show's glow when its step runs.
    Engine::GameObject* GetWeaponModel(int skillId, Engine::GameObject* parent, bool isResult);
    // The merge hint: restarted after every drop, gone while the panel hides.
    void CheckSilenceMerge() { mergeHint_.Arm(); }
    void CancleSilenceMerge() { mergeHint_.Cancel(); }
    const MergeHint& mergeHint() const { return mergeHint_; }

    // Drags of the slot views.
    void BeginDrag(SkillShopItem& item);
    void MoveDrag(Engine::UI::PointerEventData& e);
    void EndDrag(SkillShopItem& item);
    void SetDragEndAt(SkillShopItem* item) { OnDragEndAtItem = item; }
    SkillShopItem* dragEndAt() const { return OnDragEndAtItem; }
    bool isDrag = false;
    SkillShopItem* currentdragItem = nullptr;

    // The template's camera framings and the hero's yaw while the panel shows.
    void ApplyProperties(const nlohmann::json& properties) override;
    // The dragged 3D weapon: how high above its slot's plane and how much larger it floats.
    float upValue = 0.5f;
    float dragSize = 1.2f;

    // The views show the shop as it is now.
    void RefreshViews();
    // While the 3D weapons stand beside the hero, each equipped view sits over its slot's model; otherwise at
    // its place in the template.
    void FollowSlotModels();
    SkillShopItem* GetSkillShopItem(int pos, bool isPrepare) const;
    // A bubble was shown: the one shown before hides.
    void OnBubbleShow(const void* sender, Framework::GameEventArgs& e);
    // The bag changed: while the panel is hidden, the bag button and its level badge show a bag that holds
    // weapons, with its total level.
    void RefreshBagLevel(const void* sender, Framework::GameEventArgs& e);

    // Combination badges: one per combination held twice or more, in order; the rest hidden.
    void RefreshCombineList();
    void RefreshCombineBuff() { CombatShop::Instance().RefreshCombineBuff(); }
    // The first time a combination shows, its tip bubble tells the player once.
    void CheckCombainBubbleShow();
    bool isShowCombatBubble = false;

protected:
    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    // The dragged slot's 3D weapon follows the pointer on the plane of the display; it returns to its pose.
    void Drag3DWeapon(Engine::Vector2 screen);
    void Release3DWeapon();
    Engine::GameObject* Node(std::string_view name) const;
    void SetText(std::string_view name, std::string text) const;
    void HideDragItem();
    void RefreshMergeMarks();
    void RefreshMergeShow() const;
    // The merge show's stage: its camera draws into the merge texture that the show's image shows, or stops.
    void StageMergeShow(bool show);
    void PlaceMergeHand(const std::optional<MergeHint::Pair>& pair);

    std::vector<SkillShopItem*> upItems_;
    std::vector<Engine::Vector2> upItemPlaces_;  // the equipped views' places in the template
    Engine::GameObject* currentDragGo = nullptr;
    Engine::Vector3 dragGoPosition_;
    Engine::Vector3 dragGoScale_;
    std::vector<SkillShopItem*> waitItems_;
    std::vector<WeaponCombineItem*> combineItems_;
    std::vector<BubbleItem*> tipBubbles_;
    SkillShopItem* OnDragEndAtItem = nullptr;
    SingleBubble shownBubble_;
    MergeShow mergeShow_;
    MergeHint mergeHint_;
    std::shared_ptr<Engine::Tweening::Tween> tw;  // the hand's loop
    inline static CombatShopFormNew* current_ = nullptr;
};

void RegisterCombatShopForm();

} // namespace Kestrune

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/widgets/Labels.h"
#include "data/save/records/MetaRecords.h"
#include "platform/engine/scene/Component.h"

namespace Engine {
class GameObject;
class Transform;
}
namespace Engine::UI {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}
namespace Framework {
class GameEventArgs;
}

namespace Kestrune {

class DataTable_ThirdTalent;

// One row of the weapon talent list: the weapon's icon, name, level and power, its effect icons, and the
// unlock, upgrade, breakthrough and equip controls of its talent row (the weapon controller's ThirdTalent row
// of the weapon).
class WeaponTalentItem final : public Engine::Component {
public:
    static constexpr int kMaxLevelText = 500172;
    static constexpr int kUnlockConditionText = 500106;
    static constexpr int kRefusedSound = 1026, kUnlockSound = 1105, kUpgradeSound = 1106, kBreakSound = 1107;
    static constexpr const char* kGuideKey = "WeaponUseState";

    // Draws the weapon (none hides the row's children); isReady: the picked-weapon copy, whose controls stay as
    // they are; isShowTop: the layout with the equipped row above the list.
    void ShowItemView(const std::optional<WeaponItemData>& data, bool isReady, bool isShowTop);
    // The effect icons; rebinds their tips when the row shows another weapon.
    void SetSkillIcon(bool isNeedChange);
    bool CheckIsCanUnLockTalent() const;
    // The unlock, upgrade and breakthrough controls: one talent step through the weapon controller.
    void UpgradeItem();
    // Picks the weapon to be equipped.
    void OnReadyUpPos();
    // The weapon's name and introduction in the screen's lower bubble.
    void OnShowDowmTips();

    const std::optional<WeaponItemData>& talentData() const { return mTalentData; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Bind();
    void RefreshView(const void* sender, Framework::GameEventArgs& e);
    void ShowControls();
    // Moves a cost icon under the control it prices.
    void MoveCost(Engine::GameObject* cost, Engine::GameObject* control);
    void PlayEffect(Engine::GameObject* effect);

    bool isReadyUpArea = false;
    std::optional<WeaponItemData> mTalentData;
    Engine::GameObject* mEquipmentunlock = nullptr;
    Engine::GameObject* mEquipmentlock = nullptr;
    Engine::Transform* mEquipSkill = nullptr;
    Engine::UI::Image* mWeaponIcon = nullptr;
    Engine::UI::Text* mText_WeaponName = nullptr;
    Engine::UI::Text* mText_level = nullptr;
    Engine::UI::Text* mText_Power = nullptr;
    Engine::GameObject* mButtons = nullptr;
    Engine::GameObject* mButton_Equip = nullptr;
    Engine::GameObject* mButton_Equipped = nullptr;
    Engine::GameObject* mButton_Unlock = nullptr;
    Engine::GameObject* mButton_Breach = nullptr;
    Engine::GameObject* mButton_Upgrade = nullptr;
    Engine::GameObject* mButton_Breach1 = nullptr;
    Engine::GameObject* mButton_Upgrade1 = nullptr;
    Engine::UI::Text* mUnlockConditonText = nullptr;
    Engine::GameObject* mCostIcon = nullptr;
    Engine::UI::Text* mText_ConstNum = nullptr;
    Engine::GameObject* mCostIcon1 = nullptr;
    Engine::UI::Text* mText_ConstNum1 = nullptr;
    const DataTable_ThirdTalent* talentTable = nullptr;
    bool isUnLock = false;
    Engine::GameObject* unLockEffect = nullptr;
    Engine::GameObject* upGradeEffect = nullptr;
    Engine::GameObject* breakeEffect = nullptr;
    Engine::GameObject* EffectObj = nullptr;
    bool isShowTopArea = false;
    Engine::GameObject* HandGuide = nullptr;
    bool bound_ = false;
};

// A tips bubble of the weapon screen: placed at its anchor while invisible and shown once placed.
class WeaponTips final : public TipsComponent {
public:
    void SetDesc(const std::string& desc, Engine::UI::RectTransform* anchor);
    void Close();

    std::string description() const;

private:
    Engine::Routine ShowAlpha();
    void Bind();

    Engine::UI::Text* mDescription = nullptr;
    Engine::UI::CanvasGroup* canvasGroup = nullptr;
};

} // namespace Kestrune

#pragma once

#include "platform/engine/scene/Component.h"

namespace Engine::UI {
class Image;
class Text;
}
namespace Framework {
class GameEventArgs;
}

namespace Kestrune {

// A slot's weapon: its gun group and cooldown length in seconds.
struct WeaponCDData {
    int gunGroupId = 0;
    float cdTime = 0.0f;
};

// One weapon cooldown slot of the battle HUD: the weapon's icon and total level and, while a cooldown runs,
// the seconds left; a finished cooldown drops the weapon as a pickup near the hero.
class WeaponCDItem final : public Engine::Component {
public:
    void SetData(const WeaponCDData& data);
    void ResetLevel();
    void ShowData();
    void RefreshData(int gunGroup);
    void TriggerCD(int itemId);

    bool hasData() const { return hasData_; }
    int gunGroupId() const { return mWeaponData.gunGroupId; }
    bool cooling() const { return isCding; }
    float cdtimeLeft() const { return cdtime; }
    int skillGroupId() const { return skillGroupId_; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnAoyi(const void*, Framework::GameEventArgs& e);
    void OnTrigger(const void*, Framework::GameEventArgs& e);
    void Show();
    // The children, found by name on first use (the template builds them after the component).
    void BindNodes();
    bool bound_ = false;

    Engine::UI::Image* mImage_Weapon_Dialog_Icon = nullptr;
    Engine::UI::Text* mText_Weapon_Level = nullptr;
    Engine::UI::Image* mCDbg = nullptr;
    Engine::UI::Text* cdTimeText = nullptr;
    WeaponCDData mWeaponData;
    bool hasData_ = false;
    bool isCding = false;
    float cdtime = 0.0f;
    int skillGroupId_ = 0;
};

} // namespace Kestrune

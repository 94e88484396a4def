#pragma once

#include "app/ui/UGuiForm.h"
#include "data/save/records/MetaRecords.h"

namespace Engine::UI {
class Image;
class Text;
}

namespace Kestrune {

class DataTable_SkillGroup;

// The pop-up of a weapon just unlocked: its icon, name and introduction. The user data is its WeaponItemData.
class WeaponUnlockShowForm final : public UGuiForm {
public:
    const WeaponItemData& weapon() const { return mTalentData; }

protected:
    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;

private:
    WeaponItemData mTalentData;
    Engine::UI::Image* weaponskillicon = nullptr;
    Engine::UI::Text* mText_content = nullptr;
    Engine::UI::Text* mText_WeaponName = nullptr;
};

// The pop-up of a weapon talent's breakthrough: the effect reached at the talent's new level. The user data is
// the weapon (an Equip id), whose talent row the weapon controller finds.
class WeaponBreakShowForm final : public UGuiForm {
protected:
    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;

private:
    WeaponItemData mTalentData;
    Engine::UI::Image* weaponskillicon = nullptr;
    Engine::UI::Text* mText_content = nullptr;
    Engine::UI::Image* weaponIcon = nullptr;
};

// A weapon group's name, introduction and icon. The user data is the group's SkillGroup row; no form id
// opens it.
class WeaponShowForm final : public UGuiForm {
protected:
    void OnOpen(const std::any& userData) override;

private:
    void ShowView();

    const DataTable_SkillGroup* dataTable_SkillGroup = nullptr;
};

} // namespace Kestrune

#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/scene/Component.h"

namespace Engine::UI {
class Image;
class Text;
}

namespace Kestrune {

class DataTable_Skill;

// One weapon toast: a message with the weapon's icon that slides in and lives a few seconds.
class WeaponShowItem final : public Engine::Component {
public:
    void InitWeaponItem(int skillgroupID, const std::string& cont, const DataTable_Skill* skillShow);

    float maxTime = 1.5f, currentTime = 1.5f;
    // The template colour of the toast text, taken from the first toast shown; (0, 0, 1, 1) until then.
    inline static Engine::Color oldColor{0, 0, 1, 1};
    inline static const Engine::Vector3 cusem{-400, 0, 0};

private:
    // The children, found by name on first use (the template builds them after the component).
    void BindNodes();
    bool bound_ = false;
    Engine::UI::Image* weaponImage = nullptr;
    Engine::UI::Text* contanct = nullptr;
    Engine::Transform* root = nullptr;
};

// The HUD's list of weapon toasts: at most `maxShowNumber` shown, the oldest pushed out, spares reused.
class WeaponLevelUp final : public Engine::Component {
public:
    void Init();
    void InsertWeaponShow(int skillgroupID, const std::string& contant, const DataTable_Skill* skillShow);
    void DeleItem(WeaponShowItem* item);
    void Clear();

    const std::vector<WeaponShowItem*>& shown() const { return weaponShowList; }
    int maxShowNumber = 5;
    // The list while the HUD is open.
    inline static WeaponLevelUp* instance = nullptr;

    void ApplyProperties(const nlohmann::json& properties) override;

protected:
    void Update() override;

private:
    WeaponShowItem* weaponShowItemRout = nullptr;
    nlohmann::json itemDescription_; // the template toast's description, for copies
    std::vector<WeaponShowItem*> weaponShowList;
    std::vector<WeaponShowItem*> weaponNotUseList;
};

} // namespace Kestrune

/*
 * Shows weapon messages as toasts that move between two lists, shown and spare. Init must run
 * first to find and hide the template toast, whose parent also receives the copies.
 * InsertWeaponShow takes a spare or builds a copy from the JSON description, Update ages the shown
 * toasts, and DeleItem returns them to the spares. Clear destroys the toasts of both lists.
 */
#include "battle/presentation/hud/WeaponLevelUp.h"

#include <algorithm>

#include "app/Game.h"
#include "app/utility/AssetUtility.h"
#include "app/utility/SpriteLoading.h"
#include "battle/presentation/FormNodes.h"
#include "data/tables/DataTables.h"
#include "platform/engine/Time.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/ObjectTemplate.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/framework/datatable/DataTableComponent.h"

namespace Kestrune {

namespace {

// Replaces the 1.5 second default of a toast on every insert.
constexpr float kToastSeconds = 5.0f;

// Tests for the placeholder colour (0, 0, 1, 1) by squared distance; 1e-10 allows a distance of
// 0.00001.
bool NotTaken(Engine::Color c) {
    const float dr = c.r - 0.0f, dg = c.g - 0.0f, db = c.b - 1.0f, da = c.a - 1.0f;
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

} // namespace

void WeaponShowItem::BindNodes() {
    if (bound_) return;
    bound_ = true;
    weaponImage = FormNodes::NodeComponent<Engine::UI::Image>(gameObject(), "Root/Image_Weapon");
    contanct = FormNodes::NodeComponent<Engine::UI::Text>(gameObject(), "Root/Text_Content");
    Engine::Transform* found = gameObject()->transform().Find("Root");
    // The fallback to the toast's own transform keeps root non-null, so the slide needs no check.
    root = found ? found : &gameObject()->transform();
}

void WeaponShowItem::InitWeaponItem(int skillgroupID, const std::string& cont, const DataTable_Skill* skillShow) {
    BindNodes();
    FormNodes::SetText(contanct, cont);
    const auto* table = Game::DataTable ? Game::DataTable->GetDataTable<DataTable_SkillGroup>() : nullptr;
    if (const DataTable_SkillGroup* group = table ? table->GetDataRow(skillgroupID) : nullptr)
        Tools::LoadImageSprite(weaponImage, AssetUtility::GetIconPath(group->SkillGroupIcon()), false);
    // A reused toast was left at x 0 by its last slide, so it is put back at -400 before moving to
    // 0 in 0.2 seconds.
    root->setLocalPosition(cusem);
    Engine::Tweening::DOLocalMoveX(*root, 0.0f, 0.2f)->SetEase(Engine::Tweening::Ease::Flash);
    if (!contanct) return;
    // The colour must be read before setColor below overwrites it. It is shared by all toasts and
    // taken once, since a reused toast may already be white. Only a skill with IsSpecial() equal
    // to 1 gets it; a null skill gives white.
    if (NotTaken(oldColor)) oldColor = contanct->color();
    contanct->setColor(skillShow && skillShow->IsSpecial() == 1 ? oldColor : Engine::Color::white());
}

void WeaponLevelUp::ApplyProperties(const nlohmann::json& p) {
    // A missing key or one of the wrong type keeps the current value.
    if (auto it = p.find("maxShowNumber"); it != p.end() && it->is_number_integer()) maxShowNumber = it->get<int>();
    if (auto it = p.find("item"); it != p.end() && it->is_object()) itemDescription_ = *it;
}

void WeaponLevelUp::Init() {
    instance = this;
    if (!weaponShowItemRout)
        if (Engine::Transform* t = gameObject()->transform().Find("WeaponShowItem"))
            weaponShowItemRout = t->gameObject()->GetComponent<WeaponShowItem>();
    if (weaponShowItemRout) weaponShowItemRout->gameObject()->SetActive(false);
}

void WeaponLevelUp::InsertWeaponShow(int skillgroupID, const std::string& contant, const DataTable_Skill* skillShow) {
    // With a limit of 5, a sixth toast first retires the oldest, which leaves at least one spare
    // to reuse below. The emptiness test keeps front() valid when the limit is 0 or less.
    if (static_cast<int>(weaponShowList.size()) >= maxShowNumber && !weaponShowList.empty()) DeleItem(weaponShowList.front());
    WeaponShowItem* item = nullptr;
    if (!weaponNotUseList.empty()) {
        item = weaponNotUseList.front();
        weaponNotUseList.erase(weaponNotUseList.begin());
    } else if (weaponShowItemRout && !itemDescription_.is_null()) {
        std::string error;
        Engine::Transform* parent = weaponShowItemRout->gameObject()->transform().parent();
        if (Engine::GameObject* copy = Engine::ObjectTemplate::Instantiate(itemDescription_, parent, &error))
            item = copy->GetComponent<WeaponShowItem>();
    }
    // With neither a spare nor a copy, the message is dropped.
    if (!item) return;
    item->gameObject()->SetActive(true);
    item->maxTime = item->currentTime = kToastSeconds;
    item->InitWeaponItem(skillgroupID, contant, skillShow);
    // Reused toasts keep their old place among the siblings, so the newest is moved to the end.
    item->gameObject()->transform().SetAsLastSibling();
    weaponShowList.push_back(item);
}

void WeaponLevelUp::DeleItem(WeaponShowItem* item) {
    // The pointer is passed by value, so a caller may hand in an element of the very list erased
    // from here.
    std::erase(weaponShowList, item);
    item->gameObject()->SetActive(false);
    weaponNotUseList.push_back(item);
}

void WeaponLevelUp::Update() {
    const float dt = Engine::Time::deltaTime();
    for (WeaponShowItem* item : weaponShowList) item->currentTime -= dt;
    // Walking backwards keeps the remaining indices valid while DeleItem erases from the list.
    for (size_t i = weaponShowList.size(); i-- > 0;)
        if (weaponShowList[i]->currentTime <= 0.0f) DeleItem(weaponShowList[i]);
}

void WeaponLevelUp::Clear() {
    // A newer list may have taken over the instance, which must then stay.
    if (instance == this) instance = nullptr;
    for (auto* list : {&weaponShowList, &weaponNotUseList}) {
        for (WeaponShowItem* item : *list) Engine::GameObject::Destroy(item->gameObject());
        list->clear();
    }
}

} // namespace Kestrune

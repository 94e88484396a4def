/*
 * Ties health bars to enemies by entity id and reuses them, with id 0 marking a free entry.
 * CreateHPBarItem looks first for the bar already following the enemy, then for a free one, and
 * builds a new object only when both searches fail. Update then moves the visible bars, runs their
 * countdown and frees those whose enemy no longer resolves. SetRoot has to supply a parent
 * beforehand, because without one no bar is created.
 */
#include "battle/presentation/hud/HpBarManager.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/Game.h"
#include "app/utility/UIUtils.h"
#include "app/utility/ViewCamera.h"
#include "battle/entities/roles/EnemyEntity.h"
#include "battle/presentation/FormNodes.h"
#include "platform/engine/scene/ObjectTemplate.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/framework/entity/Entity.h"
#include "platform/framework/entity/EntityComponent.h"

namespace Kestrune {

namespace {

const nlohmann::json& BarTemplate() {
    static const nlohmann::json bar = nlohmann::json::parse(R"({
      "name": "HPBarItem", "components": [{"type": "RectTransform", "sizeDelta": [110, 16]}, {"type": "Image", "color": "#201010C0", "raycastTarget": false}],
      "children": [
        {"name": "Fill", "components": [{"type": "RectTransform", "stretch": true},
          {"type": "Image", "color": "#E04040", "imageType": "Filled", "fillMethod": "Horizontal", "raycastTarget": false}]},
        {"name": "Value", "components": [{"type": "RectTransform", "sizeDelta": [110, 24], "anchoredPosition": [0, 20]},
          {"type": "Text", "text": "", "fontSize": 20, "alignment": "MiddleCenter", "color": "#FFFFFF", "raycastTarget": false, "font": "DejaVuSans SDF"}]}]})");
    return bar;
}

EnemyEntity* EnemyOf(int entityId) {
    Framework::Entity* e = Game::Entity && entityId != 0 ? Game::Entity->GetEntity(entityId) : nullptr;
    auto* enemy = e ? dynamic_cast<EnemyEntity*>(e->Logic()) : nullptr;
    return enemy && enemy->IsLiveAndVisible() ? enemy : nullptr;
}

constexpr float kBarHeight = 1.6f; // world units over the enemy's feet

} // namespace

std::string HPBarItem::HealthText(float currentHp) { return fmt::format("{}", currentHp); }

// The bar is hidden at exactly full health and shown otherwise: 30 of 120 gives a fill of 0.25. A
// maximum of 0 or less counts as an empty bar, which avoids the division and leaves the bar
// visible.
void HPBarItem::HealthRefresh(float currentHp, float maxHp) {
    Engine::GameObject* go = object.get();
    if (!go) return;
    const float ratio = maxHp > 0.0f ? currentHp / maxHp : 0.0f;
    FormNodes::SetText(FormNodes::NodeComponent<Engine::UI::Text>(go, "Value"), HealthText(currentHp));
    FormNodes::SetFill(FormNodes::NodeComponent<Engine::UI::Image>(go, "Fill"), ratio);
    FormNodes::SetActive(go, ratio != 1.0f);
    currentlastTime = endlastTime;
}

void HpBarManager::OnDestroy() {
    // The check keeps a manager that has already been replaced from unregistering its successor
    // when it is destroyed later.
    if (current_ == this) current_ = nullptr;
}

void HpBarManager::SetRoot(Engine::GameObject* root) {
    for (HPBarItem& bar : bars_)
        if (bar.entityId != 0) HideHPBar(bar);
    if (root != root_.get()) bars_.clear(); // the bars belonged to the old root
    root_ = root;
}

HPBarItem* HpBarManager::Find(int entityId) {
    for (HPBarItem& bar : bars_)
        if (bar.entityId == entityId) return &bar;
    return nullptr;
}

HPBarItem* HpBarManager::CreateHPBarItem(EnemyEntity& enemy) {
    Engine::GameObject* root = root_.get();
    const BaseEntityData* data = enemy.EntityData();
    if (!root || !data || !enemy.RoleData()) return nullptr;
    HPBarItem* bar = Find(data->m_EntityId);
    if (!bar) bar = Find(0);
    if (!bar) {
        // Callers get pointers into the vector, so room for 16 bars is taken before the first
        // insertion. Growth within that room moves nothing; growth past it, or clearing in
        // SetRoot, ends the validity of earlier pointers.
        if (bars_.empty()) bars_.reserve(kPoolCapacity);
        std::string error;
        Engine::GameObject* go = Engine::ObjectTemplate::Instantiate(BarTemplate(), &root->transform(), &error);
        if (!go) return nullptr;
        go->transform().setLocalScale({1, 1, 1});
        bar = &bars_.emplace_back();
        bar->object = go;
    }
    bar->entityId = data->m_EntityId;
    bar->HealthRefresh(enemy.RoleData()->CurrentHp(), enemy.RoleData()->MaxHp());
    return bar;
}

void HpBarManager::HideHPBar(HPBarItem& item) {
    item.entityId = 0;
    FormNodes::SetActive(item.object.get(), false);
}

void HpBarManager::Update(float deltaTime) {
    Engine::GameObject* root = root_.get();
    const bool hasCamera = Tools::mainCamera() != nullptr;
    auto* rect = root ? Engine::UI::RectTransform::Of(root) : nullptr;
    for (HPBarItem& bar : bars_) {
        if (bar.entityId == 0) continue;
        EnemyEntity* enemy = EnemyOf(bar.entityId);
        Engine::GameObject* go = bar.object.get();
        if (!enemy || !go) {
            HideHPBar(bar);
            continue;
        }
        // A bar that timed out or is hidden at full health stays bound to its enemy, so the next
        // refresh can reuse it; until then it needs neither placing nor counting.
        if (!go->activeSelf()) continue;
        if (hasCamera && rect) {
            const Engine::Vector3 s = UIUtils::WorldToScreenPoint(enemy->Position() + Engine::Vector3{0, kBarHeight, 0});
            const Engine::Vector2 local = rect->ScreenToLocal({s.x, s.y});
            if (auto* r = Engine::UI::RectTransform::Of(go)) r->setAnchoredPosition(local);
        }
        bar.currentlastTime -= deltaTime;
        // Strictly below zero: with 1 second and steps of 0.25 the bar is still shown after four
        // steps and goes on the fifth. The id is kept, unlike in HideHPBar.
        if (bar.currentlastTime < 0.0f) go->SetActive(false);
    }
}

int HpBarManager::activeBars() const {
    int n = 0;
    for (const HPBarItem& bar : bars_)
        if (bar.entityId != 0 && bar.object.get() && bar.object.get()->activeSelf()) ++n;
    return n;
}

} // namespace Kestrune

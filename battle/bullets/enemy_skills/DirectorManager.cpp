/*
 * Hands out ground warnings and takes them back for reuse. A caller gets a warning from
 * CreateDirectorItem and sets it up with Init; after that it either fills the warning itself
 * through LogicUpdate or lets Update run the clock. HideDirector ends both ways and puts the
 * warning on the free list, while the full list keeps shown and waiting ones alike.
 */
#include "battle/bullets/enemy_skills/DirectorManager.h"

#include <algorithm>

#include "battle/bullets/BulletCounters.h"
#include "data/tables/DataTables.h"
#include "platform/engine/Time.h"
#include "platform/engine/render/Mesh.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Transform.h"

namespace Kestrune {

void DirectorItem::Init(int type, float radio, float length, bool toUpdata, float maxTime) {
    isAutoUpdata = toUpdata;
    m_directorType = type;
    m_CurrentMAxTime = maxTime;
    m_CurrentTime = 0.0f;
    m_fillPercentage = shownFill = 0.0f;
    // A reused warning may still show the other shape, so both decals go off first.
    for (Engine::GameObject* decal : {m_ShowCone, m_ShowLine})
        if (decal) decal->SetActive(false);
    if (Engine::GameObject* shown = type == 1 ? m_ShowCone : type == 2 ? m_ShowLine : nullptr) shown->SetActive(true);
    // The sizes are divided by the decal's own: a radius of 16.6 over 8.3 scales x and z by 2.
    if (type == 1) transform()->setLocalScale({radio / Coneength, 1.0f, radio / Coneength});
    else if (type == 2) transform()->setLocalScale({radio / directWeith, 1.0f, length / directHeight});
}

void DirectorItem::LogicUpdate(float) {
    transform()->setPosition(m_followPos);
    // Other types still follow their position but have no fill to show.
    if (m_directorType != 1 && m_directorType != 2) return;
    if (m_fillPercentage >= 1.0f) m_fillPercentage = 0.99f;
    shownFill = m_fillPercentage;
    if (Engine::GameObject* shown = m_directorType == 1 ? m_ShowCone : m_ShowLine)
        if (auto* renderer = shown->GetComponent<Engine::Render::MeshRenderer>()) renderer->material()->SetFloat("_Fill", shownFill);
}

void DirectorItem::Update() {
    if (!isAutoUpdata) return;
    // A time of zero counts as full, which avoids the division; otherwise 1 second of 2 gives 0.5.
    m_fillPercentage = m_CurrentMAxTime > 0.0f ? m_CurrentTime / m_CurrentMAxTime : 1.0f;
    const float dt = Engine::Time::deltaTime();
    LogicUpdate(dt);
    m_CurrentTime += dt;
    if (m_CurrentMAxTime < m_CurrentTime) {
        // Cleared before hiding, so the timed run ends even without a manager.
        isAutoUpdata = false;
        if (manager) manager->HideDirector(this);
    }
}

void DirectorManager::OnDestroy() {
    // The warnings go with the pool's object.
    free_.clear();
    all_.clear();
    // A pool that awoke later has already taken this place and must keep it.
    if (current_ == this) current_ = nullptr;
}

DirectorItem* DirectorManager::CreateDirectorItem() {
    DirectorItem* item = nullptr;
    if (!free_.empty()) {
        // A reused warning keeps its decals and old values, so it needs Init before use.
        item = free_.back();
        free_.pop_back();
    } else {
        // Warnings outlive scene changes under the pool's object, which keeps them.
        Engine::GameObject* object = Engine::GameObject::Create("DirectorItem", transform());
        item = object->AddComponent<DirectorItem>();
        item->manager = this;
        if (dressItem) dressItem(*item);
        all_.push_back(item);
    }
    item->gameObject()->SetActive(true);
    ++BulletCounters::Get().warnings;
    return item;
}

void DirectorManager::HideDirector(DirectorItem* item) {
    // A second hide is ignored; otherwise one warning would be listed twice and handed to two
    // users.
    if (!item || std::find(free_.begin(), free_.end(), item) != free_.end()) return;
    item->isAutoUpdata = false;
    item->gameObject()->SetActive(false);
    // The pool keeps at most its capacity.
    if (static_cast<int>(free_.size()) < kInstancePoolCapacity) {
        free_.push_back(item);
        return;
    }
    // Leaves the list before it is destroyed, because ActiveCount reads the object of each entry.
    std::erase(all_, item);
    Engine::GameObject::Destroy(item->gameObject());
}

int DirectorManager::ActiveCount() const {
    return static_cast<int>(std::count_if(all_.begin(), all_.end(),
                                          [](DirectorItem* i) { return i->gameObject()->activeSelf(); }));
}

} // namespace Kestrune

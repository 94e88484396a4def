/*
 * Builds and clears the hero's chain of followers and draws the line through it. A skill group
 * goes to the body that already carries its weapon type; otherwise a new role is shown and joins
 * the tail once its entity exists. Update polls for those entities, and LateUpdate redraws the
 * line from the bodies' positions. The head sits at index 0 and stays there when the chain is
 * cleared. Without a head, the chain is empty and requests are ignored.
 */
#include "battle/entities/roles/SnakeExtension.h"

#include "battle/entities/data/Rows.h"
#include "battle/entities/roles/RoleData.h"
#include "battle/entities/roles/RoleEntity.h"
#include "battle/entities/roles/SnakeBody.h"
#include "battle/entities/show/EntityExpand.h"
#include "battle/entities/show/EntityUtility.h"
#include "common/random/RandomUtil.h"
#include "data/tables/DataTables.h"
#include "platform/engine/render/LineRenderer.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Transform.h"
#include "platform/framework/core/ReferencePool.h"

namespace Kestrune {

void SnakeExtension::Start() {
    snakeHead = gameObject()->GetComponent<SnakeBody>();
    lineRenderer = gameObject()->GetComponentInChildren<Engine::Render::LineRenderer>(true);
    snakeBodies.clear();
    if (snakeHead) {
        snakeHead->IsHead = true;
        snakeHead->BodyIndex = 0;
        bodyParent = transform()->parent();
        snakeBodies.push_back(snakeHead);
    }
    // Three points is the count for the head alone, following the 2n + 1 rule in UpdateLine.
    if (lineRenderer) lineRenderer->setPositionCount(3);
    // The line shows once a body joins.
    ShowLine(false);
    isActive = true;
}

int SnakeExtension::GetWeaponType(int groupId) {
    const auto* row = BattleRow<DataTable_SkillGroup>(groupId);
    return row ? row->WeaponType() : 0;
}

// Returns the first match from the head backwards, so the head wins over a follower with the same
// type.
SnakeBody* SnakeExtension::GetSnakeBody(int weaponType) const {
    for (SnakeBody* body : snakeBodies)
        if (body->GetWeaponType() == weaponType) return body;
    return nullptr;
}

int SnakeExtension::GetSkinId(int) { return RandomUtil::Random(0, 12); }

bool SnakeExtension::IsClickLast(const SnakeBody* body) const {
    return !snakeBodies.empty() && snakeBodies.back() == body;
}

void SnakeExtension::UpdateSkillGroup(int groupId, const std::vector<int>& skillIds,
                                      const std::vector<int>& skillEventIds, int realGroupId, int roleId) {
    if (snakeBodies.empty()) return;
    isActive = true;
    const int type = GetWeaponType(groupId);
    if (SnakeBody* carrier = GetSnakeBody(type)) {
        carrier->UpdateSkill(0, groupId, skillIds, skillEventIds, realGroupId);
        ShowLine(true);
        return;
    }
    if (roleId == kRandomRole) roleId = RandomUtil::Random(kRandomRoleFirst, kRandomRoleLast + 1);
    // Captures the ids and lists by value, because the callback may run frames later, when the
    // caller's vectors are gone.
    auto joined = [this, type, groupId, skillIds, skillEventIds, realGroupId](BaseEntity* shown) {
        JoinBody(shown, type, groupId, skillIds, skillEventIds, realGroupId);
    };
    // When set, this hook takes over showing the body and must call joined itself; nothing is
    // added to the pending list.
    if (showBody) {
        showBody(roleId, joined);
        return;
    }
    auto* data = Framework::ReferencePool::Acquire<RoleData>();
    data->InitData(EntityExpand::GenerateSerialId(), EntityType::Role, roleId, false);
    data->m_Position = snakeBodies.back()->GetNextPos();
    // The id is read before the record is handed over, since the record belongs to the entity
    // system after ShowEntity.
    const int id = data->m_EntityId;
    EntityExpand::ShowEntity(data);
    pending_.push_back({id, joined});
}

// An entry is moved out and erased before its callback runs, so the callback never works on a list
// that still holds it. The index stays put after an erase because the next entry slides into its
// place. An entity that has not appeared yet is asked for again next frame.
void SnakeExtension::PollPendingShows() {
    for (size_t i = 0; i < pending_.size();) {
        if (BaseEntity* shown = EntityUtility::GetEntityLogic<BaseEntity>(pending_[i].entityId)) {
            auto callback = std::move(pending_[i].shown);
            pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
            callback(shown);
        } else {
            ++i;
        }
    }
}

// Links the new body behind the current tail. Everything taken from the tail is read before
// push_back, and the index is the size before it: with the head and one follower present, the new
// body gets index 2. The place is computed again here because the chain may have moved since the
// show was requested. A null entity, one without a SnakeBody, or an empty chain joins nothing.
void SnakeExtension::JoinBody(BaseEntity* shown, int weaponType, int groupId, const std::vector<int>& skillIds,
                              const std::vector<int>& skillEventIds, int realGroupId) {
    SnakeBody* body = shown ? shown->gameObject()->GetComponent<SnakeBody>() : nullptr;
    if (!body || snakeBodies.empty()) return;
    SnakeBody* last = snakeBodies.back();
    body->PreBody = last;
    // From now on the old tail keeps a growing trail, which the new body walks along.
    last->NextBody = body;
    body->targetPos = last->GetLastCachePos();
    body->IsHead = false;
    body->BodyIndex = static_cast<int>(snakeBodies.size());
    if (bodyParent) body->transform()->SetParent(bodyParent, true);
    shown->SetPos(last->GetNextPos());
    body->transform()->setRotation(last->transform()->rotation());
    body->InitSkill(GetSkinId(groupId), weaponType, groupId, skillIds, skillEventIds, realGroupId);
    if (lineRenderer) lineRenderer->setPositionCount(lineRenderer->positionCount() + 2);
    ShowLine(true);
    snakeBodies.push_back(body);
    for (SnakeBody* b : snakeBodies) b->isLast = b == body;
}

void SnakeExtension::ClearSnakes() {
    // Walks backwards so that erasing an entry does not shift those still to be visited.
    for (size_t i = snakeBodies.size(); i-- > 0;) {
        SnakeBody* body = snakeBodies[i];
        if (body->IsHead) continue;
        body->Release();
        snakeBodies.erase(snakeBodies.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // What remains still points at a released body, so its link is cut; this also stops its trail
    // from growing.
    for (SnakeBody* b : snakeBodies) {
        b->NextBody = nullptr;
        b->isLast = false;
    }
    // Entities still waiting in this list will no longer join when they appear.
    pending_.clear();
    if (lineRenderer) lineRenderer->setPositionCount(3);
    ShowLine(false);
    // Line updates stop until the next UpdateSkillGroup call turns them on again.
    isActive = false;
}

void SnakeExtension::ShowLine(bool show) {
    if (lineRenderer) lineRenderer->setEnabled(show);
}

void SnakeExtension::Update() { PollPendingShows(); }

void SnakeExtension::LateUpdate() {
    if (isActive) UpdateLine();
}

void SnakeExtension::UpdateLine() {
    const size_t n = snakeBodies.size();
    if (!lineRenderer || n < 2) return;
    lineRenderer->setPositionCount(static_cast<int>(2 * n + 1));
    for (size_t k = 0; k < n; ++k) {
        const Engine::Vector3 at = snakeBodies[k]->transform()->position();
        // The head has no predecessor, so it uses its unit forward vector. For the others this is
        // the full gap to PreBody, which JoinBody has set for each follower in the list.
        const Engine::Vector3 v = k == 0 ? snakeBodies[0]->transform()->forward()
                                         : snakeBodies[k]->PreBody->transform()->position() - at;
        lineRenderer->SetPosition(static_cast<int>(2 * k), at + v * 0.6f);
        lineRenderer->SetPosition(static_cast<int>(2 * k + 1), at);
    }
    const SnakeBody* last = snakeBodies.back();
    lineRenderer->SetPosition(static_cast<int>(2 * n), last->transform()->position() - last->transform()->forward() * 0.6f);
}

} // namespace Kestrune

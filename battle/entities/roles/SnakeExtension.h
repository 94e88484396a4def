#pragma once

#include <functional>
#include <vector>

#include "platform/engine/scene/Component.h"

namespace Engine {
class Transform;
namespace Render {
class LineRenderer;
}
} // namespace Engine

namespace Kestrune {

class BaseEntity;
class SnakeBody;

// The hero's follower chain: element 0 is the hero's own body. A weapon group of a type no body carries yet
// spawns a body at the end of the chain; a group of a carried type goes to its carrier. Draws the link line.
class SnakeExtension : public Engine::Component {
public:
    static constexpr int kRandomRole = 999, kRandomRoleFirst = 801, kRandomRoleLast = 812;

    // Shows a follower role and hands its logic over once shown (none: shown through the entity manager).
    inline static std::function<void(int roleId, std::function<void(BaseEntity*)> shown)> showBody;

    void UpdateSkillGroup(int groupId, const std::vector<int>& skillIds, const std::vector<int>& skillEventIds,
                          int realGroupId, int roleId);
    // Releases every body but the head.
    void ClearSnakes();

    static int GetWeaponType(int groupId);
    SnakeBody* GetSnakeBody(int weaponType) const;
    static int GetSkinId(int groupId);
    bool IsClickLast(const SnakeBody* body) const;
    const std::vector<SnakeBody*>& Bodies() const { return snakeBodies; }
    bool IsActive() const { return isActive; }
    // Joins a shown follower role to the end of the chain.
    void JoinBody(BaseEntity* shown, int weaponType, int groupId, const std::vector<int>& skillIds,
                  const std::vector<int>& skillEventIds, int realGroupId);
    // Places the link line's points (every frame while active).
    void UpdateLine();

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    void ShowLine(bool show);
    void PollPendingShows();

    struct PendingShow {
        int entityId;
        std::function<void(BaseEntity*)> shown;
    };

    Engine::Render::LineRenderer* lineRenderer = nullptr;
    std::vector<SnakeBody*> snakeBodies;
    SnakeBody* snakeHead = nullptr;
    Engine::Transform* bodyParent = nullptr;
    bool isActive = false;
    std::vector<PendingShow> pending_;
};

} // namespace Kestrune

#pragma once

#include <functional>
#include <vector>

#include "platform/engine/math/Vector3.h"
#include "platform/engine/scene/Component.h"

namespace Engine {
class GameObject;
}

namespace Kestrune {

class DirectorManager;

// A ground warning: a cone sized by one radius or a line sized by width and length, filling up toward the
// strike. Its user places and fills it each frame, or it runs and hides by itself.
class DirectorItem final : public Engine::Component {
public:
    void Init(int type, float radio, float length, bool toUpdata, float maxTime);
    // Places the warning at its follow position and shows its fill (a full warning shows 0.99).
    void LogicUpdate(float dt);
    void Update() override;

    // The cone and the line decal, shown one at a time; none until the battle's look dresses the warning.
    Engine::GameObject* m_ShowCone = nullptr;
    Engine::GameObject* m_ShowLine = nullptr;
    Engine::Vector3 m_followPos = Engine::Vector3::zero();
    int m_directorType = 0;
    float m_fillPercentage = 0.0f;
    // The fill the decal shows.
    float shownFill = 0.0f;
    float Coneength = 8.3f;
    float directWeith = 3.14f;
    float directHeight = 17.0f;
    bool isAutoUpdata = false;
    float m_CurrentMAxTime = 8.3f;
    float m_CurrentTime = 8.3f;
    DirectorManager* manager = nullptr;
};

// The pool of ground warnings of a battle; the battle's pool is the component of its loaded template.
class DirectorManager final : public Engine::Component {
public:
    // The loaded template's pool, none before it has arrived.
    static DirectorManager* Current() { return current_; }
    DirectorItem* CreateDirectorItem();
    void HideDirector(DirectorItem* item);
    int ActiveCount() const;

    static constexpr int kInstancePoolCapacity = 16;
    // Gives a new warning its look (its cone and line decals); without it warnings are bare.
    static inline std::function<void(DirectorItem&)> dressItem;

protected:
    void Awake() override { current_ = this; }
    void OnDestroy() override;

private:
    inline static DirectorManager* current_ = nullptr;

    std::vector<DirectorItem*> free_;
    std::vector<DirectorItem*> all_;
};

} // namespace Kestrune

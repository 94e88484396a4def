#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "platform/framework/entity/UserData.h"
#include "platform/engine/scene/Component.h"
#include "platform/framework/entity/EntityGroup.h"
#include "platform/framework/entity/EntityLogic.h"
#include "platform/framework/entity/EntityLogicType.h"

namespace Framework {

// The entity wrapper: a component on a pooled instance that the entity manager drives, owning the link to the
// entity's logic. Reach entities by id (EntityComponent::GetEntity); an instance is reused after a hide.
class Entity final : public Engine::Component {
public:
    int Id() const { return id_; }
    const std::string& AssetName() const { return assetName_; }
    EntityGroup* Group() const { return group_; }
    // Where the entity stands in its group's list of shown entities: the order of the group's walks.
    size_t Slot() const { return slot_; }
    EntityLogic* Logic() const { return logic_; }
    Engine::GameObject* Handle() const { return gameObject(); }

    Entity* Parent() const { return parent_; }
    const std::vector<Entity*>& Children() const { return children_; }

private:
    friend class EntityComponent;
    friend class EntityGroup;
    friend class EntityLogic;

    // An instance shows one asset in one group for its whole life: set once, when it is made.
    void Bind(std::string_view assetName, EntityGroup& group) {
        assetName_ = assetName;
        group_ = &group;
    }
    // Adds the logic when the instance has none of that class (replacing another class) and runs its OnInit.
    void OnInit(int id, const EntityLogicType& logicType, UserData userData);
    // ScaleTime back to 1 without the notification, then the logic's OnRecycle.
    void OnRecycle();
    void OnShow(UserData userData);
    void OnHide(bool isShutdown, UserData userData);
    void OnAttached(Entity& child, Engine::Transform* parentTransform, UserData userData);
    void OnDetached(Entity& child, UserData userData);
    void OnAttachTo(Entity& parent, Engine::Transform* parentTransform, UserData userData);
    void OnDetachFrom(Entity& parent, UserData userData);
    // The logic's update with the game step times its ScaleTime; an exception is logged by the logic's entity and
    // swallowed. The group passes the logic it keeps for the show, so the update reads nothing of the wrapper.
    static void UpdateLogic(EntityLogic& logic, float elapseSeconds, float realElapseSeconds) {
        try {
            logic.OnUpdate(elapseSeconds * logic.ScaleTime(), realElapseSeconds);
        } catch (const std::exception& e) {
            logic.entity()->LogUpdateFailure(e);
        }
    }
    void LogUpdateFailure(const std::exception& e) const;

    // The lines of the wrapper that a show, a hide and the recycle read.
    static constexpr size_t kShowHideBytes = 2 * Engine::kCacheLine;

    // What a show and a hide read fills the first two lines; the asset's name comes last.
    int id_ = 0;
    EntityGroup* group_ = nullptr;
    EntityLogic* logic_ = nullptr;
    Entity* parent_ = nullptr;
    EntityLogicType logicType_;
    std::vector<Entity*> children_;
    size_t slot_ = 0; // index in the group's list of shown entities
    EntityGroup::Pool* pool_ = nullptr; // the group's pool of the asset, once the instance went back to it
    Engine::Transform* originalParent_ = nullptr; // the logic's parent at its OnInit, restored by a detach
    std::string assetName_;
};

} // namespace Framework

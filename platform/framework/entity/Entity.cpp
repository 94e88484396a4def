#include "platform/framework/entity/Entity.h"

#include "platform/engine/Log.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/framework/entity/EntityLogic.h"

namespace Framework {

void Entity::OnInit(int id, const EntityLogicType& logicType, UserData userData) {
    id_ = id;
    if (logic_ && logicType_ == logicType) {
        logic_->id_ = id;
        return;
    }
    if (logic_) Engine::GameObject::Destroy(logic_);
    logicType_ = logicType;
    logic_ = logicType.AddTo(*gameObject());
    logic_->entity_ = this;
    logic_->id_ = id;
    logic_->OnInit(userData);
}

void Entity::OnRecycle() {
    logic_->scaleTime_ = 1.0f;
    logic_->OnRecycle();
    id_ = 0;
    logic_->id_ = 0;
}

void Entity::OnShow(UserData userData) { logic_->OnShow(userData); }

void Entity::OnHide(bool isShutdown, UserData userData) { logic_->OnHide(isShutdown, userData); }

void Entity::OnAttached(Entity& child, Engine::Transform* parentTransform, UserData userData) {
    children_.push_back(&child);
    logic_->OnAttached(child.logic_, parentTransform, userData);
}

void Entity::OnDetached(Entity& child, UserData userData) {
    std::erase(children_, &child);
    logic_->OnDetached(child.logic_, userData);
}

void Entity::OnAttachTo(Entity& parent, Engine::Transform* parentTransform, UserData userData) {
    parent_ = &parent;
    logic_->OnAttachTo(parent.logic_, parentTransform, userData);
}

void Entity::OnDetachFrom(Entity& parent, UserData userData) {
    parent_ = nullptr;
    logic_->OnDetachFrom(parent.logic_, userData);
}

void Entity::LogUpdateFailure(const std::exception& e) const {
    Engine::Log::ErrorF("Entity '[{}]{}' OnUpdate with exception '{}'.", id_, assetName_, e.what());
}

} // namespace Framework

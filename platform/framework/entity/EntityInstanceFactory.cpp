#include "platform/framework/entity/EntityInstanceFactory.h"

#include <filesystem>

#include "platform/engine/scene/GameObject.h"

namespace Framework {

void EntityInstanceFactory::Release(Engine::GameObject& instance) { Engine::GameObject::Destroy(&instance); }

Engine::GameObject* EmptyEntityInstanceFactory::Instantiate(const std::string& assetName, std::string&) {
    return Engine::GameObject::Create(std::filesystem::path(assetName).stem().string());
}

} // namespace Framework

/*
 * Creates the objects behind entity instances, either from a template asset or as bare named
 * objects, and destroys them again through one shared default.
 */
#include "platform/framework/entity/EntityInstanceFactory.h"

#include <filesystem>

#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/ObjectTemplate.h"

namespace Framework {

void EntityInstanceFactory::Release(Engine::GameObject& instance) { Engine::GameObject::Destroy(&instance); }

Engine::GameObject* TemplateEntityInstanceFactory::Instantiate(const std::string& assetName, std::string& error) {
    return Engine::ObjectTemplate::InstantiateAsset(assetName, nullptr, &error);
}

Engine::GameObject* EmptyEntityInstanceFactory::Instantiate(const std::string& assetName, std::string&) {
    // The asset name is only parsed as a path here, and the error string stays untouched.
    return Engine::GameObject::Create(std::filesystem::path(assetName).stem().string());
}

} // namespace Framework

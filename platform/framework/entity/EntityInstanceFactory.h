#pragma once

#include <string>

namespace Engine {
class GameObject;
}

namespace Framework {

// Makes the object of a new entity instance from its asset name, and destroys instances the pool lets go.
class EntityInstanceFactory {
public:
    virtual ~EntityInstanceFactory() = default;
    // A new root object, or nullptr with the reason in `error`.
    virtual Engine::GameObject* Instantiate(const std::string& assetName, std::string& error) = 0;
    virtual void Release(Engine::GameObject& instance);
};

// The object template at the asset path ("Assets/Res/Entity/Role/Hero.prefab").
class TemplateEntityInstanceFactory final : public EntityInstanceFactory {
public:
    Engine::GameObject* Instantiate(const std::string& assetName, std::string& error) override;
};

// An empty object named after the asset ("Assets/Res/Entity/Role/Hero.prefab" gives "Hero").
class EmptyEntityInstanceFactory final : public EntityInstanceFactory {
public:
    Engine::GameObject* Instantiate(const std::string& assetName, std::string& error) override;
};

} // namespace Framework

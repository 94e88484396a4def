/*
 * Holds a scene's roots in an ordered list that other code reads by index, while adding and
 * removing them is left to the friend classes, which move ownership in and out.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class GameObject;

// A loaded scene: a name and its root objects, which it owns.
class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int rootCount() const { return static_cast<int>(roots_.size()); }
    // Unchecked: index must be from 0 to rootCount() - 1.
    GameObject* GetRoot(int index) const { return roots_[static_cast<size_t>(index)].get(); }

private:
    friend class GameObject;
    friend class Transform;
    friend class World;

    void AddRoot(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> TakeRoot(GameObject* object);

    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

} // namespace Engine

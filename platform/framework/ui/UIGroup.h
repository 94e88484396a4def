#pragma once

#include <string>
#include <vector>

namespace Engine {
class GameObject;
}

namespace Framework {

class UIForm;

// A stack of open forms with a depth; the last opened is on top. A form opened with the pause-covered flag
// pauses every form below it, otherwise forms below are only covered.
class UIGroup {
public:
    const std::string& Name() const { return name_; }
    int Depth() const { return depth_; }
    void SetDepth(int depth);
    // A paused group pauses all its forms.
    bool Pause() const { return pause_; }
    void SetPause(bool pause);
    int UIFormCount() const { return static_cast<int>(forms_.size()); }
    // The top form, or nullptr.
    UIForm* CurrentUIForm() const { return forms_.empty() ? nullptr : forms_.front(); }
    // Top first.
    const std::vector<UIForm*>& UIForms() const { return forms_; }
    Engine::GameObject* Root() const { return root_; }

private:
    friend class UIComponent;
    UIGroup(std::string name, int depth, Engine::GameObject* root) : name_(std::move(name)), depth_(depth), root_(root) {}

    void AddUIForm(UIForm* form);
    void RemoveUIForm(UIForm* form);
    void RefocusUIForm(UIForm* form);
    // Recomputes depths, pauses and covers after a change of the stack.
    void Refresh();
    void Update(float elapseSeconds, float realElapseSeconds);

    std::string name_;
    int depth_;
    bool pause_ = false;
    Engine::GameObject* root_;
    std::vector<UIForm*> forms_; // top first
};

} // namespace Framework

#pragma once

#include <any>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math/Vector2.h"
#include "platform/engine/scene/ObjectRef.h"
#include "platform/framework/core/FrameworkModule.h"
#include "platform/framework/ui/UIForm.h"
#include "platform/framework/ui/UIGroup.h"

namespace Framework {

class EventComponent;
class ResourceComponent;

// The UI manager: forms are object templates opened by asset path into named groups with depths. A new
// form is loaded asynchronously and is "loading" until a later frame; a closed instance goes back to a pool
// and is reused (synchronously) by the next opening of the same asset. Opening, failures and the end of a
// close are reported as queued events on the event component. Main thread only.
class UIComponent final : public FrameworkModule {
public:
    static constexpr int kPriority = 30;
    int Priority() const override { return kPriority; }

    struct Options {
        Engine::Vector2 referenceResolution{1080.0f, 1920.0f};
        float matchWidthOrHeight = 0.5f;
    };

    // Either pointer may be null: no events, or loads straight from the engine's resources.
    UIComponent(EventComponent* events, ResourceComponent* resources);
    UIComponent(EventComponent* events, ResourceComponent* resources, Options options);
    ~UIComponent() override;
    UIComponent(const UIComponent&) = delete;
    UIComponent& operator=(const UIComponent&) = delete;

    // The root canvas that holds every group.
    Engine::GameObject* Root() const { return root_.get(); }

    // False when the name is empty or taken.
    bool AddUIGroup(std::string name, int depth);
    bool HasUIGroup(std::string_view name) const { return GetUIGroup(name) != nullptr; }
    UIGroup* GetUIGroup(std::string_view name) const;
    std::vector<UIGroup*> GetAllUIGroups() const;

    // Returns the serial id of the new form; 0 (with an error log and a failure event) for a missing group
    // or an empty asset name.
    int OpenUIForm(std::string assetName, std::string groupName, int priority = 0, bool pauseCoveredUIForm = false,
                   std::any userData = {});
    bool IsLoadingUIForm(int serialId) const { return loading_.contains(serialId); }
    bool IsLoadingUIForm(std::string_view assetName) const;
    std::vector<int> GetAllLoadingUIFormSerialIds() const;
    bool HasUIForm(int serialId) const { return GetUIForm(serialId) != nullptr; }
    bool HasUIForm(std::string_view assetName) const { return GetUIForm(assetName) != nullptr; }
    // Open forms only; by asset name the first found, groups in order of adding and top first in each.
    UIForm* GetUIForm(int serialId) const;
    UIForm* GetUIForm(std::string_view assetName) const;
    std::vector<UIForm*> GetUIForms(std::string_view assetName) const;
    std::vector<UIForm*> GetAllLoadedUIForms() const;
    bool IsValidUIForm(const UIForm* form) const;

    // Closing a loading form drops it when it arrives. An unknown serial id is logged.
    void CloseUIForm(int serialId, std::any userData = {});
    void CloseUIForm(UIForm* form, std::any userData = {});
    void CloseAllLoadedUIForms(std::any userData = {});
    void CloseAllLoadingUIForms();
    // Brings an open form to the top of its group.
    void RefocusUIForm(UIForm* form, std::any userData = {});
    // Closed instances of the asset kept for reuse.
    int PooledInstanceCount(std::string_view assetName) const;

    void Update(float elapseSeconds, float realElapseSeconds) override;
    // Closes every form (isShutdown) and destroys the instances and the root.
    void Shutdown() override;

private:
    struct Loading {
        std::string assetName;
        UIGroup* group;
        bool pauseCovered;
        std::any userData;
        double startTime;
    };

    void LoadSucceeded(int serialId, const std::string& bytes);
    void LoadFailed(int serialId, const std::string& message);
    void Fail(int serialId, const std::string& assetName, const std::string& groupName, const std::string& error, std::any userData);
    void InternalOpen(UIForm* form, int serialId, const std::string& assetName, UIGroup* group, bool pauseCovered, bool isNew,
                      float duration, const std::any& userData);
    void PruneDestroyed();

    EventComponent* events_;
    ResourceComponent* resources_;
    Engine::ObjectRef root_;
    std::vector<std::unique_ptr<UIGroup>> groups_;
    std::vector<std::unique_ptr<UIForm>> forms_; // every instance, open or pooled
    std::map<int, Loading> loading_;
    std::vector<UIForm*> recycleQueue_;
    std::map<std::string, std::vector<UIForm*>, std::less<>> pool_;
    int serial_ = 0;
    // Load callbacks check this so that a load finishing after shutdown does nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace Framework

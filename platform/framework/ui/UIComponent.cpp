/*
 * Opens, closes, pools and shuts down UI forms that live under one root canvas. An opening either
 * reuses a pooled instance at once or records an entry in loading_ and waits for a load callback;
 * both paths end in InternalOpen. Closing takes the form out of its group and queues it, and the
 * next Update moves it to the pool. forms_ owns the UIForm records, while the groups, the queue
 * and the pool hold raw pointers to them, so those pointers must go before the records do.
 */
#include "platform/framework/ui/UIComponent.h"

#include <algorithm>
#include <exception>

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/ObjectTemplate.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/framework/event/EventComponent.h"
#include "platform/framework/resource/ResourceComponent.h"
#include "platform/framework/ui/UIFormEvents.h"
#include "platform/framework/ui/UIFormLogic.h"

namespace Framework {

UIComponent::UIComponent(EventComponent* events, ResourceComponent* resources) : UIComponent(events, resources, Options{}) {}

UIComponent::UIComponent(EventComponent* events, ResourceComponent* resources, Options options)
    : events_(events), resources_(resources) {
    Engine::GameObject* root = Engine::GameObject::Create("UI Form Instances");
    // Scene changes leave the root alive, and with it the groups and pooled instances beneath it.
    Engine::GameObject::DontDestroyOnLoad(root);
    root->AddComponent<Engine::UI::Canvas>();
    auto* scaler = root->AddComponent<Engine::UI::CanvasScaler>();
    scaler->referenceResolution = options.referenceResolution;
    scaler->matchWidthOrHeight = options.matchWidthOrHeight;
    // An event system that already exists is kept. One created here is a child of the root, so it
    // goes away together with the root.
    if (!Engine::UI::EventSystem::current())
        Engine::GameObject::Create("EventSystem", &root->transform())->AddComponent<Engine::UI::EventSystem>();
    root_ = root;
}

UIComponent::~UIComponent() { Shutdown(); }

bool UIComponent::AddUIGroup(std::string name, int depth) {
    // Once the root object has been destroyed there is nothing to attach a group to, so adding is
    // refused as well.
    if (name.empty() || HasUIGroup(name) || !root_.get()) return false;
    Engine::GameObject* go = Engine::GameObject::Create("UI Group - " + name, &root_->transform());
    go->AddComponent<Engine::UI::RectTransform>()->Stretch();
    groups_.push_back(std::unique_ptr<UIGroup>(new UIGroup(std::move(name), depth, go)));
    return true;
}

UIGroup* UIComponent::GetUIGroup(std::string_view name) const {
    for (const auto& g : groups_)
        if (g->Name() == name) return g.get();
    return nullptr;
}

std::vector<UIGroup*> UIComponent::GetAllUIGroups() const {
    std::vector<UIGroup*> out;
    for (const auto& g : groups_) out.push_back(g.get());
    return out;
}

int UIComponent::OpenUIForm(std::string assetName, std::string groupName, int priority, bool pauseCoveredUIForm,
                            std::any userData) {
    // The id is used up even when the request is rejected: the failure event carries it, while the
    // caller gets 0.
    int serialId = ++serial_;
    UIGroup* group = GetUIGroup(groupName);
    if (assetName.empty() || !group) {
        std::string error = assetName.empty() ? "UI form asset name is invalid." : "UI group '" + groupName + "' is not exist.";
        Fail(serialId, assetName, groupName, error, std::move(userData));
        return 0;
    }
    // The instance closed last is reused first. It is already initialized, so InternalOpen is told
    // it is not new and skips OnInit, and the reported duration is 0.
    auto pooled = pool_.find(assetName);
    if (pooled != pool_.end() && !pooled->second.empty()) {
        UIForm* form = pooled->second.back();
        pooled->second.pop_back();
        InternalOpen(form, serialId, assetName, group, pauseCoveredUIForm, false, 0.0f, userData);
        return serialId;
    }
    // Recorded before the load is started, so a callback that arrives immediately still finds its
    // entry.
    loading_[serialId] = {assetName, group, pauseCoveredUIForm, std::move(userData), Engine::Time::realtimeSinceStartup()};
    // A callback may outlive this component. The weak pointer no longer locks after destruction
    // and the flag is false after Shutdown, so `this` is used only when both checks pass.
    std::weak_ptr<bool> alive = alive_;
    auto succeeded = [this, alive, serialId](const std::string& bytes) {
        if (auto a = alive.lock(); a && *a) LoadSucceeded(serialId, bytes);
    };
    auto failed = [this, alive, serialId](const std::string& message) {
        if (auto a = alive.lock(); a && *a) LoadFailed(serialId, message);
    };
    if (resources_) {
        LoadAssetCallbacks callbacks;
        callbacks.success = [succeeded](const std::string&, const std::string& bytes, float, const void*) { succeeded(bytes); };
        callbacks.failure = [failed](const std::string&, Engine::LoadStatus, const std::string& message, const void*) { failed(message); };
        resources_->LoadAsset(assetName, priority, std::move(callbacks));
    } else {
        Engine::Resources::LoadAsync(assetName, [succeeded, failed](const Engine::LoadResult& r) {
            if (r.ok())
                succeeded(r.bytes);
            else
                failed(r.message);
        });
    }
    return serialId;
}

void UIComponent::LoadSucceeded(int serialId, const std::string& bytes) {
    auto it = loading_.find(serialId);
    if (it == loading_.end()) return; // closed while loading
    // The entry is taken out before any form code runs, so OnInit and OnOpen see the form as no
    // longer loading, and a second callback for the same id finds nothing.
    Loading loading = std::move(it->second);
    loading_.erase(it);
    // With exceptions turned off, malformed text yields a discarded value, which is reported as a
    // failure.
    nlohmann::json description = nlohmann::json::parse(bytes, nullptr, false);
    if (description.is_discarded()) {
        Fail(serialId, loading.assetName, loading.group->Name(), "UI form '" + loading.assetName + "' is not valid JSON.",
             std::move(loading.userData));
        return;
    }
    std::string error;
    Engine::GameObject* instance = Engine::ObjectTemplate::Instantiate(description, &loading.group->Root()->transform(), &error);
    if (!instance) {
        Fail(serialId, loading.assetName, loading.group->Name(), "UI form '" + loading.assetName + "': " + error,
             std::move(loading.userData));
        return;
    }
    auto* logic = instance->GetComponent<UIFormLogic>();
    if (!logic) {
        // The instance already hangs under the group's root but no UIForm tracks it yet, so it has
        // to be destroyed here or it would stay on the canvas.
        Engine::GameObject::Destroy(instance);
        Fail(serialId, loading.assetName, loading.group->Name(),
             "UI form '" + loading.assetName + "' has no form logic on its root object.", std::move(loading.userData));
        return;
    }
    auto form = std::make_unique<UIForm>();
    form->instance_ = instance;
    form->logic_ = logic;
    logic->uiForm_ = form.get();
    // The raw pointer stays valid after the move, and when forms_ grows, because the UIForm itself
    // does not move on the heap.
    UIForm* raw = form.get();
    forms_.push_back(std::move(form));
    // Real time from request to opening: requested at 12.0 and instantiated at 12.5 gives 0.5
    // seconds.
    float duration = static_cast<float>(Engine::Time::realtimeSinceStartup() - loading.startTime);
    InternalOpen(raw, serialId, loading.assetName, loading.group, loading.pauseCovered, true, duration, loading.userData);
}

void UIComponent::LoadFailed(int serialId, const std::string& message) {
    auto it = loading_.find(serialId);
    if (it == loading_.end()) return;
    Loading loading = std::move(it->second);
    loading_.erase(it);
    Fail(serialId, loading.assetName, loading.group->Name(),
         "UI form '" + loading.assetName + "' could not be loaded: " + message, std::move(loading.userData));
}

void UIComponent::Fail(int serialId, const std::string& assetName, const std::string& groupName, const std::string& error,
                       std::any userData) {
    Engine::Log::ErrorF("Open UI form failure: {}", error);
    if (events_) events_->Fire(this, OpenUIFormFailureEventArgs::Create(serialId, assetName, groupName, error, std::move(userData)));
}

// Shared last step of new and pooled openings. The fields are rewritten each time because a pooled
// form may return with another id, group or pause setting.
void UIComponent::InternalOpen(UIForm* form, int serialId, const std::string& assetName, UIGroup* group, bool pauseCovered,
                               bool isNew, float duration, const std::any& userData) {
    form->serialId_ = serialId;
    form->assetName_ = assetName;
    form->group_ = group;
    form->pauseCovered_ = pauseCovered;
    form->depthInGroup_ = 0;
    UIFormLogic* logic = form->logic_;
    Engine::GameObject* instance = form->instance_.get();
    try {
        if (isNew) logic->OnInit(userData);
        // The form is marked open and put in its group before OnOpen, so IsValidUIForm already
        // accepts it there. Refresh comes after OnOpen, when the group's order includes the new
        // form.
        form->open_ = true;
        group->AddUIForm(form);
        logic->OnOpen(userData);
        group->Refresh();
    } catch (const std::exception& e) {
        Engine::Log::ErrorF("UI form '{}' failed to open: {}", assetName, e.what());
    }
    if (events_)
        events_->Fire(this, OpenUIFormSuccessEventArgs::Create(serialId, assetName, group->Name(), instance ? instance->name() : "",
                                                              duration, userData));
}

bool UIComponent::IsLoadingUIForm(std::string_view assetName) const {
    return std::any_of(loading_.begin(), loading_.end(), [&](const auto& l) { return l.second.assetName == assetName; });
}

// Ids come out ascending, which is the order of the requests, because the map is keyed by a
// growing serial.
std::vector<int> UIComponent::GetAllLoadingUIFormSerialIds() const {
    std::vector<int> out;
    for (const auto& [id, l] : loading_) out.push_back(id);
    return out;
}

// Searches the groups, not forms_, so closed instances waiting in the queue or the pool are not
// found.
UIForm* UIComponent::GetUIForm(int serialId) const {
    for (const auto& g : groups_)
        for (UIForm* f : g->UIForms())
            if (f->SerialId() == serialId && f->Handle()) return f;
    return nullptr;
}

UIForm* UIComponent::GetUIForm(std::string_view assetName) const {
    for (const auto& g : groups_)
        for (UIForm* f : g->UIForms())
            if (f->UIFormAssetName() == assetName && f->Handle()) return f;
    return nullptr;
}

std::vector<UIForm*> UIComponent::GetUIForms(std::string_view assetName) const {
    std::vector<UIForm*> out;
    for (const auto& g : groups_)
        for (UIForm* f : g->UIForms())
            if (f->UIFormAssetName() == assetName && f->Handle()) out.push_back(f);
    return out;
}

std::vector<UIForm*> UIComponent::GetAllLoadedUIForms() const {
    std::vector<UIForm*> out;
    for (const auto& g : groups_)
        for (UIForm* f : g->UIForms())
            if (f->Handle()) out.push_back(f);
    return out;
}

bool UIComponent::IsValidUIForm(const UIForm* form) const {
    return form && form->IsOpen() && form->Handle() &&
           std::any_of(forms_.begin(), forms_.end(), [&](const auto& f) { return f.get() == form; });
}

void UIComponent::CloseUIForm(int serialId, std::any userData) {
    // Removing the entry is enough to cancel: when the load arrives, LoadSucceeded or LoadFailed
    // finds no entry and returns. No close event is sent, and userData is dropped.
    if (loading_.erase(serialId) > 0) return;
    UIForm* form = GetUIForm(serialId);
    if (!form) {
        Engine::Log::WarningF("Can not find UI form '{}'.", serialId);
        return;
    }
    CloseUIForm(form, std::move(userData));
}

void UIComponent::CloseUIForm(UIForm* form, std::any userData) {
    if (!IsValidUIForm(form)) {
        Engine::Log::Warning("UI form to close is not open.");
        return;
    }
    UIGroup* group = form->group_;
    // Cleared before OnClose, so a nested attempt to close the same form is turned away by
    // IsValidUIForm.
    form->open_ = false;
    group->RemoveUIForm(form);
    try {
        form->logic_->OnClose(false, userData);
    } catch (const std::exception& e) {
        Engine::Log::ErrorF("UI form '{}' failed to close: {}", form->assetName_, e.what());
    }
    group->Refresh();
    // The event gets its own copies of the id and names, since the form may be reopened under a
    // new id before a queued event is handled.
    if (events_)
        events_->Fire(this, CloseUIFormCompleteEventArgs::Create(form->serialId_, form->assetName_, group->Name(), std::move(userData)));
    // The form joins the pool only in the next Update. Reopening the asset before then does not
    // find this instance, and loads a new one if the pool has no other.
    recycleQueue_.push_back(form);
}

void UIComponent::CloseAllLoadedUIForms(std::any userData) {
    // Iterates over a copy of the list, because each close removes a form from its group. Every
    // form receives its own copy of userData.
    for (UIForm* f : GetAllLoadedUIForms()) CloseUIForm(f, userData);
}

// Loads already under way still finish, but their callbacks find no entry, so neither success nor
// failure is reported.
void UIComponent::CloseAllLoadingUIForms() { loading_.clear(); }

void UIComponent::RefocusUIForm(UIForm* form, std::any userData) {
    if (!IsValidUIForm(form)) return;
    form->group_->RefocusUIForm(form);
    form->group_->Refresh();
    form->logic_->OnRefocus(userData);
}

int UIComponent::PooledInstanceCount(std::string_view assetName) const {
    auto it = pool_.find(assetName);
    return it == pool_.end() ? 0 : static_cast<int>(it->second.size());
}

void UIComponent::PruneDestroyed() {
    // Instances destroyed from outside (a scene teardown) leave their groups and the pool.
    for (const auto& g : groups_) std::erase_if(g->forms_, [](UIForm* f) { return !f->Handle(); });
    for (auto& [name, list] : pool_) std::erase_if(list, [](UIForm* f) { return !f->Handle(); });
    std::erase_if(recycleQueue_, [](UIForm* f) { return !f->Handle(); });
    // Must come last: this frees the UIForm records that the groups, the pool and the queue point
    // to.
    std::erase_if(forms_, [](const auto& f) { return !f->Handle(); });
}

void UIComponent::Update(float elapseSeconds, float realElapseSeconds) {
    // Runs first so that OnRecycle is not called on the logic of an instance that has been
    // destroyed.
    PruneDestroyed();
    std::vector<UIForm*> recycle;
    // Swapping empties the queue before the loop. A form closed from within OnRecycle waits for
    // the next Update and does not alter the list being walked.
    recycle.swap(recycleQueue_);
    for (UIForm* form : recycle) {
        form->logic_->OnRecycle();
        pool_[form->assetName_].push_back(form);
    }
    for (const auto& g : groups_) g->Update(elapseSeconds, realElapseSeconds);
}

void UIComponent::Shutdown() {
    // The destructor calls Shutdown too, so a second call has to do nothing. Clearing the flag
    // also silences load callbacks that are still pending.
    if (!*alive_) return;
    *alive_ = false;
    PruneDestroyed();
    // Forms are told that this is a shutdown. Unlike CloseUIForm, this path fires no close events
    // and queues nothing for recycling.
    for (UIForm* form : GetAllLoadedUIForms()) {
        form->open_ = false;
        form->group_->RemoveUIForm(form);
        form->logic_->OnClose(true, {});
    }
    loading_.clear();
    // The lists of raw pointers are emptied before forms_ releases the records.
    recycleQueue_.clear();
    pool_.clear();
    forms_.clear();
    groups_.clear();
    // Group objects and form instances are descendants of the root, so destroying it removes them
    // as well. It may already be gone, hence the check.
    if (Engine::GameObject* root = root_.get()) Engine::GameObject::Destroy(root);
}

} // namespace Framework

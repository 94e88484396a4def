/*
 * Turns queued billboards towards the main camera in one batch per update. OnUpdate copies the
 * transforms' positions into plain arrays, computes the look targets in parallel jobs, then
 * applies them on the calling thread. The queue is emptied each time, so a billboard must be added
 * again for every update that should turn it. The manager registers this system in Start and
 * drives it from its own Update.
 */
#include "battle/presentation/rendering/Facetrix/BillboardSystem.h"

#include "battle/presentation/rendering/Facetrix/Billboarder.h"
#include "platform/engine/jobs/JobSystem.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Transform.h"

namespace Kestrune::Facetrix {

namespace {
DotsSystemManager* g_manager = nullptr;
constexpr int kBatch = 64;
} // namespace

BillboardSystem& BillboardSystem::Instance() {
    static BillboardSystem system;
    return system;
}

void BillboardSystem::AddItem(Billboarder* item) {
    // The object is stored beside the raw pointer so that OnUpdate can test it before touching the
    // billboard.
    if (item) items_.push_back({item->gameObject(), item});
}

uint8_t BillboardSystem::ModeOf(const Billboarder& item) {
    // Bit 1 means pointAtCamera and bit 0 means billboardV is off: both flags true give 2, both
    // false give 1.
    return static_cast<uint8_t>((item.pointAtCamera ? 2 : 0) + (item.billboardV ? 0 : 1));
}

void BillboardSystem::OnUpdate() {
    if (items_.empty()) return;
    const Engine::Render::Camera* camera = Engine::Render::Camera::main();
    if (!camera) {
        // Requests are dropped without a camera, or the queue would keep growing.
        items_.clear();
        return;
    }
    const size_t n = items_.size();
    std::vector<Engine::Vector3> positions(n), targets(n);
    std::vector<uint8_t> modes(n);
    for (size_t i = 0; i < n; ++i) {
        // A skipped entry keeps default values, so indices still match; its target is computed but
        // not applied.
        if (!items_[i].object.get()) continue;
        positions[i] = items_[i].billboard->transform()->position();
        modes[i] = ModeOf(*items_[i].billboard);
    }
    const Engine::Transform& eye = camera->gameObject()->transform();
    const Engine::Vector3 camPosition = eye.position(), camForward = eye.forward();
    jobHandle = Engine::JobSystem::Current().ParallelFor(static_cast<int>(n), kBatch, [&](int begin, int end) {
        for (int i = begin; i < end; ++i) {
            const uint8_t mode = modes[static_cast<size_t>(i)];
            targets[static_cast<size_t>(i)] = Billboarder::Target(positions[static_cast<size_t>(i)], camPosition, camForward,
                                                                  (mode & 1) == 0, mode >= 2);
        }
    });
    // The jobs hold references to the local arrays, so they must finish before targets is read and
    // before this function returns.
    jobHandle.Complete();
    for (size_t i = 0; i < n; ++i) {
        if (!items_[i].object.get()) continue;
        Engine::Transform& t = *items_[i].billboard->transform();
        // The parent's up vector sets the roll; a billboard without a parent is not turned.
        if (Engine::Transform* parent = t.parent()) t.LookAt(targets[i], parent->up());
    }
    items_.clear();
}

DotsSystemManager* DotsSystemManager::Instance() { return g_manager; }

DotsSystem* DotsSystemManager::GetSystem(const std::type_info& type) const {
    for (DotsSystem* system : systemList_)
        if (typeid(*system) == type) return system;
    return nullptr;
}

void DotsSystemManager::Start() {
    g_manager = this;
    systemList_.push_back(&BillboardSystem::Instance());
}

void DotsSystemManager::Update() {
    for (DotsSystem* system : systemList_) system->OnUpdate();
}

void DotsSystemManager::OnDestroy() {
    // A manager that has since been replaced must not clear its successor.
    if (g_manager == this) g_manager = nullptr;
}

} // namespace Kestrune::Facetrix

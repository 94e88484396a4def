/*
 * Frames the camera for the shop and keeps the 3D weapons beside the hero in step with the
 * equipped slots. Show3DWeapons syncs the models from skillUpAreaDic, starts their birth animation
 * and sets a one-shot timer on mTimeMgr whose callback brings in the bag. The models are drawn
 * from the mirror, so a change to the slots has to be in skillUpAreaDic before SyncModels runs.
 * Without a display the model and bag steps are skipped.
 */
#include "battle/progression/shop/CombatShop.h"

#include "app/Game.h"
#include "battle/flow/camera/CameraController.h"
#include "battle/flow/fight/FightGameController.h"
#include "battle/progression/shop/ShopEvents.h"
#include "battle/progression/shop/ShopRows.h"
#include "battle/progression/shop/WeaponRoleShowCtrl.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/framework/event/EventComponent.h"

namespace Kestrune {

namespace {

constexpr float kDefaultCameraTime = -1.0f;
constexpr float kBagDelay = 0.2f;
constexpr float kBagMoveSeconds = 0.8f;

} // namespace

void CombatShop::ShowFraming() {
    CameraController& camera = CameraController::Instance();
    const bool big = IsShowBigArea();
    camera.ChangeToCameraDistance(big ? cameraDistanceBig : cameraDistance, kDefaultCameraTime);
    camera.ChangeToCameraObjectOffset(big ? cameraObjectOffsetZBig : cameraObjectOffsetZ, kDefaultCameraTime);
    camera.ChangeToCameraRatateX(big ? cameraRotateBig : cameraRotate, kDefaultCameraTime);
}

// Takes the big framing whatever IsShowBigArea says, over `time` seconds.
void CombatShop::SetRougeCamera() {
    CameraController& camera = CameraController::Instance();
    camera.ChangeToCameraDistance(cameraDistanceBig, time);
    camera.ChangeToCameraObjectOffset(cameraObjectOffsetZBig, time);
    camera.ChangeToCameraRatateX(cameraRotateBig, time);
}

// The distance comes back through the fight, so without one just the offset and the tilt return.
void CombatShop::ResetCamera() {
    if (Fight()) Fight()->ReSetCameraDistanceSpecial();
    CameraController& camera = CameraController::Instance();
    camera.ChangeToCameraObjectOffset(0.0f, kDefaultCameraTime);
    camera.ChangeToCameraRatateX(cameraRotateReset, kDefaultCameraTime);
}

// An id of 0 means no timer is pending; zeroing it through the reference makes a second call
// harmless.
void CombatShop::StopTimer(int& id) {
    if (id != 0) mTimeMgr.DelTimer(id);
    id = 0;
}

void CombatShop::SyncModels() {
    WeaponRoleShowCtrl* display = WeaponRoleShowCtrl::Instance();
    if (!display || !display->weaponsParent) return;
    const int slots = display->weaponsParent->transform().childCount();
    // Walks the display's places, not the mirror: with 15 children, slots 0 to 14 are drawn and a
    // weapon in slot 20 gets no model.
    for (int slot = 0; slot < slots; ++slot) {
        auto held = skillUpAreaDic.find(slot);
        // A missing entry and an entry with group 0 both count as empty.
        const bool holds = held != skillUpAreaDic.end() && held->second.skillGroupId != 0;
        if (holds) display->SetPosData(held->second, slot);
        else display->RemoveGoByPos(slot);
        // The slot's base ring: grey when empty, yellow under a mutation, blue under the others.
        const int ring = !holds ? -1 : (ShopRows::IsMutation(held->second.skillGroupId) ? 1 : 0);
        WeaponRoleShowCtrl::ShowCircleEffect(display->weaponsParent->transform().GetChild(slot)->gameObject(), ring);
    }
}

void CombatShop::Show3DWeapons() {
    weaponsShown = true;
    ShowRefreshPrice();
    SyncModels();
    if (WeaponRoleShowCtrl* display = WeaponRoleShowCtrl::Instance()) display->BirthAni();
    // Showing again within the 0.2 s delay replaces the pending bag timer, so the bag comes in
    // once.
    StopTimer(bagTimer);
    bagTimer = mTimeMgr.AddTimer(1, kBagDelay, [this](float, int32_t) {
        // The timer has run; clearing the id keeps StopTimer from deleting it later.
        bagTimer = 0;
        ShowBag(kBagMoveSeconds);
    });
    if (Game::Event) Game::Event->Fire(nullptr, OnCombatShowWeaponsArgs::Create(true));
}

void CombatShop::ShowBag(float moveTime) {
    if (showBagButton) showBagButton(false);
    WeaponRoleShowCtrl* display = WeaponRoleShowCtrl::Instance();
    if (!display) return;
    display->HideBagPos();
    // An empty bag stops here, after the old bag and the button are already hidden.
    if (BagLevel() <= 0) return;
    std::optional<Engine::Vector3> from = bagWorldPoint ? bagWorldPoint() : std::nullopt;
    display->ShowBagPos(from.value_or(display->transform()->position()), moveTime);
}

} // namespace Kestrune

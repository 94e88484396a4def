/*
 * Reads a feature id and two node paths from the properties, then switches the two nodes in
 * opposite directions by ModuleMgr's answer for that id.
 */
#include "meta/screens/home/UIUnlockItemGo.h"

#include "meta/controllers/unlocks/ModuleMgr.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/UIProperties.h"

namespace Kestrune {

void UIUnlockItemGo::ApplyProperties(const nlohmann::json& p) {
    Engine::UI::Read(p, "moduleName", moduleName);
    Engine::UI::Read(p, "lockGo", lockPath_);
    Engine::UI::Read(p, "unLockGo", unLockPath_);
}

void UIUnlockItemGo::SetState() {
    const bool unlocked = ModuleMgr::Instance().IsUnLock(moduleName);
    // An empty path is skipped, and a path that resolves to null leaves that side untouched.
    if (Engine::GameObject* lock = lockPath_.empty() ? nullptr : Engine::UI::ResolvePath(gameObject(), lockPath_)) lock->SetActive(!unlocked);
    if (Engine::GameObject* open = unLockPath_.empty() ? nullptr : Engine::UI::ResolvePath(gameObject(), unLockPath_)) open->SetActive(unlocked);
}

} // namespace Kestrune

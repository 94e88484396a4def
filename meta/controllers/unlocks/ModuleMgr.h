#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/pools/ISingleton.h"
#include "common/types/ModuleName.h"

namespace Kestrune {

class DataTable_ModuleUnLock;
class ModuleUnLockData;
class TablePasses;

// Features that open as the player progresses: each ModuleUnLock row's conditions, the stored unlocked
// flags, the announcement of features that have become unlockable and their unlock.
class ModuleMgr final : public ISingleton<ModuleMgr> {
public:
    ModuleMgr();
    ~ModuleMgr();

    // Enters every feature not stored yet, unlocked when its conditions already hold; nothing is announced
    // or granted. Features a previous run announced without unlocking are announced again.
    void Init();
    // The stored flag.
    bool IsUnLock(int moduleId) const;
    // Both condition lists pass now.
    bool CheckIsUnLock(ModuleName moduleName) const;
    bool CheckIsUnLock(int moduleId) const { return CheckIsUnLock(static_cast<ModuleName>(moduleId)); }
    // Announces every feature that has become unlockable; true when one was.
    bool ReadyUnLockModule();
    // Unlocks the feature, grants its resources to the bag and, with saveNow, saves both at once.
    bool DoUnLockModule(int moduleId, bool saveNow);
    // Takes the player to the feature: a queued toast when it is locked, the energy exchange for BuyEnergy.
    void JumpTo(ModuleName module);

    // The unlocked feature ids in id order (the run summary reports them).
    std::vector<int> UnlockedIds() const;

private:
    static bool ConditionPasses(const std::string& entry);
    static bool ListPasses(const std::vector<std::string>& conditions);
    static const DataTable_ModuleUnLock* Row(int moduleId);
    // The live record of the running game.
    static ModuleUnLockData& Data();

    std::unique_ptr<TablePasses> passes_;
};

} // namespace Kestrune

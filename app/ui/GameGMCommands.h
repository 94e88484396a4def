#pragma once

#include "app/ui/GMForm.h"

namespace Kestrune {

// The debug console's commands over the game's bag, player records and Equip table. Feature unlocks,
// in-fight talents and local mails belong to the meta-game controllers; until those are registered the
// commands that need them only log that nothing was done.
class GameGMCommands final : public GMCommands {
public:
    void AddBagItem(int itemId, int count) override;
    void SetItem(int itemId, int count) override;
    void AddPlayTime() override;
    void ReadyUnLockModule() override;
    void AddTalent(int talentId) override;
    void AddEmailById(int mailId) override;
    void UnLockAllTalent() override;
    std::vector<int> MutationEquipCardItems() override;
};

} // namespace Kestrune

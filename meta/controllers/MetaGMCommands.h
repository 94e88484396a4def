#pragma once

#include "app/ui/GameGMCommands.h"

namespace Kestrune {

// The debug console's commands with the feature unlocks, the mail box and the in-fight talents of the
// meta-game controllers; the rest as the shell's commands do them.
class MetaGMCommands final : public GMCommands {
public:
    void AddBagItem(int itemId, int count) override { shell_.AddBagItem(itemId, count); }
    void SetItem(int itemId, int count) override { shell_.SetItem(itemId, count); }
    void AddPlayTime() override { shell_.AddPlayTime(); }
    void ReadyUnLockModule() override;
    void AddTalent(int talentId) override;
    void AddEmailById(int mailId) override;
    void UnLockAllTalent() override;
    std::vector<int> MutationEquipCardItems() override { return shell_.MutationEquipCardItems(); }

private:
    GameGMCommands shell_;
};

} // namespace Kestrune

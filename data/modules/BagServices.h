#pragma once

#include <string>

#include <fmt/format.h>

namespace Kestrune {

struct RewardItem;

// What the bag asks of the meta-game controllers, the texts and the forms. The app shell supplies them;
// the defaults do nothing (texts are "null<id>").
class BagServices {
public:
    virtual ~BagServices() = default;
    // The weapon whose card this item is gets unlocked.
    virtual void CheckUnLockWeapon(int /*itemId*/) {}
    // Quest progress of kind Collet: adding `count`, parameter the item id, saving the quest record.
    virtual void ReportCollected(int /*itemId*/, int /*count*/) {}
    virtual bool CheckCanGetEnergy() const { return false; }
    virtual void OpenEnergyExchange() {}
    virtual void OpenReward(const RewardItem& /*reward*/) {}
    // After the data-module save (the main fight form shows its saving mark).
    virtual void OnDataModulesSaved() {}
    virtual std::string Text(int textId) const { return fmt::format("null<{}>", textId); }
};

} // namespace Kestrune

#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace Kestrune {

// What the clock, shop, mail, unlock and activity controllers ask of the quest, red-dot and titan-talent
// controllers. The running game installs its own (MetaGame); the defaults do nothing.
class MetaHooks {
public:
    virtual ~MetaHooks() = default;

    // Quest progress of `type`, adding `amount`, for quests whose parameters match `params`; saved.
    virtual void AddQuestProgress(int /*type*/, int /*amount*/, const std::vector<int>& /*params*/) {}
    virtual void ClearDayQuestData() {}
    virtual void ClearWeekQuestData() {}
    // Some quest of seven-day `day` (1 to 7) is finished and its reward not taken.
    virtual bool HasFinishedSevenDayQuest(int /*day*/) const { return false; }
    // How far the titan talents raise the energy cap.
    virtual int TiliLimit() const { return 0; }

    // Badge nodes by name: the show test, and the gate that must pass too (none: always open).
    virtual void RegisterRedDot(std::string_view /*node*/, std::function<bool()> /*show*/,
                                std::function<bool()> /*gate*/) {}
    virtual void RefreshRedDot(std::string_view /*node*/) {}

    static MetaHooks& Current();
    // None puts the do-nothing hooks back.
    static void Install(std::shared_ptr<MetaHooks> hooks);
};

// Quest kinds these controllers report.
namespace QuestKind {
inline constexpr int Login = 1;
inline constexpr int BuyEnergy = 8;
inline constexpr int WatchVideo = 10;
inline constexpr int PickCardTime = 39;
} // namespace QuestKind

} // namespace Kestrune

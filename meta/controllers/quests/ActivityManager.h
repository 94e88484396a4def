#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "app/pools/ISingleton.h"
#include "meta/controllers/quests/BaseActivity.h"

namespace Kestrune {

// The timed activity windows: fixed on the first start from the Activity table, re-evaluated at every start,
// with one activity object per open key.
class ActivityManager final : public ISingleton<ActivityManager> {
public:
    static constexpr std::string_view CreatRoleLogin = "CreatRoleLogin";
    static constexpr std::string_view CreatRoleTask = "CreatRoleTask";

    void Initialize();
    // The activity object of the key, initialised with the window; none for another key.
    static std::unique_ptr<BaseActivity> InitActivity(std::string_view activityKey, ActivityData& activityData);
    // The window's time ran out: closed and saved at once.
    void EndActivity(ActivityData& activityData, const std::string& activityKey);

    // The open activities by key.
    std::map<std::string, std::unique_ptr<BaseActivity>> activityOpenDic;
};

} // namespace Kestrune

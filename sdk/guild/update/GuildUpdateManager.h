#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/core/manager/PlovyMonoManager.h"

namespace Plovy::Guild {

// The guild client's own per-frame runner: keyed actions every frame or every physics step, and one-shot
// actions after a wait of scaled game time. Main thread only.
class GuildUpdateManager : public PlovyMonoManager<GuildUpdateManager> {
public:
    using Action = std::function<void()>;
    using DelayHandle = uint64_t;

    struct UpdateObject {
        std::string Key;
        bool isError = false;
        std::string error;
        Action action;
        void Call();
    };

    static void AddUpdate(const std::string& key, Action action);
    static void AddFixedUpdate(const std::string& key, Action action);
    static void RemoveFromUpdate(const std::string& key);
    static void RemoveFromFixedUpdate(const std::string& key);
    // Runs the action after `seconds` of scaled game time, in a later frame.
    static DelayHandle DelayCall(float seconds, Action action);
    static void StopDelayCall(std::optional<DelayHandle> handle);
    // Game time runs at this rate of real time (0 pauses the waits).
    static void SetTimeScale(float scale) { Instance().timeScale_ = scale; }

    // One physics step; the host calls it.
    void FixedUpdate();

    ~GuildUpdateManager() override;

protected:
    void Init() override;

private:
    friend class PlovyMonoManager<GuildUpdateManager>;
    GuildUpdateManager();

    struct Delayed {
        DelayHandle handle;
        double remaining;
        Action action;
    };

    void Update();
    static void Run(std::map<std::string, std::shared_ptr<UpdateObject>>& map, std::vector<std::shared_ptr<UpdateObject>>& list);

    std::map<std::string, std::shared_ptr<UpdateObject>> updateMap_;
    std::map<std::string, std::shared_ptr<UpdateObject>> fixedUpdateMap_;
    std::vector<std::shared_ptr<UpdateObject>> updateList_;
    std::vector<std::shared_ptr<UpdateObject>> fixUpdateList_;
    std::vector<Delayed> delayed_;
    DelayHandle nextHandle_ = 1;
    float timeScale_ = 1.0f;
    std::optional<uint64_t> updateEntry_;
};

} // namespace Plovy::Guild

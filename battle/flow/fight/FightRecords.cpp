/*
 * Collects the results of the run's passes and writes them into the JSON summary. PassStarted adds
 * an entry, and the later pass calls change only the newest one, doing nothing if no pass has
 * started.
 */
#include "battle/flow/fight/FightRecords.h"

#include <cmath>

namespace Kestrune {

FightRecords& FightRecords::Instance() {
    static FightRecords records;
    return records;
}

void FightRecords::PassStarted(int passId) { passes_.push_back({passId, 0, "unfinished", 0.0f}); }

void FightRecords::StageCleared() {
    if (!passes_.empty()) ++passes_.back().stagesCleared;
}

void FightRecords::PassTime(float seconds) {
    // The time freezes once the pass has a result, so the final time must be set before PassEnded.
    if (!passes_.empty() && passes_.back().result == "unfinished") passes_.back().seconds = seconds;
}

void FightRecords::PassEnded(bool success) {
    if (!passes_.empty()) passes_.back().result = success ? "success" : "failure";
}

void FightRecords::AddTo(nlohmann::ordered_json& summary) const {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const Pass& p : passes_)
        list.push_back({{"pass", p.pass}, {"stagesCleared", p.stagesCleared}, {"result", p.result},
                        {"seconds", std::round(p.seconds * 100.0f) / 100.0f}});
    summary["passes"] = std::move(list);
    summary["kills"] = kills_;
    summary["heroLevel"] = heroLevel_;
    summary["keys"] = keys_;
    summary["coins"] = coins_;
}

} // namespace Kestrune

#include "app/procedures/PreloadSteps.h"

#include <algorithm>
#include <vector>

namespace Kestrune {

namespace {

struct Step {
    int slot;
    std::string name;
    std::function<void()> run;
};

std::vector<Step>& Steps() {
    static std::vector<Step> steps;
    return steps;
}

} // namespace

void PreloadSteps::Register(int slot, std::string name, std::function<void()> step) {
    auto& steps = Steps();
    // A name registered again (a new run in the same process) replaces its step.
    std::erase_if(steps, [&](const Step& e) { return e.name == name; });
    // Kept sorted by slot; a step joins the end of its slot.
    auto at = std::upper_bound(steps.begin(), steps.end(), slot, [](int s, const Step& e) { return s < e.slot; });
    steps.insert(at, Step{slot, std::move(name), std::move(step)});
}

void PreloadSteps::RunAll() {
    const std::vector<Step> steps = Steps(); // a copy: a step may register further steps
    for (const Step& step : steps)
        if (step.run) step.run();
}

std::vector<std::string> PreloadSteps::Names() {
    std::vector<std::string> names;
    for (const Step& step : Steps()) names.push_back(step.name);
    return names;
}

void PreloadSteps::Clear() { Steps().clear(); }

} // namespace Kestrune

/*
 * Owns the lifetime of the meta-game controllers and forwards hook calls to them. Create builds
 * one shared instance and installs it as the current MetaHooks; Shutdown takes it out of both
 * places, which destroys it. Badge nodes arrive by name and are parsed to a type before they reach
 * the registry.
 */
#include "meta/controllers/MetaGame.h"

#include "data/save/SaveDataComponent.h"
#include "data/save/records/MetaRecords.h"
#include "data/save/records/PassAfkData.h"
#include "platform/engine/Log.h"

namespace Kestrune {
namespace {

// Shared with the hooks registry, which holds the running game's hooks by shared pointer.
std::shared_ptr<MetaGame>& Running() {
    static std::shared_ptr<MetaGame> game;
    return game;
}

} // namespace

// Members are built in the order the class declares them. MetaContext keeps a reference to
// redDots_, and later controllers receive the context, quests and titan talents, so those must
// stay declared first. Destruction runs backwards, so the record rules unbind the save records
// while the context still exists.
MetaGame::MetaGame(const Services& services, bool isDebug)
    : context_{services.tables, services.events, services.saves, services.bag, redDots_, services.featureConditionsMet},
      quests_(context_),
      titan_(context_, quests_),
      weapons_(context_, quests_, titan_),
      fightTalents_(context_, isDebug),
      equipment_(context_, quests_),
      talentPages_(context_, quests_),
      recordRules_(context_, quests_, titan_) {
    RedDotManger::SetCurrent(&redDots_);
}

MetaGame::~MetaGame() {
    // Clears the current registry only if it is still this game's, so a registry set since then is
    // left alone.
    if (RedDotManger::Current() == &redDots_) RedDotManger::SetCurrent(nullptr);
}

MetaGame* MetaGame::Current() { return Running().get(); }

MetaGame& MetaGame::Create(const Services& services, bool isDebug) {
    // The old game must go before the new one is built. Its record rules unbind the save records
    // when destroyed, which would otherwise undo the bindings the new game had just made.
    Shutdown();
    Running() = std::make_shared<MetaGame>(services, isDebug);
    MetaHooks::Install(Running());
    return *Running();
}

void MetaGame::Shutdown() {
    if (!Running()) return;
    // The hooks registry holds a second shared pointer, so both must be released before the
    // controllers are destroyed.
    MetaHooks::Install(nullptr);
    Running().reset();
}

void MetaGame::InitIdleRewardRedDot() {
    if (auto* idle = context_.saves.GetData<PassIdleRwdData>()) {
        idle->InitRedDot();
        idle->RefreshRedDot();
    }
}

void MetaGame::AddQuestProgress(int type, int amount, const std::vector<int>& params) {
    quests_.AddProcess(static_cast<QuestType>(type), amount, false, params, true);
}

bool MetaGame::HasFinishedSevenDayQuest(int day) const {
    const auto& days = quests_.record().sevenDayQuest;
    auto it = days.find(day);
    // A day without quests in the record counts as having nothing finished.
    if (it == days.end()) return false;
    for (const auto& [id, quest] : it->second)
        if (quest.state == static_cast<int>(QuestState::Finished)) return true;
    return false;
}

void MetaGame::RegisterRedDot(std::string_view node, std::function<bool()> show, std::function<bool()> gate) {
    auto type = ParseRedDotType(node);
    if (!type) {
        // An unknown name is logged and its tests are dropped; RefreshRedDot ignores such a name
        // silently.
        Engine::Log::WarningF("No badge node '{}'", node);
        return;
    }
    redDots_.GetOrNew(*type).Register(std::move(show), std::move(gate));
}

void MetaGame::RefreshRedDot(std::string_view node) {
    if (auto type = ParseRedDotType(node)) redDots_.Refresh(*type);
}

} // namespace Kestrune

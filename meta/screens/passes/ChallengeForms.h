#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "app/ui/UGuiForm.h"
#include "meta/controllers/passes/ChallengeCtrl.h"
#include "platform/engine/scene/Component.h"

namespace Engine::UI {
class LoopListView;
class LoopListViewItem;
}
namespace Framework {
class GameEventArgs;
}

namespace Kestrune {

class ProMenu;

// One challenge pass of a chapter: locked, open to play, its reward waiting, or done.
class ChallengePassGo final : public Engine::Component {
public:
    void SetData(int passId);
    // Locked: a toast; open or done: the details; a reward waiting: takes it.
    void OnClick();

    ChallengeType type() const { return type_; }
    int passId() const { return passId_; }

private:
    void ShowState();

    int passId_ = 0;
    ChallengeType type_ = ChallengeType::Lock;
};

// One chapter of the challenge list: its main pass's name and its challenge passes, or only a locked title
// until that pass has been cleared.
class ChallengePassItem final : public Engine::Component {
public:
    void SetData(int passId);
};

// The challenge list: a chapter per main pass reached; starts the run a details form asks for.
class ChallengeForm final : public UGuiForm {
protected:
    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;

private:
    Engine::UI::LoopListViewItem* OnItemRefresh(Engine::UI::LoopListView& list, int index);
    void OnChallengePassChoose(const void* sender, Framework::GameEventArgs& e);

    Engine::UI::LoopListView* mScrollList = nullptr;
    int normalCurrentPass = 0;
    ProMenu* m_ProMenu = nullptr;
};

// The details of one challenge pass: its name, its buffs, its rewards (marked once taken) and the start.
class ChallengeBattleForm final : public UGuiForm {
public:
    // Set when a challenge run starts: the home screen then opens the challenge list again.
    static inline bool lastBattleIsFromChallenge = false;

    void ApplyProperties(const nlohmann::json& properties) override;
    void Enter();

protected:
    void OnOpen(const std::any& userData) override;

private:
    nlohmann::json rewardItem_;
    int passId_ = 0;
};

} // namespace Kestrune

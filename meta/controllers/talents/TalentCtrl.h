#pragma once

#include <string>
#include <vector>

#include "meta/controllers/MetaContext.h"
#include "platform/framework/event/GameEventArgs.h"

namespace Kestrune {

class DataTable_TalentPage;
class MissionQuestCtrl;
class PlayerData;
class TalentPageData;

enum class UpGradeTalentType { Main = 1, Child = 2 };

struct OnTalentDataChangedEventArgs : Framework::GameEventArgsOf<OnTalentDataChangedEventArgs> {
    UpGradeTalentType talentType = UpGradeTalentType::Child;
    static OnTalentDataChangedEventArgs* Create(UpGradeTalentType type) {
        auto* e = Acquire();
        e->talentType = type;
        return e;
    }
};

struct OnUpdateTalentItemArgs : Framework::GameEventArgsOf<OnUpdateTalentItemArgs> {
    int mPageIndex = 0;
    int itemIndex = 0;
    static OnUpdateTalentItemArgs* Create(int pageIndex, int index) {
        auto* e = Acquire();
        e->mPageIndex = pageIndex;
        e->itemIndex = index;
        return e;
    }
};

// The talent pages: child talents bought with coins up to the page's limit, then the main talent, bought
// with talent stones, opens the next page. Each purchase is paid before anything is granted.
class TalentCtrl {
public:
    static constexpr int kMainTalentItem = 8000;

    TalentCtrl(const MetaContext& context, MissionQuestCtrl& quests);
    ~TalentCtrl();
    TalentCtrl(const TalentCtrl&) = delete;
    TalentCtrl& operator=(const TalentCtrl&) = delete;

    // Loads the page rows, opens the first page on a new record and registers the Talent badge.
    void InitData();
    void InitReddot();
    bool CheckIsUnLock() const { return context_.FeatureConditionsMet(ModuleName::Talent); }
    std::vector<const DataTable_TalentPage*> GetTalentList();
    // The coin price of the child's next level, or -1 at the page's limit (or without a price).
    int ChildPrice(int talentIndex);
    // Buys one level of the child at that index: false, with nothing paid or granted, at the limit or when
    // the coins are short.
    bool UpGradeTalent(int talentIndex);
    void GetUpGradeReward(int id);
    // Buys the page's main talent: false, with nothing granted, when the talent stones are short.
    bool UpgradeMainTalent();
    bool CheckCanUpgrade();
    std::string GetBuffNumStr(int talentID, int level) const;

    TalentPageData& page() const;

private:
    void RefreshDot(const void* sender, Framework::GameEventArgs& e);
    void EnsurePages();
    const DataTable_TalentPage* CurrentPage() const;
    // The player record's page becomes a fresh record of page `id`.
    void OpenPage(int id);
    void SaveWithItems();

    MetaContext context_;
    MissionQuestCtrl& quests_;
    PlayerData* player_;
    std::vector<const DataTable_TalentPage*> talentData_;
    bool subscribed_ = false;
};

} // namespace Kestrune

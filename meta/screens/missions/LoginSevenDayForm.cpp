/*
 * Runs the login reward calendar: the form pairs table rows with the cells under ItemContent and
 * ticks a TimerMgr of its own. One timer closes the form when the activity ends; the other fires
 * at the day change, arms its successor and refreshes the cells. Each cell works out its state
 * from the activity's day index and the ids already claimed, and reads its countdown from the
 * form's next-day timer.
 */
#include "meta/screens/missions/LoginSevenDayForm.h"

#include <stdexcept>
#include <string>
#include <algorithm>

#include "app/Game.h"
#include "app/text/FormatUtils.h"
#include "app/utility/ItemIcons.h"
#include "app/utility/LocalizationExtension.h"
#include "app/utility/SpriteLoading.h"
#include "data/items/DataUtils.h"
#include "data/save/records/MetaRecords.h"
#include "data/tables/DataTable_CreatRoleLogin.h"
#include "meta/controllers/MetaAccess.h"
#include "meta/controllers/clock/ClientTime.h"
#include "meta/controllers/quests/ActivityManager.h"
#include "meta/controllers/quests/LoginSevenDayActivity.h"
#include "meta/screens/ScreenNodes.h"
#include "meta/screens/rewards/RewardCells.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/ObjectTemplate.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/framework/datatable/DataTableComponent.h"

namespace Kestrune {

namespace {

constexpr int kRemainText = 500210, kTomorrowText = 500211, kDayText = 500212;

// Gives null when the activity is not open or its entry is of another type, so callers have to
// test the result.
LoginSevenDayActivity* LoginActivity() {
    auto& open = ActivityManager::Instance().activityOpenDic;
    auto it = open.find(std::string(ActivityManager::CreatRoleLogin));
    return it == open.end() ? nullptr : dynamic_cast<LoginSevenDayActivity*>(it->second.get());
}

std::string Text(int id) { return LocalizationExtension::GetInfoById(id); }

} // namespace

using Screens::ClearChildren;

// ---- LoginSevenDayItem ----

void LoginSevenDayItem::ApplyProperties(const nlohmann::json& p) {
    // Without this property the template stays null and ShowReward creates no icons; one that
    // cannot be parsed throws.
    auto it = p.find("rewardItem");
    if (it == p.end()) return;
    std::string error;
    rewardItem_ = Engine::ObjectTemplate::Parse(*it, &error);
    if (!rewardItem_) throw std::runtime_error("rewardItem: " + error);
}

void LoginSevenDayItem::SetItemData(const DataTable_CreatRoleLogin* row, const TimerMgr::Timer* nextDayTimer) {
    loginData_ = row;
    nextDayTimer_ = nextDayTimer;
    LoginSevenDayActivity* activity = LoginActivity();
    // The row and timer are stored before this test. When the activity or its data is absent, the
    // cell keeps the look it had.
    if (!row || !activity || !activity->activityData()) return;
    const int day = activity->DayIndex();
    const auto& taken = activity->activityData()->hasReward;
    const bool claimed = std::find(taken.begin(), taken.end(), row->Id()) != taken.end();
    Engine::GameObject* root = gameObject();
    // StartTimeC counts from 0, so the title adds 1: the row with 0 is shown as day 1.
    Screens::SetText(Screens::NodeComponent<Engine::UI::Text>(root, "Text_Title"),
                     Engine::UI::FormatText(Text(kDayText), row->StartTimeC() + 1));
    // One of the four nodes below is active at a time. With a day index of 2, rows 0 to 2 show
    // HasReward or GetReward depending on the claim, row 3 shows the countdown in RemainTime, and
    // row 4 onwards shows NotReward.
    const bool reached = row->StartTimeC() <= day;
    Screens::SetActive(Screens::Node(root, "RemainTime"), row->StartTimeC() == day + 1);
    Screens::SetActive(Screens::Node(root, "NotReward"), row->StartTimeC() > day + 1);
    Screens::SetActive(Screens::Node(root, "HasReward"), reached && claimed);
    Screens::SetActive(Screens::Node(root, "GetReward"), reached && !claimed);
    ShowReward();
}

void LoginSevenDayItem::ShowReward() {
    Engine::GameObject* content = Screens::Node(gameObject(), "rewardContent");
    // This runs again after a claim and at each day change, so the old icons are removed first;
    // otherwise they would pile up.
    ClearChildren(content);
    if (!loginData_ || !content || !rewardItem_) return;
    std::vector<ItemData> shown;
    for (const ItemData& item : DataUtils::GetItemDatasByConfigStr(loginData_->Reward())) {
        // An item id that occurs more than once gets a single icon, with the count of its first
        // entry: 5 and then 3 of the same item shows 5.
        if (std::any_of(shown.begin(), shown.end(), [&](const ItemData& s) { return s.ItemID == item.ItemID; })) continue;
        shown.push_back(item);
        std::string error;
        Engine::GameObject* icon = rewardItem_->Create(&content->transform(), &error);
        if (!icon) throw std::runtime_error("login reward icon: " + error);
        if (Engine::Transform* image = icon->transform().Find("icon"))
            if (auto* view = image->gameObject()->GetComponent<Engine::UI::Image>()) {
                const std::string path = AssetUtility::GetItemIcon(item.ItemID);
                if (!path.empty() && Engine::Resources::Exists(path)) Tools::LoadImageSprite(view, path, false);
            }
        if (Engine::Transform* number = icon->transform().Find("number"))
            Screens::SetText(number->gameObject()->GetComponent<Engine::UI::Text>(), DataUtils::GetItemCountFormat(item.Count));
    }
}

void LoginSevenDayItem::GetReward() {
    LoginSevenDayActivity* activity = LoginActivity();
    // After a successful claim the cell is filled again with the same row and timer, so that it
    // reads the claimed ids anew. A refused claim leaves it unchanged.
    if (activity && loginData_ && activity->ClaimReward(loginData_->Id())) SetItemData(loginData_, nextDayTimer_);
}

void LoginSevenDayItem::Update() {
    if (!nextDayTimer_) return;
    Engine::GameObject* remain = Screens::Node(gameObject(), "RemainTime");
    // Only a cell whose RemainTime node is visible does the text work of each frame, which by
    // SetItemData is the cell for the coming day.
    if (!remain || !remain->activeInHierarchy()) return;
    // The cast cuts off the fraction, so 2.6 left is shown as 2.
    const int left = static_cast<int>(nextDayTimer_->EndTime() - nextDayTimer_->CurTime());
    Screens::SetText(remain->GetComponent<Engine::UI::Text>(), Engine::UI::FormatText(Text(kTomorrowText), FormatUtils::TimeFormat(left)));
}

// ---- LoginSevenDayForm ----

void LoginSevenDayForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    timerMgr_ = std::make_unique<TimerMgr>();
    // The cells are collected once, in child order, and that order decides which table row each
    // one gets. A child without the component is passed over and uses up no row.
    if (Engine::GameObject* content = Screens::Node(gameObject(), "ItemContent"))
        for (int i = 0; i < content->transform().childCount(); ++i)
            if (auto* cell = content->transform().GetChild(i)->gameObject()->GetComponent<LoginSevenDayItem>())
                loginDayItems_.push_back(cell);
}

void LoginSevenDayForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    mActivity_ = LoginActivity();
    // The time left is read once, as the length of the timer that closes the form. Without an
    // activity no such timer exists and its id stays 0.
    if (mActivity_)
        activityEndTimeId_ = timerMgr_->AddTimer(1, static_cast<float>(mActivity_->GetRemainTime()),
                                                 [this](float, int32_t) { Close(); });
    // The timer has to be armed before the refresh, because RefreshItemContent looks it up and
    // hands it to the cells.
    ArmNextDay();
    RefreshItemContent();
}

void LoginSevenDayForm::ArmNextDay() {
    // An id of 0 means that no timer is set.
    if (nextDayTime_ != 0) timerMgr_->DelTimer(nextDayTime_);
    ClientTime* clock = ClientTime::Instance();
    // Without a clock a full day is assumed: 24 * 3600 = 86400 seconds.
    const int seconds = clock ? clock->GetSecond2NextDay() : 86400;
    nextDayTime_ = timerMgr_->AddTimer(1, static_cast<float>(seconds), [this](float, int32_t) {
        // The next timer is armed before the refresh, so the cells receive the new one and not the
        // one that has just run out.
        ArmNextDay();
        RefreshItemContent();
    });
}

void LoginSevenDayForm::RefreshItemContent() {
    const auto* table = Game::DataTable ? Game::DataTable->GetDataTable<DataTable_CreatRoleLogin>() : nullptr;
    if (!table) return;
    const auto& rows = table->GetAllDataRows();
    const TimerMgr::Timer* nextDay = timerMgr_->Get(nextDayTime_);
    // The shorter side sets the limit: 7 cells and 5 rows fill 5 cells and leave 2 untouched.
    for (size_t i = 0; i < loginDayItems_.size() && i < rows.size(); ++i) loginDayItems_[i]->SetItemData(&rows[i], nextDay);
}

void LoginSevenDayForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    // The form's timers advance only through this call; without it neither the closing nor the day
    // change would come.
    timerMgr_->LogicUpdate(elapseSeconds);
    // Once no time is left the text keeps its last value, and closing is left to the timer.
    if (mActivity_ && mActivity_->GetRemainTime() > 0)
        Screens::SetText(Screens::NodeComponent<Engine::UI::Text>(gameObject(), "Text_RemineTime"),
                         Engine::UI::FormatText(Text(kRemainText), FormatUtils::TimeFormat(mActivity_->GetRemainTime())));
}

void LoginSevenDayForm::OnClose(bool isShutdown, const std::any& userData) {
    if (activityEndTimeId_ != 0) timerMgr_->DelTimer(activityEndTimeId_);
    if (nextDayTime_ != 0) timerMgr_->DelTimer(nextDayTime_);
    // With the ids back at 0, the next opening does not try to delete timers that are already
    // gone.
    activityEndTimeId_ = nextDayTime_ = 0;
    UGuiForm::OnClose(isShutdown, userData);
}

} // namespace Kestrune

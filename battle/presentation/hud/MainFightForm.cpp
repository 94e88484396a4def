/*
 * Runs the battle HUD: fight events and per-frame polling become texts, fills and visible nodes,
 * while stick and swipe input leaves as JoystickEventArgs. OnInit caches nodes and combo tiers;
 * OnOpen resets the view, installs callbacks that capture this form and subscribes; OnClose takes
 * those back before the base class closes. A stage begins in StageStartBegin, which fixes the
 * target display, and UpdateStageInfo then follows the fight state until the stage ends. Timed
 * effects share the OnUpdate tick and stand still while there is no hero.
 */
#include "battle/presentation/hud/MainFightForm.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "app/Game.h"
#include "app/ui/UIExtension.h"
#include "app/utility/BoomItemFly.h"
#include "app/utility/ItemIcons.h"
#include "app/utility/LocalizationExtension.h"
#include "app/utility/UIUtils.h"
#include "battle/entities/pickups/BattleLoot.h"
#include "battle/entities/roles/EnemyEntity.h"
#include "battle/entities/roles/RoleEntity.h"
#include "battle/entities/show/BattleHero.h"
#include "battle/entities/show/EntityUtility.h"
#include "battle/presentation/FightStatus.h"
#include "battle/presentation/FormNodes.h"
#include "battle/presentation/forms/BattleMissions.h"
#include "battle/presentation/hud/HpBarManager.h"
#include "battle/presentation/hud/PointIconPair.h"
#include "battle/presentation/hud/WeaponCDItem.h"
#include "battle/presentation/hud/WeaponLevelUp.h"
#include "battle/progression/RogueFight.h"
#include "common/events/WeaponEvents.h"
#include "battle/presentation/hud/HudGauges.h"
#include "battle/skills/buffs/RoleStates.h"
#include "common/events/FightEvents.h"
#include "common/events/HeroEvents.h"
#include "data/tables/DataTables.h"
#include "data/config/SAConfigRecords.h"
#include "data/config/ScriptableAssetManager.h"
#include "data/items/DataUtils.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/ui/FeedbackPlayer.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Joystick.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/framework/datatable/DataTableComponent.h"
#include "platform/framework/debugger/DebuggerComponent.h"
#include "platform/framework/entity/Entity.h"
#include "platform/framework/entity/EntityComponent.h"
#include "platform/framework/event/EventComponent.h"
#include "platform/framework/ui/UIComponent.h"

namespace Kestrune {

namespace {

using FormNodes::Node;
using FormNodes::NodeComponent;
using Engine::UI::Image;
using Engine::UI::Text;

constexpr int kRollConfigId = 1;
constexpr int kComboCoinItem = 6000;
constexpr float kStageTipOverSeconds = 1.5f;
constexpr float kHitBlinkSeconds = 1.2f;
// Size of the experience bar at a full level; OnRefreshLevelExp scales only the width.
constexpr float kExpBarWidth = 575.91f, kExpBarHeight = 66.8f;

// Looked up on each call instead of being cached, so callers have to handle null, both when there
// is no hero and when it is not a RoleEntity.
RoleEntity* Hero() { return dynamic_cast<RoleEntity*>(BattleHero::Get()); }

// The reward icon that flies over the HUD.
const nlohmann::json& FlyItem() {
    static const nlohmann::json item = nlohmann::json::parse(R"({"name": "FlyBarItem", "components": [
        {"type": "RectTransform", "sizeDelta": [56, 56]}, {"type": "Image", "raycastTarget": false}, {"type": "FlyBarItem"}]})");
    return item;
}

// Single exit for move, move-end and roll input; without an event component the input is dropped.
void FireInput(const void* sender, JoystickType type, Engine::Vector2 v) {
    if (Game::Event) Game::Event->Fire(sender, JoystickEventArgs::Create(type, v));
}

} // namespace

// Gives null when there is no UI component or the form found is not of this type. PayCombo relies
// on it to tell whether a HUD that started a coin flight is still the current one.
MainFightForm* MainFightForm::Open() {
    return Game::UI ? dynamic_cast<MainFightForm*>(UIExtension::GetUIForm(*Game::UI, UIFormId::MainFightForm)) : nullptr;
}

void MainFightForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    Engine::GameObject* root = gameObject();
    m_Joystick = NodeComponent<Engine::UI::Joystick>(root, "Joystick");
    if (m_Joystick) {
        // The listeners belong to the one-time setup: added in OnOpen instead, they would pile up
        // with each reopening and fire the same input several times.
        m_Joystick->onMoveStart.AddListener([this] { OnMoveStart(); });
        m_Joystick->onMove.AddListener([this](Engine::Vector2 v) { OnMove(v); });
        m_Joystick->onMoveEnd.AddListener([this] { OnMoveEnd(); });
    }
    touchBackground = Node(root, "TouchBg");
    touchThumbDir = Node(root, "ThumbDir");
    touchThumb = Node(root, "Thumb");
    SetStickImages(false);
    HeroHp_Obj = Node(root, "HeroHp_Obj");
    HeroHp_Value = NodeComponent<Text>(root, "HeroHp_Value");
    HeroHp_Image = NodeComponent<Image>(root, "HeroHp_Image");
    HeroSheild_Image = NodeComponent<Image>(root, "HeroSheild_Image");
    Hit_Bg = NodeComponent<Image>(root, "Hit_Bg");
    BossHp_Obj = Node(root, "BossHp_Obj");
    BossHp_Image = NodeComponent<Image>(root, "BossHp_Image");
    BossHp_Left = NodeComponent<Text>(root, "BossHp_Left");
    LevelExp_bg = Node(root, "LevelExp_bg");
    Image_ExpSlider = NodeComponent<Image>(root, "Image_ExpSlider");
    ExpLevelValue = NodeComponent<Text>(root, "ExpLevelValue");
    RollMoveCD_Image = NodeComponent<Image>(root, "RollMoveCD_Image");
    RollMoveCDOut_Image = NodeComponent<Image>(root, "RollMoveCDOut_Image");
    Flash_Bg = NodeComponent<Image>(root, "Flash_Bg");
    stage_Desc = NodeComponent<Text>(root, "Stage_Desc");
    stageTarget_Time = Node(root, "StageTarget_Time");
    stageTarget_Time_Left = NodeComponent<Text>(root, "StageTarget_Time/Time_Left");
    stageTarget_KillNumber = Node(root, "StageTarget_KillNumber");
    stageTarget_KillNumber_Left = NodeComponent<Text>(root, "StageTarget_KillNumber/KillNumber_Left");
    stageTarget_KillNumber_Slider = NodeComponent<Image>(root, "StageTarget_KillNumber/KillNumber_Slider");
    stageTip_Over = Node(root, "StageTip_Over");
    combieTextRoot = Node(root, "combieTextRoot");
    combieText = NodeComponent<Text>(root, "combieText");
    Image_combie = NodeComponent<Image>(root, "Image_combie");
    Coin_Value = NodeComponent<Text>(root, "Coin_Value");
    std::vector<KillCombo::Tier> tiers;
    // Rows keep their table order, on which the combo's search for the next and the last reached
    // tier depends. Without the table the list stays empty: kills are still counted, but the combo
    // ends on the first update with time elapsed and pays nothing.
    if (const auto* table = Game::DataTable ? Game::DataTable->GetDataTable<DataTable_Combo>() : nullptr)
        for (const DataTable_Combo& row : table->GetAllDataRows())
            tiers.push_back({row.EnemyKill(), row.ComboTime(), row.EnemyLevel(), row.RewardNum(), row.RewardValue()});
    combo_.Reset(std::move(tiers));
    FormNodes::SetActive(combieTextRoot, false);
}

void MainFightForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    hitBlink = 0.0f;
    // A negative age means that no flash is running; OnUIFlash starts one by setting it to 0.
    flashAge = -1.0f;
    // Only the alpha is cleared, so the tint given to the image survives for the next blink.
    if (Hit_Bg) Hit_Bg->setColor({Hit_Bg->color().r, Hit_Bg->color().g, Hit_Bg->color().b, 0.0f});
    if (Flash_Bg) Flash_Bg->setColor({0, 0, 0, 0});
    RefreshHeroHpBar();
    FormNodes::SetActive(LevelExp_bg, false);
    FormNodes::SetActive(BossHp_Obj, false);
    FormNodes::SetActive(stageTarget_Time, false);
    FormNodes::SetActive(stageTarget_KillNumber, false);
    FormNodes::SetActive(stageTip_Over, false);
    stageState_ = StageState::None;
    FormNodes::SetActive(Node(gameObject(), "debug_button"), Framework::DebuggerComponent::IsActiveWindow());
    FormNodes::SetActive(Node(gameObject(), "DebugNode"), false);
    // Hands the health bars their parent node; until this has happened CreateHPBarItem returns
    // null.
    if (HpBarManager* bars = HpBarManager::Instance()) bars->SetRoot(Node(gameObject(), "HpBars"));
    FormNodes::SetActive(Node(gameObject(), "Task"), false);
    // The callback holds a bare pointer to this form, as does the fly-bar template below, so
    // OnClose has to clear both.
    TaskManagerCon::Instance().onChange = [this](int taskType) { RefreshTask(taskType); };
    if (auto* toasts = NodeComponent<WeaponLevelUp>(gameObject(), "WeaponLevelUp")) toasts->Init();
    // Fills the weapon slots before subscribing, because OnUpdateWeaponCount skips slots that have
    // no data.
    InitWeaponData();
    chestTargets_.clear();
    // Read once by hand, since chests that appeared before the subscription below would otherwise
    // stay unknown until the next chest event.
    OnUpdateChestIcon();
    AimTools::flyBarTemplate = [this]() -> std::optional<AimTools::FlyBarTemplate> {
        return AimTools::FlyBarTemplate{FlyItem(), &gameObject()->transform()};
    };
    // Comes last so that handlers meet a form whose nodes, slots and targets have already been
    // reset.
    Subscribe(true);
}

// Events are cut off first, so no handler works on a HUD that is being taken down. The mission
// callback is still installed while EndMession runs and is removed only afterwards.
void MainFightForm::OnClose(bool isShutdown, const std::any& userData) {
    Subscribe(false);
    if (HpBarManager* bars = HpBarManager::Instance()) bars->SetRoot(nullptr);
    TaskManagerCon::Instance().EndMession();
    TaskManagerCon::Instance().onChange = nullptr;
    AimTools::flyBarTemplate = nullptr;
    if (auto* toasts = NodeComponent<WeaponLevelUp>(gameObject(), "WeaponLevelUp")) toasts->Clear();
    stageTipOverLeft = 0.0f;
    UGuiForm::OnClose(isShutdown, userData);
}

// One list serves both directions, so adding a handler here also covers its removal. The
// subscribed_ flag makes repeated calls with the same value harmless: a second Subscribe(true)
// registers nothing twice. Without an event component the flag is left as it was.
void MainFightForm::Subscribe(bool on) {
    if (!Game::Event || subscribed_ == on) return;
    subscribed_ = on;
    using Framework::EventHandler;
    auto wire = [on](int id, const EventHandler& h) {
        if (on) Game::Event->SafeSubscribe(id, h);
        else Game::Event->SafeUnsubscribe(id, h);
    };
    wire(FightStageStartEventArgs::EventId(), EventHandler::Bind<&MainFightForm::OnStageStart>(this));
    wire(FightStageOverEventArgs::EventId(), EventHandler::Bind<&MainFightForm::OnStageOver>(this));
    wire(KillMonsterEventArgs::EventId(), EventHandler::Bind<&MainFightForm::OnKill>(this));
    wire(HeroHpChangeEventArgs::EventId(), EventHandler::Bind<&MainFightForm::OnHeroHp>(this));
    wire(BossHpChangeEventArgs::EventId(), EventHandler::Bind<&MainFightForm::OnBossHp>(this));
    wire(BossHpMaxChangeEventArgs::EventId(), EventHandler::Bind<&MainFightForm::OnBossHpMax>(this));
    // A spawning boss shares the handler for a changed maximum, because its health has to be added
    // to the total the bar is measured against.
    wire(BossSpawnEventArgs::EventId(), EventHandler::Bind<&MainFightForm::OnBossHpMax>(this));
    wire(ChangeLevelUpExpEventArgs::EventId(), EventHandler::Bind<&MainFightForm::OnLevelExp>(this));
    wire(FightStateRefreshEventArgs::EventId(), EventHandler::Bind<&MainFightForm::OnFightState>(this));
    wire(RollMoveCDEventArgs::EventId(), EventHandler::Bind<&MainFightForm::OnRollCd>(this));
    wire(UIFlashEventArgs::EventId(), EventHandler::Bind<&MainFightForm::OnFlash>(this));
    wire(SkillChangeEventArgs::EventId(), EventHandler::Bind<&MainFightForm::OnSkillChange>(this));
    wire(UpgradeWeaponEventArgs::EventId(), EventHandler::Bind<&MainFightForm::OnUpgradeWeapon>(this));
    wire(UpdateChestIconEventArgs::EventId(), EventHandler::Bind<&MainFightForm::OnChestIcon>(this));
}

void MainFightForm::OnUpgradeWeapon(const void*, Framework::GameEventArgs& e) {
    if (auto* args = dynamic_cast<UpgradeWeaponEventArgs*>(&e)) IFightStatus::Current().StartSelectWeapon(*args);
}

// Without a hero the whole tick is skipped, base class included, so blinks, flashes, the stage tip
// and the combo timer pause instead of running out. Most effects use the engine's delta time; the
// combo uses the elapsed seconds passed in.
void MainFightForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    if (!Hero()) return;
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    const float dt = Engine::Time::deltaTime();
    // The subtraction sits inside the condition, so the tip is hidden once, on the frame where the
    // remaining time reaches or crosses zero, and the left-hand test skips later frames.
    if (stageTipOverLeft > 0.0f && (stageTipOverLeft -= dt) <= 0.0f) FormNodes::SetActive(stageTip_Over, false);
    UpdateTTTips(dt);
    UpdateStageInfo();
    if (hitBlink > 0.0f && Hit_Bg) {
        hitBlink = std::max(0.0f, hitBlink - dt);
        // Three blinks: up and down every 0.4 s.
        const float phase = std::fmod(kHitBlinkSeconds - hitBlink, 0.4f) / 0.2f;
        const Engine::Color c = Hit_Bg->color();
        // With 1.1 s left, 0.1 s has passed, the phase is 0.5 and so is the alpha; at 0.3 s passed
        // the phase is 1.5 and the alpha is 0.5 again on the way down. The zero case forces full
        // transparency at the end, whatever the phase.
        Hit_Bg->setColor({c.r, c.g, c.b, hitBlink > 0.0f ? (phase < 1.0f ? phase : 2.0f - phase) : 0.0f});
    }
    if (flashAge >= 0.0f && Flash_Bg) {
        flashAge += dt;
        float a = 0.0f;
        // For times of 0.2, 0.1 and 0.4 the strength is 0.5 at age 0.1, 1 at 0.25 and 0.5 again at
        // 0.5. A part with length 0 fails its own comparison and is skipped, so neither division
        // meets a zero. After the last part the strength is 0, and the colour is written once more
        // as transparent.
        if (flashAge < flashStart) a = flashAge / flashStart;
        else if (flashAge < flashStart + flashStay) a = 1.0f;
        else if (flashAge < flashStart + flashStay + flashEnd) a = 1.0f - (flashAge - flashStart - flashStay) / flashEnd;
        else flashAge = -1.0f;
        Flash_Bg->setColor({flashColour.r, flashColour.g, flashColour.b, flashColour.a * a});
    }
    UpdateHeroHpPos();
    UpdateChestPointers();
    UpdateCombine(elapseSeconds);
    FormNodes::SetText(Coin_Value, std::to_string(IFightStatus::Current().coins()));
    UpdateDebugStatistics();
    // This call is what moves the enemy bars and runs their countdown, so they too stand still
    // while there is no hero.
    if (HpBarManager* bars = HpBarManager::Instance()) bars->Update(dt);
}

// Rebuilds the pairing of pointer views and chest ids by index. There is one entry per view,
// padded with 0 for no chest: three views and the chests 7 and 9 give 7, 9, 0. Chests beyond the
// number of views get no pointer, and a missing list keeps the previous pairing.
void MainFightForm::OnUpdateChestIcon() {
    const std::vector<int>* chests = IFightStatus::Current().chests();
    if (!chests) return;
    Engine::GameObject* root = Node(gameObject(), "Chest_Pair_Root");
    const size_t views = root ? static_cast<size_t>(root->transform().childCount()) : 0;
    chestTargets_.assign(views, 0);
    for (size_t i = 0; i < views && i < chests->size(); ++i) chestTargets_[i] = (*chests)[i];
}

// Shows a pointer for each paired chest that lies off the screen, with its distance and an arrow
// towards it. Chests are resolved from their ids every frame, so a pointer disappears as soon as
// its chest entity can no longer be found.
void MainFightForm::UpdateChestPointers() {
    Engine::GameObject* root = Node(gameObject(), "Chest_Pair_Root");
    if (!root) return;
    RoleEntity* hero = Hero();
    Engine::Render::Camera* camera = Engine::Render::Camera::main();
    auto* area = Engine::UI::RectTransform::Of(root);
    Engine::Transform& views = root->transform();
    for (int i = 0; i < views.childCount(); ++i) {
        Engine::GameObject* view = views.GetChild(i)->gameObject();
        const int target = i < static_cast<int>(chestTargets_.size()) ? chestTargets_[static_cast<size_t>(i)] : 0;
        BaseEntity* chest = target ? EntityUtility::GetBaseEntity(target) : nullptr;
        const bool hasChest = chest && hero && camera && area;
        const Engine::Vector3 chestAt = chest ? chest->transform()->position() : Engine::Vector3::zero();
        PointIconPair::Placement at;
        if (hasChest) {
            const Engine::Vector3 s = UIUtils::WorldToScreenPoint(chestAt);
            const Engine::Vector2 screen{static_cast<float>(Engine::Screen::width()), static_cast<float>(Engine::Screen::height())};
            at = PointIconPair::SetAlive({s.x, s.y}, screen, screen, 0.15f, 0.15f, 0.2f, 0.2f);
        }
        FormNodes::SetActive(view, hasChest && at.offScreen);
        // The view has already been hidden above, so nothing more is needed for a missing or
        // visible chest.
        if (!hasChest || !at.offScreen) continue;
        // The pinned point is in screen pixels, while anchored positions are relative to the root
        // of the views, hence the conversion.
        const Engine::Vector2 local = area->ScreenToLocal(at.pinned);
        if (auto* r = Engine::UI::RectTransform::Of(view)) r->setAnchoredPosition(local);
        // Straight-line distance in world units, cut down to a whole number for the label: 12.9
        // reads "12m".
        const float metres = (chestAt - hero->transform()->position()).magnitude();
        FormNodes::SetText(NodeComponent<Text>(view, "Text_Dis"), std::to_string(static_cast<int>(metres)) + "m");
        const Engine::Vector2 dir = PointIconPair::ArrowDirection(local);
        if (Engine::GameObject* arrow = Node(view, "Arrow_Image")) {
            arrow->transform().setLocalPosition({dir.x * 100.0f, dir.y * 100.0f, 0.0f});
            // The angle is 0 for a direction straight up, and (1, 0) gives -90. The arrow sits 100
            // units from the centre of its view along the same direction.
            arrow->transform().setLocalRotation(Engine::Quaternion::Euler(0.0f, 0.0f, std::atan2(-dir.x, dir.y) * 57.29578f));
        }
    }
}

void MainFightForm::SetStickImages(bool shown) { FormNodes::SetActive(touchBackground, shown); }

void MainFightForm::OnMoveStart() {
    FireInput(this, JoystickType::MoveStart, Engine::Vector2::zero());
    SetStickImages(true);
}

// Both stick images get the same turn, computed from the vector that is also sent out as input.
void MainFightForm::OnMove(Engine::Vector2 vector) {
    FireInput(this, JoystickType::Move, vector);
    const Engine::Quaternion turn = Engine::Quaternion::Euler(0.0f, 0.0f, HudGauges::StickHeading(vector));
    if (touchThumbDir) touchThumbDir->transform().setLocalRotation(turn);
    if (touchThumb) touchThumb->transform().setLocalRotation(turn);
}

void MainFightForm::OnMoveEnd() {
    FireInput(this, JoystickType::MoveEnd, Engine::Vector2::zero());
    SetStickImages(false);
}

// Variant for callers without a pointer event: it takes the current pointer position and feeds the
// same path as HudTouchArea, with the same clock.
void MainFightForm::OnTouchDown() { TouchDownAt(Engine::Input::mousePosition(), static_cast<float>(Engine::Time::time())); }

void MainFightForm::OnTouchUp() { TouchUpAt(Engine::Input::mousePosition(), static_cast<float>(Engine::Time::time())); }

void MainFightForm::TouchDownAt(Engine::Vector2 screen, float clock) {
    isTouchDown = true;
    touchStartPos = screen;
    touchDownTime = clock;
}

// Ends a swipe and fires a roll if it was fast and long enough. A release before the first press
// is ignored, because there is no start point to measure from.
void MainFightForm::TouchUpAt(Engine::Vector2 screen, float clock) {
    touchEndPos = screen;
    if (!isTouchDown) return;
    const float dt = clock - touchDownTime;
    const float dx = touchEndPos.x - touchStartPos.x, dy = touchEndPos.y - touchStartPos.y;
    Engine::Render::Camera* camera = Engine::Render::Camera::main();
    // The swipe limits scale with the width in pixels, so the same gesture works at different
    // resolutions; the screen width stands in when there is no main camera.
    const float width = camera ? camera->pixelWidth() : static_cast<float>(Engine::Screen::width());
    if (!HudGauges::SwipeRolls(dt, std::sqrt(dx * dx + dy * dy), width)) return;
    // From (100, 100) to (400, 100) in 0.2 s at a width of 1080, the 300 pixels exceed the limit
    // of about 196, so a roll towards (1, 0) is fired.
    FireInput(this, JoystickType::Roll, HudGauges::SwipeDirection(touchStartPos, touchEndPos));
}

void MainFightForm::OnStopFight() {
    if (Game::UI) UIExtension::OpenUIForm(*Game::UI, UIFormId::MainFightPauseForm, this);
}

void MainFightForm::OnStageStart(const void*, Framework::GameEventArgs&) { StageStartBegin(); }

// Prepares the display for a new stage and then starts it. The success type is stored for the
// whole stage, since the kill counter and UpdateStageInfo choose their behaviour by it: 1 shows
// the time left, 2 the kill count, and other values show neither target.
void MainFightForm::StageStartBegin() {
    IFightStatus& fight = IFightStatus::Current();
    stageState_ = StageState::Starting;
    stageSuccessType = fight.successType();
    FormNodes::SetActive(stageTarget_Time, false);
    FormNodes::SetActive(stageTarget_KillNumber, false);
    // The start phase has no duration. The pass's missions start with its first stage.
    stageState_ = StageState::PlayingNormal;
    if (fight.stagePos() <= 1) TaskManagerCon::Instance().loadStageMession(fight.passId());
    FormNodes::SetText(stage_Desc, HudGauges::StageText(fight.stagePos(), fight.stageCount()));
    if (stageSuccessType == 2) {
        // Shown here as well, because FreshKillNumber returns early when the fight state does not
        // fit yet.
        FormNodes::SetActive(stageTarget_KillNumber, true);
        FreshKillNumber(true, false);
    } else if (stageSuccessType == 1) {
        FormNodes::SetActive(stageTarget_Time, true);
        FreshStageTime();
    }
    // Called after the success type and the target nodes are set, so whatever it triggers already
    // finds the HUD in its new stage.
    fight.StartStage();
}

void MainFightForm::OnStageOver(const void*, Framework::GameEventArgs& e) {
    // IsEnter decides whether the counter is brought up together with the stage-over tip or merely
    // redrawn.
    if (auto* over = e.As<FightStageOverEventArgs>()) FreshKillNumber(false, over->IsEnter);
}

void MainFightForm::OnKill(const void*, Framework::GameEventArgs&) {
    FreshKillNumber(false, false);
    OnRefreshCombie();
}

// Advances the combo by one kill and plays its effects. Effect nodes are found by name from the
// level, so level 2 plays "FeelCombo2"; the burst for a reached tier plays at the position of that
// same node. A level without a node is silently skipped by PlayFeel.
void MainFightForm::OnRefreshCombie() {
    const KillCombo::StepEffects effects = combo_.Step();
    const std::string feel = "FeelCombo" + std::to_string(effects.feelLevel);
    if (effects.reachedLevel > 0) PlayFeel("FeelComboEffect" + std::to_string(effects.reachedLevel), Node(gameObject(), feel));
    FormNodes::SetText(combieText, KillCombo::Text(combo_.number()));
    PlayFeel(feel, nullptr);
}

void MainFightForm::RefrehshNextCombie() { combo_.RefreshNext(); }

// Pays for the current count without ending the combo or touching its timer.
void MainFightForm::GetCombieReword() {
    if (std::optional<KillCombo::Reward> reward = combo_.RewardFor(combo_.number())) PayCombo(*reward);
}

void MainFightForm::UpdateCombine(float elapseSeconds) {
    if (combo_.number() <= 0) return;
    FormNodes::SetActive(combieTextRoot, true);
    if (std::optional<KillCombo::Reward> reward = combo_.Update(elapseSeconds)) PayCombo(*reward);
    // Tests the count and not the reward, because a combo that ends below the first tier pays
    // nothing and still has to disappear.
    if (combo_.number() == 0) FormNodes::SetActive(combieTextRoot, false);
    FormNodes::SetFill(Image_combie, combo_.fill());
}

// Starts one flight per reward, from the combo text to the coin counter. The coins are added by
// the callback of each flight, not here: a count of 3 with a value of 10 adds 10 three times.
void MainFightForm::PayCombo(KillCombo::Reward reward, int icons) {
    const Engine::Vector3 from = combieText ? combieText->gameObject()->transform().position() : Engine::Vector3::zero();
    const Engine::Vector3 to = Coin_Value ? Coin_Value->gameObject()->transform().position() : Engine::Vector3::zero();
    for (int i = 0; i < reward.count; ++i)
        AimTools::ShowBoomItemFly(icons, AssetUtility::GetItemIcon(kComboCoinItem), from, to, 0.8f, [this, value = reward.value] {
            // Without a battle loot object when the callback runs, its coins are not added.
            if (BattleLoot* loot = BattleLoot::Get()) loot->items().AddItem(kComboCoinItem, value);
            // The callback can run after this HUD has gone, so the pointer is compared with the
            // current form before a method is called through it.
            if (MainFightForm* hud = Open(); hud == this) PlayFeel("FeelGold", nullptr);
        });
}

// Plays a named feedback at the position of another node, or at its own when none is given. An
// unknown name or a node without a player does nothing, which lets callers build names from levels
// without checking them.
void MainFightForm::PlayFeel(const std::string& name, const Engine::GameObject* at) {
    Engine::GameObject* node = Node(gameObject(), name);
    auto* feel = node ? node->GetComponent<Engine::UI::FeedbackPlayer>() : nullptr;
    if (!feel) return;
    const Engine::GameObject* place = at ? at : node;
    feel->PlayFeedbacks(place->transform().position(), 1.0f);
}

// Redraws the kill counter, but only in a normal phase with a kill target or while the remaining
// enemies are being killed, whatever the success type. The flags add to the redraw: normalStart
// shows the counter, stageOverStart also shows the tip for 1.5 seconds, and with both false
// visibility is left alone.
void MainFightForm::FreshKillNumber(bool normalStart, bool stageOverStart) {
    IFightStatus& fight = IFightStatus::Current();
    const FightState fs = fight.state();
    if (!((fs == FightState::PlayingNormal && stageSuccessType == 2) || fs == FightState::PlayingKillLeft)) return;
    if (normalStart) {
        FormNodes::SetActive(stageTarget_KillNumber, true);
    } else if (stageOverStart) {
        FormNodes::SetActive(stageTarget_KillNumber, true);
        FormNodes::SetActive(stageTip_Over, true);
        stageTipOverLeft = kStageTipOverSeconds;
    }
    const HudGauges::KillCounter counter = HudGauges::StageKills(fight.stageKills(), fight.stageEndKill());
    FormNodes::SetText(stageTarget_KillNumber_Left, counter.text);
    FormNodes::SetFill(stageTarget_KillNumber_Slider, counter.fill);
}

void MainFightForm::FreshStageTime() {
    FormNodes::SetText(stageTarget_Time_Left, HudGauges::StageTime(IFightStatus::Current().stageLeftTime()));
}

// Polls the fight state each frame and moves the HUD's own stage state along with it. Kill-target
// stages have no branch of their own, because their counter is refreshed by kill events; they only
// need the clean-up when the fight state becomes None.
void MainFightForm::UpdateStageInfo() {
    if (stageState_ != StageState::PlayingNormal && stageState_ != StageState::PlayingKill &&
        stageState_ != StageState::PlayingBoss)
        return;
    const FightState fs = IFightStatus::Current().state();
    if (fs == FightState::None) {
        stageState_ = StageState::None;
        if (stageSuccessType == 2) FormNodes::SetActive(stageTarget_KillNumber, false);
        if (stageSuccessType == 1) FormNodes::SetActive(stageTarget_Time, false);
        return;
    }
    if (stageSuccessType == 0) {
        // The HUD leaves the normal phase once: after it has switched to the kill or boss phase,
        // later changes are ignored here until the fight state is None.
        if (fs == FightState::PlayingNormal || stageState_ != StageState::PlayingNormal) return;
        if (fs == FightState::PlayingKillLeft) stageState_ = StageState::PlayingKill;
        else if (fs == FightState::PlayingBoss) stageState_ = StageState::PlayingBoss;
        else stageState_ = StageState::None;
    } else if (stageSuccessType == 1) {
        if (fs == FightState::PlayingNormal) {
            // The clock is redrawn every frame of the normal phase; as soon as the fight leaves
            // it, the clock is hidden and this stage is no longer followed.
            FreshStageTime();
        } else {
            stageState_ = StageState::None;
            FormNodes::SetActive(stageTarget_Time, false);
        }
    }
}

// Draws the current mission panel, or hides it on request or when there is no mission. The
// description and reward are written only when the mission is first shown; other updates change
// just the slider and the progress text.
void MainFightForm::RefreshTask(int taskType) {
    Engine::GameObject* panel = Node(gameObject(), "Task");
    const TaskManagerCon& missions = TaskManagerCon::Instance();
    const DataTable_BattleMission* task = missions.currentTask();
    FormNodes::SetActive(panel, taskType != TaskManagerCon::Hide && task);
    if (taskType == TaskManagerCon::Hide || !task) return;
    // The required amount is the second entry of the target list. A shorter list gives 0, for
    // which the slider stays empty.
    const int target = task->BattleMissonTarget().size() > 1 ? task->BattleMissonTarget()[1] : 0;
    if (taskType == TaskManagerCon::Show) {
        std::string aim = LocalizationExtension::GetInfoById(task->BattleMissionDesc());
        try {
            // The localised text doubles as a format pattern known only at run time. A malformed
            // one throws before the assignment, so the panel then shows the text as it stands.
            aim = fmt::format(fmt::runtime(aim), target);
        } catch (const fmt::format_error&) {
        }
        FormNodes::SetText(NodeComponent<Text>(panel, "Text_Task_Aim"), std::move(aim));
        if (task->BattleReward().size() > 1)
            FormNodes::SetText(NodeComponent<Text>(panel, "Text_Task_Coin"), std::to_string(task->BattleReward()[1]));
    }
    FormNodes::SetFill(NodeComponent<Image>(panel, "TaskSlider"), HudGauges::Ratio(missions.currentProgress(), static_cast<float>(target)));
    FormNodes::SetText(NodeComponent<Text>(panel, "TimeLeftValue"),
                       fmt::format("{}<color=\"white\">/{}</color>", missions.currentProgress(), target));
}

void MainFightForm::OnHeroHp(const void*, Framework::GameEventArgs& e) {
    auto* change = e.As<HeroHpChangeEventArgs>();
    // Only changes with body index 0 concern this bar; those for other indices are ignored.
    if (!change || change->SnakeBodyIndex != 0) return;
    if (change->IsReduce) ReduceHeroHp();
    else RefreshHeroHpBar();
}

// Reads health and shield afresh instead of taking them from the event, so OnOpen can use it too.
// Without role states the shield counts as 0, and without hero data the old display stays. The
// number is cut down, not rounded: 12.7 reads 12.
void MainFightForm::RefreshHeroHpBar() {
    RoleEntity* hero = Hero();
    const BaseRoleData* data = hero ? hero->RoleData() : nullptr;
    if (!data) return;
    const auto* states = dynamic_cast<const RoleStates*>(hero->RoleStates());
    const float shield = states ? states->GetShield() : 0.0f;
    const HudGauges::HeroBar bar = HudGauges::HeroHpBar(data->CurrentHp(), data->MaxHp(), shield);
    FormNodes::SetText(HeroHp_Value, std::to_string(static_cast<int>(data->CurrentHp())));
    FormNodes::SetFill(HeroHp_Image, bar.healthFill);
    FormNodes::SetFill(HeroSheild_Image, bar.shieldFill);
}

void MainFightForm::ReduceHeroHp() {
    // A hit during the running blinks does not restart them.
    if (hitBlink <= 0.0f) hitBlink = kHitBlinkSeconds;
    RefreshHeroHpBar();
}

// Keeps the hero's bar 40 units below the hero's projected position. The conversion uses the
// rectangle of the bar's parent, because the anchored position is measured within it.
void MainFightForm::UpdateHeroHpPos() {
    RoleEntity* hero = Hero();
    Engine::Render::Camera* camera = Engine::Render::Camera::main();
    auto* parent = HeroHp_Obj && HeroHp_Obj->transform().parent()
                       ? Engine::UI::RectTransform::Of(HeroHp_Obj->transform().parent()->gameObject())
                       : nullptr;
    auto* bar = HeroHp_Obj ? Engine::UI::RectTransform::Of(HeroHp_Obj) : nullptr;
    if (!hero || !camera || !parent || !bar) return;
    const Engine::Vector3 screen = UIUtils::WorldToScreenPoint(hero->transform()->position());
    const Engine::Vector2 local = parent->ScreenToLocal({screen.x, screen.y});
    bar->setAnchoredPosition({local.x, local.y - 40.0f});
}

void MainFightForm::OnBossHp(const void*, Framework::GameEventArgs&) { RefreshBossHp(false); }
void MainFightForm::OnBossHpMax(const void*, Framework::GameEventArgs&) { RefreshBossHp(true); }

// Adds up the health of the live, visible bosses into one bar. Plain health changes keep the
// stored maximum, so a fallen boss still counts in it: with two bosses of 100 and one dead, the
// bar reads 50%. Recomputing the maximum at that point would make it jump to 100%.
void MainFightForm::RefreshBossHp(bool refreshMax) {
    currentBossHpValue = 0.0f;
    if (refreshMax) maxBossHpValue = 0.0f;
    if (Game::Entity)
        for (const Framework::Entity* e : Game::Entity->GetAllLoadedEntities()) {
            auto* boss = dynamic_cast<EnemyEntity*>(e->Logic());
            const BaseRoleData* data = boss ? boss->RoleData() : nullptr;
            if (!data || !boss->IsBoss() || !boss->IsLiveAndVisible()) continue;
            currentBossHpValue += data->CurrentHp();
            if (refreshMax) maxBossHpValue += data->MaxHp();
        }
    // Until a boss maximum has been measured there is nothing to divide by, and the bar is left as
    // it is.
    if (maxBossHpValue <= 0.0f) return;
    FormNodes::SetActive(BossHp_Obj, true);
    const HudGauges::BossBar bar = HudGauges::BossHpBar(currentBossHpValue, maxBossHpValue);
    FormNodes::SetFill(BossHp_Image, bar.fill);
    FormNodes::SetText(BossHp_Left, bar.text);
}

void MainFightForm::OnLevelExp(const void*, Framework::GameEventArgs&) { OnRefreshLevelExp(); }

void MainFightForm::OnRefreshLevelExp() {
    IFightStatus& fight = IFightStatus::Current();
    // Progress is drawn by resizing the image rather than by its fill: 30 of 120 gives a quarter
    // of the full width, about 144 units. A requirement of 0 gives a width of 0.
    if (auto* rect = Image_ExpSlider ? Engine::UI::RectTransform::Of(Image_ExpSlider->gameObject()) : nullptr)
        rect->setSizeDelta({HudGauges::Ratio(fight.currentExp(), static_cast<float>(fight.expNeeded())) * kExpBarWidth,
                            kExpBarHeight});
    FormNodes::SetText(ExpLevelValue, std::to_string(fight.currentLevel()));
}

void MainFightForm::OnFightState(const void*, Framework::GameEventArgs& e) {
    auto* refresh = e.As<FightStateRefreshEventArgs>();
    if (!refresh) return;
    if (refresh->fightState == FightState::PlayingNormal) {
        FormNodes::SetActive(LevelExp_bg, true);
        OnRefreshLevelExp();
    }
    if (refresh->fightState == FightState::PlayingBoss) {
        // Shown directly, since RefreshBossHp returns before showing the bar when no live boss is
        // found yet.
        FormNodes::SetActive(BossHp_Obj, true);
        RefreshBossHp(true);
    }
}

void MainFightForm::OnRollCd(const void*, Framework::GameEventArgs& e) {
    auto* roll = e.As<RollMoveCDEventArgs>();
    RoleEntity* hero = Hero();
    const auto* config = Game::Configs ? Game::Configs->GetScriptableConfig<SAConfig_RollMove>(kRollConfigId) : nullptr;
    if (!roll || !hero || !config) return;
    // The value of property 55 is passed on as a percentage that stretches the time per charge;
    // without role states it is 0 and the configured time applies.
    const float percent = hero->RoleStates() ? hero->RoleStates()->GetRolePropertyValuesAll(55) : 0.0f;
    const HudGauges::RollGauge g = HudGauges::RollCharge(roll->rollCDfillCount, config->rollCDTime, config->rollCacheCount, percent);
    FormNodes::SetFill(RollMoveCD_Image, g.charge);
    FormNodes::SetFill(RollMoveCDOut_Image, g.whole);
}

// Pairs weapon slots with the equipped ids by index and hides every slot object. A slot beyond the
// list, or one whose id has no table row, gets no new data. The equipment source is an optional
// callback; when unset it counts as an empty list.
void MainFightForm::InitWeaponData() {
    Engine::GameObject* slots = Node(gameObject(), "Weapon_Pos");
    if (!slots) return;
    const std::vector<int> equips = upWeaponTalents ? upWeaponTalents() : std::vector<int>{};
    const auto* table = Game::DataTable ? Game::DataTable->GetDataTable<DataTable_Equip>() : nullptr;
    for (int i = 0; i < slots->transform().childCount(); ++i) {
        Engine::GameObject* child = slots->transform().GetChild(i)->gameObject();
        auto* slot = child->GetComponent<WeaponCDItem>();
        const DataTable_Equip* equip = table && i < static_cast<int>(equips.size()) ? table->GetDataRow(equips[static_cast<size_t>(i)]) : nullptr;
        if (slot && equip) slot->SetData({equip->WeaponType(), equip->SkillCD()});
        child->SetActive(false);
    }
    // One remembered level per slot, starting at 0, which OnUpdateWeaponCount takes as not owned
    // yet and therefore raises no toast for.
    slotLevels_.assign(static_cast<size_t>(slots->transform().childCount()), 0);
}

void MainFightForm::OnSkillChange(const void*, Framework::GameEventArgs&) { OnUpdateWeaponCount(); }

void MainFightForm::OnUpdateWeaponCount() {
    Engine::GameObject* slots = Node(gameObject(), "Weapon_Pos");
    if (!slots) return;
    auto* toasts = NodeComponent<WeaponLevelUp>(gameObject(), "WeaponLevelUp");
    for (int i = 0; i < slots->transform().childCount(); ++i) {
        auto* slot = slots->transform().GetChild(i)->gameObject()->GetComponent<WeaponCDItem>();
        if (!slot || !slot->hasData()) continue;
        slot->ResetLevel();
        const int level = IRogueFight::Current().GetTotalLevelByGunGroup(slot->gunGroupId());
        if (static_cast<size_t>(i) < slotLevels_.size()) {
            // A toast needs a rise from a level above 0: going from 0 to 1 stays silent, going
            // from 1 to 2 shows "Lv.2". The level is stored in either case, so the next change is
            // compared with the latest value.
            if (toasts && level > slotLevels_[static_cast<size_t>(i)] && slotLevels_[static_cast<size_t>(i)] > 0)
                toasts->InsertWeaponShow(slot->skillGroupId(), fmt::format("Lv.{0}", level), nullptr);
            slotLevels_[static_cast<size_t>(i)] = level;
        }
    }
}

void MainFightForm::OnFlash(const void*, Framework::GameEventArgs& e) {
    if (auto* flash = e.As<UIFlashEventArgs>()) OnUIFlash(flash->startTime, flash->stayTime, flash->endTime, flash->myColor);
}

// Replaces a running flash, because there is only one set of times and one age. The image starts
// transparent and OnUpdate fades it in; the alpha of the given colour is the peak strength.
void MainFightForm::OnUIFlash(float start, float stay, float end, Engine::Color colour) {
    flashColour = colour;
    flashStart = start;
    flashStay = stay;
    flashEnd = end;
    flashAge = 0.0f;
    if (Flash_Bg) Flash_Bg->setColor({colour.r, colour.g, colour.b, 0.0f});
}

} // namespace Kestrune

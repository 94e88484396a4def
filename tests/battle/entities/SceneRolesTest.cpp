/*
 * Shows roles, summons, scene items and an enemy through the entity system, steps them with frames
 * of chosen length and checks what their records, views and skill components hold afterwards. The
 * fixture shows a hero first and makes it the battle hero, so a test body starts with one in
 * place. Static hooks stand in for game services such as the fail screen, drops and pick-ups, and
 * report through captured locals, so they have to be reset before they can outlive a test. Shows
 * are completed by a frame, which is why requests are followed by Frame(0.0f) before their result
 * is read. The follower tests extend the same fixture and grow a chain of bodies behind the hero.
 */
#include "battle/entities/damage/DamageModel.h"
#include "battle/entities/data/AnimationNames.h"
#include "battle/entities/roles/CameraVisibility.h"
#include "battle/entities/roles/EnemyEntity.h"
#include "battle/entities/roles/RoleEntity.h"
#include "battle/entities/roles/RoleExtension.h"
#include "battle/entities/roles/SceneItemEntity.h"
#include "battle/entities/roles/SnakeBody.h"
#include "battle/entities/roles/SnakeExtension.h"
#include "battle/entities/roles/SummonsEntity.h"
#include "battle/entities/show/EntityCounters.h"
#include "common/events/HeroEvents.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/render/LineRenderer.h"
#include "platform/engine/render/ParticleSystem.h"
#include "tests/battle/entities/EntitiesFixture.h"

namespace Kestrune::Testing {
namespace {

// The hero is shown and framed once before a test body runs. Tests that need another player
// release this one first, because both would answer the same events.
class SceneRolesTest : public EntitiesFixture {
protected:
    SceneRolesTest() : EntitiesFixture("1009\t1.5\t\n7200\t\t2;0.2;0.3\n9000\t\t0\n") {
        // EntitiesFixture maps Role to its own TestRole, so this registration replaces that with
        // RoleEntity. It has to come before the first show, because the logic class is looked up
        // by kind at that point.
        EntityUtility::RegisterEntityType(EntityType::Role, Framework::EntityLogicType::Of<RoleEntity>());
        EntityUtility::RegisterEntityType(EntityType::Summons, Framework::EntityLogicType::Of<SummonsEntity>());
        EntityUtility::RegisterEntityType(EntityType::SceneItem, Framework::EntityLogicType::Of<SceneItemEntity>());
        EntityUtility::RegisterEntityType(EntityType::Enemy, Framework::EntityLogicType::Of<EnemyEntity>());
        // Skill groups 501 to 504 of weapon types 3 to 6.
        Table("SkillGroup", "501\t\t3\t0\tfalse\t1\t\tfalse\t0\t0\t0\t0\t0\t0\t\t0\t1\n"
                            "502\t\t4\t0\tfalse\t1\t\tfalse\t0\t0\t0\t0\t0\t0\t\t0\t1\n"
                            "503\t\t5\t0\tfalse\t1\t\tfalse\t0\t0\t0\t0\t0\t0\t\t0\t1\n"
                            "504\t\t6\t0\tfalse\t1\t\tfalse\t0\t0\t0\t0\t0\t0\t\t0\t1\n");
        // The record comes from the pool and goes to the entity with Show, so nothing here
        // releases it. Later reads through EntityData(), RoleData() or HeroData() see this same
        // hero record.
        auto* data = Framework::ReferencePool::Acquire<RoleData>();
        data->InitData(EntityExpand::GenerateSerialId(), EntityType::Role, 1001, true);
        data->m_Position = Engine::Vector3::zero(); // a recycled record keeps its last position
        hero = Show<RoleEntity>(data);
        // BattleHero is given the id and not the pointer, so the lookup stops finding the hero by
        // itself once this show ends.
        BattleHero::Set(data->m_EntityId);
        Frame(0.0f);
    }
    // These hooks are static and outlive the test, while some of them capture its locals by
    // reference, so they are emptied here. currentCD is static as well, and the contact test
    // raises it to 60. Tests that set RoleEntity::hooks or RoleExtension::hooks restore those
    // themselves as their last step.
    ~SceneRolesTest() override {
        SummonsEntity::hooks = SummonsHooks();
        SceneItemEntity::hooks = SceneItemHooks();
        SnakeExtension::showBody = nullptr;
        SnakeBody::currentCD = 0.0f;
    }
    // The component is looked up on the entity's own object, so the hero, a summons and a chain
    // body have separate recordings.
    static RecordingSkills* SkillsOf(BaseEntity* entity) { return entity->gameObject()->GetComponent<RecordingSkills>(); }
    // The callback writes to a local, so the show has to complete in the zero-length frame before
    // the return. If it does not, the result is null, which callers assert on.
    SummonsEntity* Spawn(int roleId, std::vector<int> events) {
        SummonsEntity* shown = nullptr;
        SummonsEntity::Spawn(nullptr, roleId, {1, 0, 2}, {0, 45, 0}, std::move(events),
                             [&](SummonsEntity& s) { shown = &s; });
        Frame(0.0f);
        return shown;
    }
    // Steps whole frames until the time is used up, so a span that is no multiple of dt is rounded
    // up. The 1e-4 margin absorbs float error in the sum: Run(0.03f) starts frames at 0, 0.01 and
    // 0.02 and stops at about 0.03, even if the sum falls a little short and would otherwise allow
    // a fourth frame.
    void Run(float seconds, float dt = 0.01f) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += dt) Frame(dt);
    }

    // A plain pointer to an entity the entity system owns. It must not be used after the hero's
    // Release().
    RoleEntity* hero = nullptr;
};

// Follows a summons from show to release. The order matters: the skill component is initialised
// first, the starting groups 7 and 8 are added a few frames later, and the events go out after the
// groups, so that the group receiving them already exists.
TEST_F(SceneRolesTest, ASummonsStartsItsGroupsThenItsEventsAndLivesUntilItsAddedUpTarget) {
    int left = 0;
    SummonsEntity::hooks.leaveOwner = [&](SummonsEntity&) { ++left; };
    SummonsEntity* summons = Spawn(4001, {71, 72});
    ASSERT_TRUE(summons);
    RecordingSkills* skills = SkillsOf(summons);
    EXPECT_EQ(skills->inits, 1);
    EXPECT_TRUE(skills->added.empty());
    // Three frames of 0.01 s are enough for the groups but not yet for the events, which need the
    // next three.
    Run(0.03f);
    EXPECT_EQ(skills->added, (std::vector<int>{7, 8}));
    EXPECT_TRUE(skills->active);
    EXPECT_TRUE(skills->events.empty());
    Run(0.03f);
    ASSERT_EQ(skills->events.size(), 1u);
    EXPECT_EQ(skills->events[0], (std::pair<int, std::vector<int>>{8, {71, 72}})) << "to the last starting group";

    // Targets are summed, not replaced: 3 + 2 = 5 seconds.
    summons->SetAliveTimeTarget(3.0f);
    summons->SetAliveTimeTarget(2.0f);
    EXPECT_FLOAT_EQ(summons->AliveTimeTarget(), 5.0f) << "the second target adds";
    // The id is taken while the summons is still shown, because the entity must not be read
    // through its pointer once it has been released.
    const int id = summons->EntityData()->m_EntityId;
    // Nine frames of 0.5 s make 4.5 s, and with the 0.06 s already run 4.56 s. Both are below the
    // target of 5, so the summons must still be with its owner. The next second crosses the target
    // by either count.
    Run(4.5f, 0.5f);
    EXPECT_EQ(left, 0);
    Run(1.0f, 0.5f);
    EXPECT_EQ(left, 1);
    EXPECT_EQ(skills->allClears, 1);
    // Leaving the owner and being released are separate moments. The extra five seconds give the
    // death time to finish before the id is looked up.
    Run(5.0f, 0.5f);
    EXPECT_FALSE(Shown(id)) << "it died and was released";
}

// With no starting group to name as receiver, the events go to group 0 and are still sent once.
// The second half shows that the lifetime limit exists only after SetAliveTimeTarget: 20 seconds
// pass without a death.
TEST_F(SceneRolesTest, ASummonsWithoutStartingGroupsSendsItsEventsToGroupZero) {
    SummonsEntity* summons = Spawn(4002, {9});
    ASSERT_TRUE(summons);
    Run(0.1f);
    RecordingSkills* skills = SkillsOf(summons);
    EXPECT_TRUE(skills->added.empty());
    ASSERT_EQ(skills->events.size(), 1u);
    EXPECT_EQ(skills->events[0].first, 0);
    Run(20.0f, 0.5f);
    EXPECT_FALSE(summons->RoleData()->IsDie()) << "without a time target it lives on";
}

// Scene items are exempt from the removal that being off screen could bring, take damage like a
// role, and report their break exactly once.
TEST_F(SceneRolesTest, ASceneItemStaysFarOffScreenAndDropsOnceWhenBroken) {
    // Reports every position as off screen, so the item would leave at once if that rule applied
    // to it.
    BaseRoleEntity::leaveScreen.isOnScreen = [](Engine::Vector3) { return false; };
    int removed = 0, drops = 0;
    SceneItemEntity::hooks.removed = [&](SceneItemEntity&) { ++removed; };
    SceneItemEntity::hooks.drop = [&](SceneItemEntity& broken) {
        ++drops;
        EXPECT_EQ(broken.Item()->DropRatio, 2500);
        EXPECT_EQ(broken.Item()->DropGroupID, 77);
    };
    // No scene item is known under this type id, so the request is refused with false and no
    // entity is shown.
    EXPECT_FALSE(SceneItemEntity::ShowSceneItem(EntityExpand::GenerateSerialId(), EntityType::SceneItem, 424242, {}));
    const int id = EntityExpand::GenerateSerialId();
    // The last two arguments travel with the record and are read back as DropRatio and DropGroupID
    // when the item breaks, in the drop hook above.
    ASSERT_TRUE(SceneItemEntity::ShowSceneItem(id, EntityType::SceneItem, 2304, {200, 0, 200}, 2500, 77));
    Frame(0.0f);
    auto* item = EntityUtility::GetEntityLogic<SceneItemEntity>(id);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->transform()->position(), (Engine::Vector3{200, 0, 200}));
    Run(10.0f, 0.5f);
    EXPECT_FALSE(item->RoleData()->IsDie());
    EXPECT_FLOAT_EQ(item->RoleData()->CurrentHp(), 30.0f);

    DamageModel hit;
    hit.fireEntityId = hero->EntityData()->m_EntityId;
    hit.damage = 3.333f; // a sure critical x(0.5 + 1.5): 6.666 -> 6.67 -> 7
    hit.attackCritProbability = 100.0f;
    hit.attackCritDamage = 0.5f;
    item->OnDamageHit(hit);
    // 30 - 7 = 23. Rounding happens after the critical factor; rounding 3.333 first would give 3 x
    // 2 = 6 and leave 24.
    EXPECT_FLOAT_EQ(item->RoleData()->CurrentHp(), 23.0f);
    // Zero damage stays zero even with a certain critical hit: no minimum loss is applied, so the
    // health remains 23.
    hit.damage = 0.0f;
    item->OnDamageHit(hit);
    EXPECT_FLOAT_EQ(item->RoleData()->CurrentHp(), 23.0f);
    EXPECT_EQ(removed, 0);

    // The first of these hits takes more than the 23 left and breaks the item. The second reaches
    // an item that is already broken and must trigger neither hook again.
    hit.damage = 1000.0f;
    item->OnDamageHit(hit);
    item->OnDamageHit(hit);
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(drops, 1);
}

// A buff list that records the rolls it is asked for.
class RollRecorder final : public IRoleStates {
public:
    // The factory creates the recorder inside the entity, out of the test's reach, so the rolls go
    // to a vector named by this static pointer. Null turns the recording off.
    inline static std::vector<Engine::Vector3>* rolls = nullptr;
    void LogicUpdate(float) override {}
    // Handing the whole amount back means that no shield absorbs anything.
    float ReduceShield(float amount) override { return amount; }
    void TriggerStatus(RoleStatusTrigger, float) override {}
    float GetRolePropertyValues(int, int) const override { return 0.0f; }
    bool IsBeatback() const override { return false; }
    void BeginRollSkill(Engine::Vector3 dir) override {
        if (rolls) rolls->push_back(dir);
    }
};

// Runs the same hero through five deaths with different play counts. The limit is exactly 3: with
// 0, 1 or 2 plays the pass fails at once, with 3 or 7 the form opens, and a single death never
// does both.
TEST_F(SceneRolesTest, TheHerosDeathFailsThePassBelowThreePlaysAndOffersTheReviveFromThreeOn) {
    for (int plays : {0, 1, 2, 3, 7}) {
        int failed = 0, forms = 0;
        RoleEntity::hooks.playTimes = [&] { return plays; };
        RoleEntity::hooks.passFailed = [&] { ++failed; };
        RoleEntity::hooks.openDeadForm = [&] { ++forms; };
        // The hero is moved away from its start so that the recorded DeathPosition can be told
        // apart from a zero vector.
        hero->SetPos({3, 0, 4});
        hero->ReadyDie();
        EXPECT_EQ(failed, plays < 3 ? 1 : 0) << plays;
        EXPECT_EQ(forms, plays < 3 ? 0 : 1) << plays;
    }
    // The count runs over the whole loop, one clear for each of the five play counts, whichever of
    // the two outcomes followed.
    EXPECT_EQ(SkillsOf(hero)->screenClears, 5) << "each death clears the screen of the hero's bullets";
    EXPECT_NEAR((hero->HeroData()->DeathPosition - Engine::Vector3{3, 0, 4}).magnitude(), 0.0f, 1e-5f);
    // The lambdas refer to loop locals that are gone by now, so the hooks must not be called
    // again.
    RoleEntity::hooks = HeroHooks();
}

// A roll ends the walk in both halves of the test. ShieldRoll holds back just the request for the
// roll, not the stop.
TEST_F(SceneRolesTest, ARollSwipeStopsTheWalkAndAsksForARollUnlessRollsAreShielded) {
    hero->Release(); // the player below is the one hero listening to the joystick
    std::vector<Engine::Vector3> rolls;
    RollRecorder::rolls = &rolls;
    // Has to be set before the show below, because the player gets its role states while it is
    // being shown.
    IRoleStates::factory = [](BaseRoleEntity&) { return std::make_unique<RollRecorder>(); };
    auto* data = Framework::ReferencePool::Acquire<RoleData>();
    data->InitData(EntityExpand::GenerateSerialId(), EntityType::Role, 1001, true);
    auto* player = Show<RoleEntity>(data);
    ASSERT_TRUE(player && player->RoleStates());
    std::vector<int> tutorial;
    RoleEntity::hooks.tutorialSuccess = [&](int step) { tutorial.push_back(step); };

    events.FireNow(this, JoystickEventArgs::Create(JoystickType::MoveStart));
    // The stick vector has length 1 (0.36 + 0.64), so the expected x is 0.6 whether or not the
    // direction is normalised.
    events.FireNow(this, JoystickEventArgs::Create(JoystickType::Move, {0.6f, 0.8f}));
    EXPECT_TRUE(data->m_Moving);
    EXPECT_FLOAT_EQ(player->m_WorldSpeed.x, 0.6f);
    events.FireNow(this, JoystickEventArgs::Create(JoystickType::Roll, {0.6f, 0.8f}));
    EXPECT_FALSE(data->m_Moving);
    ASSERT_EQ(rolls.size(), 1u);
    EXPECT_FLOAT_EQ(rolls[0].x, 0.6f) << "a roll takes the same ground direction as a walk";
    // The swipe reports tutorial step 1 once; starting and steering the walk report none.
    EXPECT_EQ(tutorial, std::vector<int>{1});

    // The first roll cleared m_Moving, so it is set again by hand. Otherwise the check after the
    // shielded swipe would pass without the swipe doing anything.
    data->ShieldRoll = true;
    data->m_Moving = true;
    events.FireNow(this, JoystickEventArgs::Create(JoystickType::Roll, {1.0f, 0.0f}));
    EXPECT_FALSE(data->m_Moving);
    EXPECT_EQ(rolls.size(), 1u);
    // The vector is a local of this test while the pointer is static, so it is cleared before the
    // vector goes away.
    RollRecorder::rolls = nullptr;
    RoleEntity::hooks = HeroHooks();
}

// The interval is 0.3 s and is measured from the last flash shown. Pick-ups at 0 s show one flash,
// the one at 0.2 s is skipped, and the one at 0.4 s shows the second.
TEST_F(SceneRolesTest, APickUpFlashShowsAtMostOncePerInterval) {
    RoleEntity::hooks.pickedEffect = [] { return std::pair{50001, 0.3f}; };
    // Reads the number of effects shown so far. The group has no entry until its first effect is
    // counted, which reads as 0.
    auto flashes = [] {
        const auto& all = EntityCounters::All();
        auto it = all.find("Effect");
        return it == all.end() ? 0 : it->second.shown;
    };
    // The counters may already hold effects from before, so the checks compare differences and not
    // totals.
    const int before = flashes();
    for (int i = 0; i < 3; ++i) hero->OnPickUp();
    Frame(0.0f);
    EXPECT_EQ(flashes() - before, 1);
    Frame(0.2f);
    hero->OnPickUp();
    Frame(0.0f);
    EXPECT_EQ(flashes() - before, 1);
    Frame(0.2f);
    hero->OnPickUp();
    Frame(0.0f);
    EXPECT_EQ(flashes() - before, 2);
    RoleEntity::hooks = HeroHooks();
}

// The view remembers its last animation, speed and alpha, and leaves the engine alone when a
// request changes nothing. The test covers both sides: repeats that must be dropped and changes
// that must get through.
TEST_F(SceneRolesTest, TheViewSkipsRepeatedAnimationsSpeedsAndAlphas) {
    BaseRoleExtension* view = hero->RoleExtension();
    ASSERT_TRUE(view);
    // 3.0 / 1.5 = 2.0, so the legs keep pace with the ground covered. The speed argument 1.0 of
    // the walk request does not decide the result here.
    hero->RoleData()->m_CurrentSpeed = 3.0f;
    view->PlayAnimation(AnimationInt::Walk, 1.0f);
    EXPECT_FLOAT_EQ(view->CurrentAnimSpeed(), 2.0f) << "walk runs at the move speed / 1.5";
    hero->RoleData()->m_CurrentSpeed = 0.0f;
    // Idle sets the animation speed to 0.5. The walk that follows has a move speed of 0, and 0 /
    // 1.5 would freeze the animation, so 0.5 is kept.
    view->PlayAnimation(AnimationInt::Idle, 0.5f);
    view->PlayAnimation(AnimationInt::Walk, 1.0f);
    EXPECT_FLOAT_EQ(view->CurrentAnimSpeed(), 0.5f) << "standing still keeps the last speed";
    view->PlayAnimation(AnimationInt::Walk, 1.0f);
    EXPECT_EQ(view->CurrentAnimation(), AnimationInt::Walk);
    view->PlayAnimation(-1, 1.0f);
    EXPECT_EQ(view->CurrentAnimation(), AnimationInt::Walk) << "negative states are ignored";

    auto* sprite = view->Sprite();
    ASSERT_TRUE(sprite);
    view->SetMaterialAlpha(0.5f);
    Engine::Render::MaterialPropertyBlock marked;
    // Writes a marker alpha directly to the sprite, past the view. The view still remembers 0.5,
    // so asking for 0.5 again must leave the marker 0.9 in place, while 0.25 differs and
    // overwrites it.
    marked.SetColor("_Color", Engine::Color(1, 1, 1, 0.9f));
    sprite->SetPropertyBlock(marked);
    view->SetMaterialAlpha(0.5f);
    Engine::Render::MaterialPropertyBlock after;
    sprite->GetPropertyBlock(after);
    EXPECT_FLOAT_EQ(after.GetColor("_Color").a, 0.9f) << "the same alpha again writes nothing";
    view->SetMaterialAlpha(0.25f);
    sprite->GetPropertyBlock(after);
    EXPECT_FLOAT_EQ(after.GetColor("_Color").a, 0.25f);

    // The shadow stays black and takes its share of the alpha only when asked.
    ASSERT_TRUE(view->Shadow());
    auto* shadow = view->Shadow()->gameObject()->GetComponent<Engine::Render::SpriteRenderer>();
    shadow->GetPropertyBlock(after);
    EXPECT_EQ(after.GetColor("_Color"), (Engine::Color{0, 0, 0, 0.25f}));
    // False leaves the shadow out: it stays at 0.25 from the call before while the sprite moves to
    // 0.5.
    view->SetMaterialAlpha(0.5f, false);
    shadow->GetPropertyBlock(after);
    EXPECT_FLOAT_EQ(after.GetColor("_Color").a, 0.25f);
    sprite->GetPropertyBlock(after);
    EXPECT_FLOAT_EQ(after.GetColor("_Color").a, 0.5f);
}

// Hiding a trail takes effect at once, showing it waits for the delay. Particle systems that
// simulate in world space are switched together with the trail, because they leave marks behind a
// moving object just as a trail does.
TEST_F(SceneRolesTest, TrailsComeBackAfterTheirDelayAndWorldSpaceParticlesFollowThem) {
    auto* record = Framework::ReferencePool::Acquire<SceneItemData>();
    record->InitData(EntityExpand::GenerateSerialId(), EntityType::SceneItem, 2304);
    auto* item = Show<SceneItemEntity>(record);
    ASSERT_TRUE(item && item->Extension());
    // The trail objects are attached after the item has been shown, and the hide further down must
    // still reach them.
    Engine::GameObject* trails = Engine::GameObject::Create("Trails", item->transform());
    auto* trail = trails->AddComponent<Engine::Render::TrailRenderer>();
    auto* world = trails->AddComponent<Engine::Render::ParticleSystem>();
    world->main.simulationSpace = Engine::Render::ParticleSystem::SimulationSpace::World;
    world->main.playOnAwake = false;
    auto* local = Engine::GameObject::Create("Local", item->transform())->AddComponent<Engine::Render::ParticleSystem>();
    local->main.playOnAwake = false;
    Frame(0.0f);
    // Both systems start from a stopped state, so whichever plays later was started by the
    // extension.
    world->Stop(false, true);
    local->Stop(false, true);

    item->Extension()->HideEntityTrail();
    EXPECT_FALSE(trail->enabled());
    item->Extension()->ShowEntityTrail(0.5f);
    // 0.4 s is short of the 0.5 s delay; the next run brings the total to 0.6 s and passes it.
    Run(0.4f, 0.1f);
    EXPECT_FALSE(trail->enabled()) << "the entity's own timers hold the trail back";
    Run(0.2f, 0.1f);
    EXPECT_TRUE(trail->enabled());
    EXPECT_TRUE(world->isPlaying());
    EXPECT_FALSE(local->isPlaying()) << "only world-space particles follow the trail";
    item->Extension()->HideEntityTrail();
    EXPECT_FALSE(trail->enabled());
    // The recorded points are dropped too. If they were kept, the next show would draw a streak
    // from the old place to the new one.
    EXPECT_EQ(trail->positionCount(), 0);
    EXPECT_FALSE(world->isPlaying());
}

// The engine sends its visibility messages to the object that holds the renderer, so the reporter
// has to sit beside the sprite. The test calls those messages itself and follows them to the
// record and the animator.
TEST_F(SceneRolesTest, RenderedVisibilityDrivesTheRecordAndTheAnimator) {
    // A static switch read while the item is shown. It is turned off again straight after the show
    // so that other entities are not affected.
    BaseRoleEntity::useRenderVisible = true;
    auto* record = Framework::ReferencePool::Acquire<SceneItemData>();
    record->InitData(EntityExpand::GenerateSerialId(), EntityType::SceneItem, 2304);
    auto* item = Show<SceneItemEntity>(record);
    BaseRoleEntity::useRenderVisible = false;
    ASSERT_TRUE(item && item->RoleExtension());
    BaseRoleExtension* view = item->RoleExtension();
    Engine::GameObject* drawn = view->Sprite()->gameObject();
    auto* reporter = drawn->GetComponent<CameraVisibility>();
    ASSERT_EQ(reporter, view->CameraVisible()) << "on the sprite's object";
    auto* animator = drawn->AddComponent<Engine::Animator>();

    reporter->OnBecameVisible();
    EXPECT_TRUE(item->RoleData()->m_IsCameraVisible);
    EXPECT_TRUE(item->RoleData()->m_HasEnteredView);
    // Two flags behave differently here: m_IsCameraVisible follows the current state, while
    // m_HasEnteredView stays set after the first sighting. The animator is paused as long as
    // nothing sees it.
    reporter->OnBecameInvisible();
    EXPECT_FALSE(item->RoleData()->m_IsCameraVisible);
    EXPECT_TRUE(item->RoleData()->m_HasEnteredView) << "having been seen stays";
    EXPECT_FALSE(animator->enabled());
    reporter->OnBecameVisible();
    EXPECT_TRUE(animator->enabled());

    BaseRoleEntity::useRenderVisible = true;
    // A second Init, as happens when an instance is used again, must find the existing reporter.
    // Two reporters on one object would report each change twice.
    view->Init(*item);
    BaseRoleEntity::useRenderVisible = false;
    std::vector<CameraVisibility*> reporters;
    item->gameObject()->GetComponentsInChildren(reporters, true);
    EXPECT_EQ(reporters.size(), 1u) << "added once";
    item->Release();
    EXPECT_FALSE(reporter->enabled());
    // The animator was enabled before the release. A message arriving afterwards must not switch
    // it off, since the view no longer speaks for a shown item.
    reporter->OnBecameInvisible();
    EXPECT_TRUE(animator->enabled()) << "a released view reports nothing";
}

// The view decides by the layer of the other object what a contact means, so the test sets the
// layer by hand and then calls the collision or trigger handler directly.
TEST_F(SceneRolesTest, TheHerosContactsRamEnemiesSuckPickupsAndTakeTheTailPiece) {
    auto* view = dynamic_cast<RoleExtension*>(hero->RoleExtension());
    ASSERT_TRUE(view);
    auto* record = Framework::ReferencePool::Acquire<EnemyData>();
    record->stageRoleID = 30010;
    record->InitData(EntityExpand::GenerateSerialId(), EntityType::Enemy, 3001);
    record->m_Position = {1, 0, 0};
    auto* enemy = Show<EnemyEntity>(record);
    ASSERT_TRUE(enemy);
    enemy->gameObject()->setLayer(RoleExtension::kEnemyLayer);
    Engine::Collision ram;
    ram.gameObject = enemy->gameObject();
    SkillsOf(hero)->baseAttack = 8.0f;
    const float full = enemy->Enemy()->CurrentHp();
    // The ram will cost 4 health. The enemy has to own more than that, or the loss would be cut
    // short or the enemy would die.
    ASSERT_GT(full, 4.0f);
    view->OnCollisionEnter(ram);
    EXPECT_FLOAT_EQ(enemy->Enemy()->CurrentHp(), full) << "no ramming without AtkRadioByCollision";
    // 8.0 base attack x 0.5 = 4 damage. With the ratio untouched, the same contact did nothing.
    hero->RoleData()->AtkRadioByCollision = 0.5f;
    view->OnCollisionEnter(ram);
    EXPECT_FLOAT_EQ(full - enemy->Enemy()->CurrentHp(), 4.0f) << "base attack x the ratio";

    std::vector<Engine::GameObject*> sucked;
    RoleExtension::hooks.suckPickup = [&](Engine::GameObject& object) { sucked.push_back(&object); };
    Engine::GameObject* pickup = Engine::GameObject::Create("Pickup");
    pickup->setLayer(RoleExtension::kPickupLayer);
    auto* pickupCollider = pickup->AddComponent<Engine::SphereCollider>();
    view->OnTriggerEnter(pickupCollider);
    EXPECT_EQ(sucked, std::vector<Engine::GameObject*>{pickup});

    Engine::GameObject* tail = Engine::GameObject::Create("Tail");
    tail->setLayer(RoleExtension::kFollowerPieceLayer);
    // Any value above zero would serve; it shows that taking the tail piece resets the cooldown to
    // 0.
    SnakeBody::currentCD = 60.0f;
    view->OnTriggerEnter(tail->AddComponent<Engine::SphereCollider>());
    // The list holds this one skill, so the ram and the pick-up before it added none.
    EXPECT_EQ(SkillsOf(hero)->added, std::vector<int>{RoleExtension::kFollowerPieceSkill});
    EXPECT_FLOAT_EQ(SnakeBody::currentCD, 0.0f);
    RoleExtension::hooks = RoleViewHooks();
}

// Tests for the bodies that follow the hero. The head is the first entry of Bodies(), so an empty
// chain has size 1.
class FollowerChainTest : public SceneRolesTest {
protected:
    SnakeExtension* Chain() { return hero->gameObject()->GetComponent<SnakeExtension>(); }
    // Asks for a skill group and returns the role that was shown to carry it. If a carrier for the
    // weapon type exists already, the chain does not grow and the result is null. The two
    // zero-length frames let the show complete and the new body join before the size is compared.
    RoleEntity* AddBody(int groupId) {
        const size_t before = Chain()->Bodies().size();
        Chain()->UpdateSkillGroup(groupId, {1}, {2}, groupId, 801);
        Frame(0.0f);
        Frame(0.0f);
        return Chain()->Bodies().size() > before ? Chain()->Bodies().back()->GetRoleOwner() : nullptr;
    }
};

// A skill group goes to whoever carries its weapon type, and a new body is shown only if nobody
// does. The hero carries type 3, so 501 stays with it; 502 has type 4 and brings in a body.
TEST_F(FollowerChainTest, NewWeaponTypesSpawnBodiesCarriedTypesGoToTheirCarrier) {
    ASSERT_TRUE(Chain());
    ASSERT_EQ(Chain()->Bodies().size(), 1u);
    SkillsOf(hero)->lastWeaponType = 3;
    Chain()->UpdateSkillGroup(501, {1}, {2}, 501, 801);
    Frame(0.0f);
    EXPECT_EQ(Chain()->Bodies().size(), 1u) << "the hero carries type 3";
    EXPECT_EQ(SkillsOf(hero)->groups, std::vector<int>{501});

    RoleEntity* body = AddBody(502);
    ASSERT_TRUE(body);
    SnakeBody* link = body->gameObject()->GetComponent<SnakeBody>();
    EXPECT_EQ(link->BodyIndex, 1);
    EXPECT_EQ(link->PreBody, Chain()->Bodies()[0]);
    EXPECT_TRUE(link->IsDead) << "initialised dead until its first health refresh";
    // The group reaches the new body a few frames after it joined, not in the call that asked for
    // it.
    Run(0.03f);
    EXPECT_EQ(SkillsOf(body)->groups, std::vector<int>{502});
    EXPECT_EQ(body->HeroData()->SnakeBodyIndex, 1);
    // The body now carries type 4, so the same group again adds to its list and leaves the chain
    // at two.
    Chain()->UpdateSkillGroup(502, {1}, {2}, 502, 801);
    EXPECT_EQ(Chain()->Bodies().size(), 2u);
    EXPECT_EQ(SkillsOf(body)->groups, (std::vector<int>{502, 502}));

    std::vector<int> roleIds;
    // Replaces the show and does not call the callback, so no body joins and type 5 stays without
    // a carrier. Repeated calls can therefore pick a role again, and each picked role has to lie
    // in 801 to 812.
    SnakeExtension::showBody = [&](int roleId, std::function<void(BaseEntity*)>) { roleIds.push_back(roleId); };
    for (int i = 0; i < 20; ++i) Chain()->UpdateSkillGroup(503, {}, {}, 503, SnakeExtension::kRandomRole);
    for (int id : roleIds) EXPECT_TRUE(id >= 801 && id <= 812) << id;
}

// Three new bodies and the head make 4, and 2 x 4 + 1 = 9 points. The speed bonus depends on the
// chain as well: 0.333 with three followers, and 0 once it is cleared.
TEST_F(FollowerChainTest, TheLinkLineHasTwoPointsPerBodyPlusOneAndClearingLeavesTheHead) {
    AddBody(502);
    AddBody(503);
    AddBody(504);
    ASSERT_EQ(Chain()->Bodies().size(), 4u);
    Frame(0.01f);
    auto* line = hero->gameObject()->GetComponentInChildren<Engine::Render::LineRenderer>(true);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->positionCount(), 9);
    EXPECT_NEAR(hero->GetSpeedSnakeExtan(), 0.333f, 1e-4f);
    Chain()->ClearSnakes();
    EXPECT_EQ(Chain()->Bodies().size(), 1u);
    EXPECT_FALSE(line->enabled());
    EXPECT_FLOAT_EQ(hero->GetSpeedSnakeExtan(), 0.0f);
}

// Followers keep their distance and have health of their own. The first half lets a body close a
// gap, the second kills it and checks that the hero is untouched.
TEST_F(FollowerChainTest, ABodyCatchesUpToItsFollowDistanceAndDiesAloneWhenItsHealthRunsOut) {
    RoleEntity* body = AddBody(502);
    ASSERT_TRUE(body);
    // A body starts out dead and comes alive with its first health refresh, so these frames have
    // to pass before it can follow.
    Run(0.03f);
    const Engine::Vector3 head = hero->transform()->position();
    // Starts the body farther back than its follow distance. It has to close in, but the lower
    // limit of 0.8 checks that it stops there and does not run on into the head.
    body->SetPos(head + Engine::Vector3{0, 0, -0.95f});
    Run(1.0f);
    const float gap = (body->transform()->position() - head).magnitude();
    EXPECT_LE(gap, SnakeBody::miniDistance + 1e-4f);
    EXPECT_GT(gap, 0.8f);
    EXPECT_FALSE(body->gameObject()->GetComponent<SnakeBody>()->isMoving);

    DamageModel hit;
    hit.damage = 1000.0f;
    hit.hitType = 3;
    // The damage exceeds the body's health. Its death clears its own bullets and switches its
    // skills off, but must not end the hero's life or drain its health.
    body->OnDamageHit(hit);
    EXPECT_TRUE(body->gameObject()->GetComponent<SnakeBody>()->IsDead);
    EXPECT_EQ(SkillsOf(body)->screenClears, 1);
    EXPECT_FALSE(SkillsOf(body)->active);
    EXPECT_FALSE(hero->HeroData()->IsDie());
    EXPECT_GT(hero->HeroData()->CurrentHp(), 0.0f);
}

} // namespace
} // namespace Kestrune::Testing

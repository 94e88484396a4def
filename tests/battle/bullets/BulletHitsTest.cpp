#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "battle/bullets/BulletData.h"
#include "battle/bullets/BulletEntity.h"
#include "battle/bullets/BulletExtension.h"
#include "battle/bullets/BulletsSetup.h"
#include "battle/skills/buffs/RoleStates.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/scene/World.h"
#include "tests/battle/skills/SkillsFixture.h"

namespace Kestrune::Testing {
namespace {

constexpr int kEnemyLayer = 9;
constexpr int kBulletLayer = 11;

// A bullet object as the templates make it: the view, the effect, a visual root with the damage trigger and a
// suck-in trigger that stays off until a show needs it.
Engine::GameObject* BuildBullet(const std::string& asset) {
    if (asset.find("/Bullet/") == std::string::npos) return nullptr;
    Engine::GameObject* root = Engine::GameObject::Create(asset);
    root->setLayer(kBulletLayer);
    root->AddComponent<BulletExtension>();
    root->AddComponent<Effect>();
    root->AddComponent<Engine::Rigidbody>()->setIsKinematic(true);
    Engine::GameObject* local = Engine::GameObject::Create("LocalTrans", &root->transform());
    auto trigger = [&](const char* name) {
        Engine::GameObject* object = Engine::GameObject::Create(name, &local->transform());
        object->setLayer(kBulletLayer);
        auto* sphere = object->AddComponent<Engine::SphereCollider>();
        sphere->setRadius(0.5f);
        sphere->setIsTrigger(true);
        return object;
    };
    trigger("Trigger")->AddComponent<BulletTrigger>();
    Engine::GameObject* pull = trigger("SuckIn");
    pull->AddComponent<SuckInTrigger>();
    pull->SetActive(false);
    return root;
}

// A hero whose weapon (group 100) fires the bullets of each test, and enemies on the enemy layer.
class BulletHitsTest : public SkillsFixture {
protected:
    BulletHitsTest() {
        CodeFactory::extra = BuildBullet;
        EntityUtility::RegisterEntityType(EntityType::Bullet, Framework::EntityLogicType::Of<BulletEntity>());
        Groups("1 1 1 false false\n");
        Skills("101 1 1\n");
        Events("1\t\t\t\t\t\t\n");
        MakeHero();
        skills->AddSkill(101, 0);
    }

    // Bullet rows by column; every row has the damage range, type coefficients and knock-back the bullets read.
    void Rows(std::vector<std::map<std::string, std::string>> rows) {
        for (auto& row : rows) {
            row.try_emplace("BulletAtk", "1");
            row.try_emplace("DamageRange", "1");
            row.try_emplace("TypeCoefficient", "1;1");
            row.try_emplace("Repel", "0;0");
            row.try_emplace("FirePosGap", "0;0;0");
        }
        Table("Bullet", RowsByColumn("Bullet", rows));
    }
    BulletSkillAddData& Add() { return Group(100).BulletAddData(0); }
    BulletEntity* Fire(int rowId, Engine::Vector3 at = {}) {
        auto* data = Framework::ReferencePool::Acquire<BulletData>();
        // Entity type id 2 names a template of the bullet folder.
        data->InitData(EntityExpand::GenerateSerialId(), EntityType::Bullet, 2, rowId, &Event(100));
        data->m_Position = at;
        data->m_Rotation = Engine::Quaternion::Euler(0.0f, 90.0f, 0.0f);
        data->groupId = data->m_EntityId;
        return Show<BulletEntity>(data);
    }
    TestRole* Enemy(Engine::Vector3 at) {
        TestRole* enemy = ShowRole(2200, EntityType::Enemy, at);
        enemy->gameObject()->setLayer(kEnemyLayer);
        // Enemies stay where they are put, also when they overlap.
        enemy->gameObject()->GetComponent<Engine::Rigidbody>()->setIsKinematic(true);
        return enemy;
    }
    // Frames of 0.1 s, each after a physics step that reports the contacts.
    void Tick(int frames) {
        for (int i = 0; i < frames; ++i) {
            Engine::PhysicsWorld::Current().Step(0.1f);
            Frame(0.1f);
        }
    }
    static RoleStates& States(TestRole& role) { return *dynamic_cast<RoleStates*>(role.RoleStates()); }
    int EffectsShown() const { return static_cast<int>(EntityUtility::GetGroupEntities(EntityType::Effect).size()); }
};

TEST_F(BulletHitsTest, BulletsEndByTimeOrPierceCountAndShowTheEndEffectOfTheirKind) {
    // Rows: kind 4 stays where it is shown; the lasting end effect 50003 shows on a normal end (4) or another
    // end (3).
    Rows({{{"Id", "1"}, {"BulletType", "4"}, {"AliveTime", "0.5"}, {"DisappearingEffect", "4;50003"}},
          {{"Id", "2"}, {"BulletType", "4"}, {"CrossValue", "1"}, {"DisappearingEffect", "3;50003"}},
          {{"Id", "3"}, {"BulletType", "4"}, {"DisappearingEffect", "4;50003"}}});
    struct Case {
        int row;
        bool enemyInside;
        bool ended;
        int effects;
    };
    for (const Case& c : {Case{1, false, true, 1}, Case{2, true, true, 1}, Case{3, true, false, 0}}) {
        const int before = EffectsShown();
        if (c.enemyInside) Enemy({10.0f * static_cast<float>(c.row), 0, 0});
        BulletEntity* bullet = Fire(c.row, {10.0f * static_cast<float>(c.row), 0, 0});
        ASSERT_NE(bullet, nullptr);
        const int id = bullet->Id();
        Tick(10);
        EXPECT_EQ(!Shown(id), c.ended) << "row " << c.row;
        EXPECT_EQ(EffectsShown() - before, c.effects) << "row " << c.row;
        if (Shown(id)) bullet->ForceDestory();
    }
}

TEST_F(BulletHitsTest, HitsCompoundTheAttackUpToTheirCountAndDistanceTakesItAway) {
    Rows({{{"Id", "1"}, {"BulletType", "4"}}});
    Add().crossAtkAddRadio = 0.1f;
    Add().crossAtkAddMaxCount = 3;
    const float base = hero->GetTotalAttackValue();
    for (auto [enemies, factor] : std::vector<std::pair<int, float>>{{0, 1.0f}, {1, 1.1f}, {3, 1.331f}, {4, 1.331f}}) {
        const Engine::Vector3 at{100.0f + 20.0f * static_cast<float>(enemies), 0, 0};
        for (int i = 0; i < enemies; ++i) Enemy(at + Engine::Vector3{0, 0, 0.2f * static_cast<float>(i)});
        BulletEntity* bullet = Fire(1, at);
        Tick(2);
        EXPECT_EQ(bullet->DataCross(), enemies);
        EXPECT_NEAR(bullet->GetDamage(EntityType::Enemy), base * factor, 1e-3f) << enemies << " hits";
        bullet->ForceDestory();
    }
    Add().distAtkSub = 0.1f;
    BulletEntity* bullet = Fire(1);
    EXPECT_NEAR(bullet->GetRangeRadio(*Enemy({0, 0, 4})), 0.6f, 1e-4f);
    EXPECT_EQ(bullet->GetRangeRadio(*Enemy({12, 0, 0})), 0.0f);
}

TEST_F(BulletHitsTest, APooledBulletFliesAndSizesEachShowByItsOwnRow) {
    // Row 1 flies straight and sizes its visual root by its damage range; row 2 stands still at the template's
    // size. Both end by time, so the object goes back to the pool with its move.
    Rows({{{"Id", "1"}, {"BulletType", "1"}, {"AliveTime", "0.2"}, {"EntityRange", "true"}, {"DamageRange", "2"}},
          {{"Id", "2"}, {"BulletType", "4"}, {"AliveTime", "0.2"}}});
    struct Case {
        int row;
        int kind;
        float size;
    };
    BulletEntity* object = nullptr;
    for (const Case& c : {Case{1, 1, 2.0f}, Case{2, 4, 1.0f}, Case{1, 1, 2.0f}}) {
        BulletEntity* bullet = Fire(c.row);
        if (!object) object = bullet;
        ASSERT_EQ(bullet, object) << "row " << c.row << ": one pooled object serves every show";
        Tick(1);
        EXPECT_EQ(bullet->MoveKind(), c.kind) << "row " << c.row;
        EXPECT_NEAR(bullet->GetDamageRange().x, c.size, 1e-4f) << "row " << c.row;
        const int id = bullet->Id();
        Tick(2);
        ASSERT_FALSE(Shown(id)) << "row " << c.row;
    }
}

TEST_F(BulletHitsTest, ARoleIsHitOncePerShowUnlessTheBulletDealsDamageOverTime) {
    // Row 1 hits once; row 2 deals damage over time every 0.5 s while the enemy stays inside.
    Rows({{{"Id", "1"}, {"BulletType", "4"}}, {{"Id", "2"}, {"BulletType", "4"}, {"DOT", "true"}, {"DOTInterval", "0.5"}}});
    auto step = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            Engine::PhysicsWorld::Current().Step(0.25f);
            Frame(0.25f);
        }
    };
    struct Case {
        int row;
        int afterEntering, afterStaying, afterComingBack;
    };
    // Entering hits; staying a second adds two interval hits; leaving and coming back hits again at once.
    for (const Case& c : {Case{1, 1, 1, 1}, Case{2, 1, 3, 4}}) {
        const Engine::Vector3 at{30.0f * static_cast<float>(c.row), 0, 0};
        TestRole* enemy = Enemy(at);
        BulletEntity* bullet = Fire(c.row, at);
        // A pooled bullet's trigger is on from its first frame.
        step(2);
        EXPECT_EQ(bullet->DataCross(), c.afterEntering) << "row " << c.row;
        step(4);
        EXPECT_EQ(bullet->DataCross(), c.afterStaying) << "row " << c.row;
        ASSERT_TRUE(bullet->Data()->IsInside(*enemy));
        enemy->CachedTransform()->setPosition(at + Engine::Vector3{10, 0, 0});
        step(1);
        EXPECT_FALSE(bullet->Data()->IsInside(*enemy)) << "row " << c.row << ": leaving empties the inside list";
        enemy->CachedTransform()->setPosition(at);
        step(1);
        EXPECT_EQ(bullet->DataCross(), c.afterComingBack) << "row " << c.row;
        bullet->ForceDestory();
    }
}

TEST_F(BulletHitsTest, APooledBulletGrantsTheAreaBuffsOfTheRowItIsShownWith) {
    // Row 1 grants buff 1 to the enemies it hits; row 2 grants nothing.
    Rows({{{"Id", "1"}, {"BulletType", "4"}, {"AreaBuffList", "2|1"}}, {{"Id", "2"}, {"BulletType", "4"}}});
    BulletEntity* object = nullptr;
    int show = 0;
    for (int row : {1, 2, 1}) {
        const Engine::Vector3 at{40.0f * static_cast<float>(++show), 0, 0};
        TestRole* enemy = Enemy(at);
        BulletEntity* bullet = Fire(row, at);
        if (!object) object = bullet;
        ASSERT_EQ(bullet, object) << "row " << row << ": one pooled object serves every show";
        Tick(2);
        ASSERT_EQ(bullet->DataCross(), 1) << "row " << row;
        EXPECT_EQ(States(*enemy).IsHaveBuffByID(1), row == 1) << "row " << row;
        bullet->ForceDestory();
    }
}

TEST_F(BulletHitsTest, APooledRecordTakesNoModifiersFromItsLastRecord) {
    Rows({{{"Id", "1"}, {"BulletType", "4"}}});
    Add().crossAtkAddRadio = 0.1f;
    struct Case {
        int row;
        bool weapon;
        float modifier;
    };
    // The weapon's modifier; none without a weapon, or without a row (row 9 is missing).
    BulletData* pooled = nullptr;
    for (const Case& c : {Case{1, true, 0.1f}, Case{1, false, 0.0f}, Case{9, true, 0.0f}}) {
        auto* data = Framework::ReferencePool::Acquire<BulletData>();
        if (!pooled) pooled = data;
        ASSERT_EQ(data, pooled) << "row " << c.row << ": the pool gives the record back";
        data->InitData(EntityExpand::GenerateSerialId(), EntityType::Bullet, 2, c.row, c.weapon ? &Event(100) : nullptr);
        EXPECT_EQ(data->skillAddData.crossAtkAddRadio, c.modifier) << "row " << c.row << ", weapon " << c.weapon;
        data->skillAddData.crossAtkAddRadio = 0.5f;
        Framework::ReferencePool::Release(data);
    }
}

TEST_F(BulletHitsTest, TheSecondHitOfOneVolleyOnARoleIsARepeatUnlessAnotherVolleyCameBetween) {
    Rows({{{"Id", "1"}, {"BulletType", "4"}}});
    Add().repeatHitFac = true;
    Add().repeatHitFactor = 0.5f;
    const float base = hero->GetTotalAttackValue();
    TestRole* enemy = Enemy({0, 0, 0});
    // The enemy here takes no damage, so each bullet's repeat flag waits for the damage query below.
    auto hitBy = [&](int volley) {
        BulletEntity* bullet = Fire(1);
        bullet->Data()->groupId = volley;
        Tick(1);
        const float damage = bullet->GetDamage(EntityType::Enemy);
        bullet->ForceDestory();
        return damage;
    };
    EXPECT_NEAR(hitBy(7), base, 1e-4f);
    EXPECT_NEAR(hitBy(7), base * 0.5f, 1e-4f) << "same volley again";
    EXPECT_NEAR(hitBy(8), base, 1e-4f);
    EXPECT_NEAR(hitBy(7), base, 1e-4f) << "another volley came between";
    EXPECT_EQ(enemy->RoleData()->LastBeHitBulletGroupId, 7);
    // Only damage over time reads a hit time back: every other bullet would leave one on the role for good.
    EXPECT_TRUE(enemy->RoleData()->LastBeHitKeys.empty());
    EXPECT_TRUE(enemy->RoleData()->LastBeHitTimes.empty());
}

TEST_F(BulletHitsTest, PooledBoomerangsMeetAnEnemyOnTheWayOutAndBack) {
    SetUpBulletLayers(Engine::PhysicsWorld::Current());
    // Out fast, slowing by 20 per second, turning at speed 2 four units out, back to the launcher; the enemy
    // leaves the trigger before the turn.
    Rows({{{"Id", "1"}, {"BulletType", "2"}, {"BulletSpeed", "14"}, {"AliveTime", "1.2"},
           {"BulletTypeParam", "1;20;2;16;0;720;1"}}});
    Enemy({1.5f, 0, 0});
    BulletEntity* first = nullptr;
    for (int show = 1; show <= 3; ++show) {
        BulletEntity* bullet = Fire(1);
        ASSERT_NE(bullet, nullptr);
        if (!first) first = bullet;
        const int id = bullet->Id();
        Tick(11);
        ASSERT_TRUE(Shown(id)) << "show " << show;
        EXPECT_EQ(bullet->DataCross(), 2) << "show " << show << ": the turn clears its hits";
        Tick(3);
        EXPECT_FALSE(Shown(id)) << "show " << show << ": its time ends it";
    }
    EXPECT_EQ(first, Fire(1)) << "the shows reuse one pooled object";
}

TEST_F(BulletHitsTest, SmallEnemiesInsideAreSwallowedUntilTheyLeaveOrTheBulletGoes) {
    Rows({{{"Id", "1"}, {"BulletType", "4"}}});
    Add().swallow = true;
    // The enemies' bodies have the radius 0.75; the trigger's is 0.5.
    Add().swallowRadio = 2.0f;
    Add().swallowSpeed = 0.01f;
    TestRole* leaving = Enemy({0, 0, 0});
    BulletEntity* bullet = Fire(1);
    Tick(3);
    ASSERT_TRUE(States(*leaving).IsHaveStatus(StatesEnum::SwallowToSmall));
    leaving->CachedTransform()->setPosition({20, 0, 0});
    Tick(2);
    EXPECT_FALSE(States(*leaving).IsHaveStatus(StatesEnum::SwallowToSmall)) << "leaving ends the swallow";

    TestRole* staying = Enemy({0, 0, 0});
    Tick(3);
    ASSERT_TRUE(States(*staying).IsHaveStatus(StatesEnum::SwallowToSmall));
    bullet->ForceDestory();
    EXPECT_FALSE(States(*staying).IsHaveStatus(StatesEnum::SwallowToSmall)) << "the bullet's end lets it go";

    Add().swallowRadio = 1.0f;
    TestRole* big = Enemy({0, 0, 0});
    Fire(1);
    Tick(3);
    EXPECT_FALSE(States(*big).IsHaveStatus(StatesEnum::SwallowToSmall)) << "too big for the trigger";

    // A swallow that no bullet began is not a bullet's to end.
    States(*big).BeginSwallowToSmall(nullptr, 0.01f);
    big->CachedTransform()->setPosition({20, 0, 0});
    Tick(2);
    EXPECT_TRUE(States(*big).IsHaveStatus(StatesEnum::SwallowToSmall));
}

TEST_F(BulletHitsTest, TheSuckInTriggerPullsRolesOnlyForItsBulletRow) {
    Rows({{{"Id", "1"}, {"BulletType", "4"}}, {{"Id", "2"}, {"BulletType", "4"}}});
    Group(100).hasSuckInData = true;
    Group(100).bulletSuckInData = {1, 4.0f, 2.0f};
    // Outside the damage trigger (radius 0.5, the body 0.75), inside the suck-in trigger grown to radius 2.
    TestRole* pulled = Enemy({1.5f, 0, 0});
    TestRole* left = Enemy({21.5f, 0, 0});
    Fire(1);
    Fire(2, {20, 0, 0});
    Tick(2);
    EXPECT_TRUE(States(*pulled).IsHaveStatus(StatesEnum::SuckIn));
    EXPECT_FALSE(States(*left).IsHaveStatus(StatesEnum::SuckIn)) << "the suck-in belongs to row 1";
}

TEST_F(BulletHitsTest, EqualBulletsMeetThroughTheMergeLayerAndTheEaterGrows) {
    SetUpBulletLayers(Engine::PhysicsWorld::Current());
    Rows({{{"Id", "1"}, {"BulletType", "4"}, {"EntityRange", "true"}}, {{"Id", "2"}, {"BulletType", "4"}, {"EntityRange", "true"}}});
    Add().eatSimilar = true;
    Add().eatSimilarRadio = 0.5f;
    Add().eatSimilarAnimSpeed = 1.0f;
    BulletEntity* first = Fire(1);
    BulletEntity* second = Fire(1);
    BulletEntity* other = Fire(2, {0.2f, 0, 0});
    const int firstId = first->Id(), secondId = second->Id(), otherId = other->Id();
    Tick(1);
    EXPECT_NE(Shown(firstId), Shown(secondId)) << "one of the pair eats the other";
    EXPECT_TRUE(Shown(otherId)) << "another row is never eaten";
    Tick(10);
    BulletEntity* eater = Shown(firstId) ? first : second;
    EXPECT_NEAR(eater->GetDamageRange().x, 1.5f, 1e-3f) << "grows by half the eaten size over a second";
}

TEST_F(BulletHitsTest, AGrowthByEatingEndsWithTheShowThatAte) {
    SetUpBulletLayers(Engine::PhysicsWorld::Current());
    Rows({{{"Id", "1"}, {"BulletType", "4"}, {"EntityRange", "true"}}});
    Add().eatSimilar = true;
    Add().eatSimilarRadio = 0.5f;
    Add().eatSimilarAnimSpeed = 1.0f;
    BulletEntity* first = Fire(1);
    BulletEntity* second = Fire(1);
    Tick(1);
    // The eater goes before it has grown, and both pooled objects serve new shows that eat nothing.
    first->ForceDestory();
    second->ForceDestory();
    Add().eatSimilar = false;
    BulletEntity* again[] = {Fire(1), Fire(1)};
    ASSERT_TRUE((again[0] == first && again[1] == second) || (again[0] == second && again[1] == first));
    Tick(10);
    for (BulletEntity* bullet : again) EXPECT_NEAR(bullet->GetDamageRange().x, 1.0f, 1e-3f);
}

TEST_F(BulletHitsTest, TheTriggerWaitsOutItsDelayInTheLaunchersTimeOnEveryShowOfAPooledObject) {
    // The view counts the delay in the bullet's time, which follows the launcher's; each show starts it again,
    // also after the pool has put the time scale back.
    Rows({{{"Id", "1"}, {"BulletType", "4"}, {"AliveTime", "1"}}});
    auto framesToTrigger = [&](float launcherScale) {
        hero->SetScaleTime(launcherScale);
        BulletEntity* bullet = Fire(1, {50, 0, 0});
        bullet->gameObject()->GetComponent<BulletExtension>()->triggerDelay = 0.22f;
        bullet->gameObject()->GetComponent<BulletExtension>()->UpdateParam();
        Engine::Collider* trigger =
            bullet->transform()->Find("LocalTrans/Trigger")->gameObject()->GetComponent<Engine::Collider>();
        int frames = 0;
        while (!trigger->enabled() && frames < 20) {
            Frame(0.1f);
            ++frames;
        }
        const int id = bullet->Id();
        for (int i = 0; i < 30 && Shown(id); ++i) Frame(0.1f);
        EXPECT_FALSE(Shown(id));
        Frame(0.1f); // back in the pool
        return frames;
    };
    EXPECT_EQ(framesToTrigger(0.5f), 5);
    EXPECT_EQ(framesToTrigger(1.0f), 3);
    EXPECT_EQ(framesToTrigger(0.5f), 5);
}

TEST_F(BulletHitsTest, AViewLeavesTheFrameWalkOnceItHasNothingLeftToTime) {
    Rows({{{"Id", "1"}, {"BulletType", "4"}, {"AliveTime", "10"}}});
    BulletEntity* bullet = Fire(1, {50, 0, 0});
    auto* view = bullet->gameObject()->GetComponent<BulletExtension>();
    view->isSprintStretch = true;
    view->UpdateParam();
    Engine::World& world = Engine::World::Current();
    Frame(0.1f);
    Frame(0.1f);
    const size_t stretching = world.updateListSize();
    view->isSprintStretch = false;
    view->UpdateParam();
    Frame(0.1f);
    Frame(0.1f);
    EXPECT_EQ(world.updateListSize(), stretching - 1) << "the trigger is on and nothing stretches";
    EXPECT_TRUE(view->TriggerTransform()->gameObject()->GetComponent<Engine::Collider>()->enabled());
}

TEST_F(BulletHitsTest, TheViewTakesTheBulletsScaleAgainAfterTheStretchSetsIt) {
    Rows({{{"Id", "1"}, {"BulletType", "4"}, {"AliveTime", "10"}}});
    BulletEntity* bullet = Fire(1, {50, 0, 0});
    auto* view = bullet->gameObject()->GetComponent<BulletExtension>();
    Engine::Transform& local = *view->LocalTrans();
    Frame(0.1f);
    const Engine::Vector3 base = local.localScale();
    bullet->UpdateBulletScale(0.5f, 2.0f, 0.5f);
    Frame(0.1f);
    EXPECT_EQ(local.localScale(), base * 1.5f);
    bullet->UpdateBulletScale(-0.5f, 2.0f, 0.5f);
    Frame(0.1f);
    EXPECT_EQ(local.localScale(), base);
    // The stretch's start size, then no stretch: the next frame puts the bullet's own scale back.
    view->isSprintStretch = true;
    view->UpdateParam();
    ASSERT_NE(local.localScale(), base);
    view->isSprintStretch = false;
    Frame(0.1f);
    EXPECT_EQ(local.localScale(), base);
}

TEST_F(BulletHitsTest, ABulletFindsItsWeaponOnlyWhileTheLauncherHoldsItsSkills) {
    Rows({{{"Id", "1"}, {"BulletType", "4"}, {"AliveTime", "10"}}});
    BulletEntity* bullet = Fire(1, {50, 0, 0});
    ASSERT_EQ(bullet->Data()->LancherSkilGroup(), &Group(100));
    // A new record of the same launcher, with no hide between, asks after the skills are gone.
    auto* next = Framework::ReferencePool::Acquire<BulletData>();
    next->InitData(EntityExpand::GenerateSerialId(), EntityType::Bullet, 2, 1, nullptr);
    next->m_LancherEntityId = hero->Id();
    Engine::GameObject::Destroy(skills);
    EXPECT_EQ(next->LauncherSkills(), nullptr);
    EXPECT_EQ(bullet->Data()->LancherSkilGroup(), nullptr);
    EXPECT_EQ(bullet->Data()->LauncherSkills(), nullptr);
    Framework::ReferencePool::Release(next);
}

TEST_F(BulletHitsTest, ABulletStaysListedByItsLaunchingEventAndGroupUntilItsRelease) {
    Rows({{{"Id", "1"}, {"BulletType", "4"}, {"AliveTime", "10"}}});
    BulletEntity* bullet = Fire(1, {50, 0, 0});
    BulletEntity* other = Fire(1, {60, 0, 0});
    auto listed = [this](const BulletEntity* b) {
        const SkillBullet* shot = b;
        const auto& fired = Event(100).bulletGroup;
        const auto& running = Group(100).m_RunningBullets;
        return std::pair{std::count(fired.begin(), fired.end(), shot), std::count(running.begin(), running.end(), shot)};
    };
    ASSERT_EQ(listed(bullet), std::pair(1L, 1L));
    bullet->Release();
    EXPECT_EQ(listed(bullet), std::pair(0L, 0L));
    EXPECT_EQ(listed(other), std::pair(1L, 1L));
}

TEST_F(BulletHitsTest, EachBulletNamesItsOwnLauncherUntilTheLauncherGoes) {
    Rows({{{"Id", "1"}, {"BulletType", "4"}, {"AliveTime", "10"}}});
    BulletEntity* heroShot = Fire(1, {50, 0, 0});
    TestRole* enemy = Enemy({-50, 0, 0});
    BulletEntity* enemyShot = Fire(1, {60, 0, 0});
    ASSERT_TRUE(heroShot && enemy && enemyShot);
    enemyShot->Data()->m_LancherEntityId = enemy->Id();
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(heroShot->Data()->Launcher(), hero);
        EXPECT_EQ(enemyShot->Data()->Launcher(), enemy);
    }
    enemy->Release();
    EXPECT_EQ(enemyShot->Data()->Launcher(), nullptr);
    EXPECT_EQ(heroShot->Data()->Launcher(), hero);
    Frame(0.1f);
    // The released enemy's pooled instance shows again under a new id: the bullet's launcher stays gone.
    TestRole* next = Enemy({-40, 0, 0});
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(enemyShot->Data()->Launcher(), nullptr);
}

TEST_F(BulletHitsTest, ChildBulletsCircleTheirParentUntilEachGoesAndGoWithIt) {
    // Row 1 fires a child of row 2 at each show and on each call for another; the children's own rows (another
    // property type) fire none.
    Rows({{{"Id", "1"}, {"BulletType", "4"}, {"DamageRange", "4"}, {"EntityRange", "true"}},
          {{"Id", "2"}, {"BulletType", "4"}, {"BulletPropertyType", "1"}}});
    Add().isHasChildB = true;
    Add().childBulletId = 2;
    Add().childBulletCount = 2;
    BulletEntity* parent = Fire(1, {50, 0, 0});
    ASSERT_TRUE(parent->ResetChildBullet());
    Tick(1);
    std::vector<BulletEntity*> children;
    for (Framework::Entity* entity : EntityUtility::GetGroupEntities(EntityType::Bullet))
        if (auto* bullet = dynamic_cast<BulletEntity*>(entity->Logic()); bullet && bullet->Data()->m_ParentEntity == parent)
            children.push_back(bullet);
    ASSERT_EQ(children.size(), 2u);
    auto radius = [](BulletEntity* child) {
        const Engine::Vector3 p = child->transform()->localPosition();
        return std::sqrt(p.x * p.x + p.z * p.z);
    };
    Tick(10);
    for (BulletEntity* child : children) EXPECT_GT(radius(child), 1.0f) << "children move out to the parent's edge";
    // One child leaves: the other still circles, then goes with the parent.
    const int left = children[1]->Id();
    children[0]->ForceDestory();
    children[1]->transform()->setLocalPosition(Engine::Vector3::zero());
    Tick(2);
    EXPECT_GT(radius(children[1]), 0.0f) << "the child left still moves";
    parent->ForceDestory();
    EXPECT_FALSE(Shown(left));

    // However many children a parent has, they all go with it.
    Add().childBulletCount = 3;
    parent = Fire(1, {50, 0, 0});
    parent->ResetChildBullet();
    parent->ResetChildBullet();
    Tick(1);
    auto childrenOf = [&](BulletEntity* of) {
        int count = 0;
        for (Framework::Entity* entity : EntityUtility::GetGroupEntities(EntityType::Bullet))
            if (auto* bullet = dynamic_cast<BulletEntity*>(entity->Logic()); bullet && bullet->Data() &&
                                                                            bullet->Data()->m_ParentEntity == of)
                ++count;
        return count;
    };
    ASSERT_EQ(childrenOf(parent), 3);
    parent->ForceDestory();
    EXPECT_EQ(childrenOf(parent), 0);
}

TEST_F(BulletHitsTest, APooledBulletTakesTheViewItsObjectHoldsAtEachShow) {
    Rows({{{"Id", "1"}, {"BulletType", "4"}, {"AliveTime", "0.2"}}});
    BulletEntity* bullet = Fire(1);
    Engine::GameObject& object = *bullet->gameObject();
    EXPECT_EQ(bullet->Extension(), object.GetComponent<BulletExtension>());
    const int id = bullet->Id();
    Tick(3);
    ASSERT_FALSE(Shown(id));
    // Between shows the object's view is replaced: the next show takes the new one.
    Engine::GameObject::Destroy(object.GetComponent<BulletExtension>());
    auto* view = object.AddComponent<BulletExtension>();
    ASSERT_EQ(Fire(1), bullet);
    EXPECT_EQ(bullet->Extension(), view);
}

} // namespace
} // namespace Kestrune::Testing

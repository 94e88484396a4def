/*
 * Covers how entities are shown and hidden: which group, priority and logic class a kind gets, how
 * shows are counted, refused or cancelled, and how the battle hero is found. A show takes a pooled
 * record, waits as loading and completes in a later frame; the record goes back to the pool if no
 * entity takes it. Several tests prove that return by acquiring again and comparing addresses,
 * which works because the pool hands out the record released last.
 */
#include "battle/entities/show/EntityCounters.h"
#include "tests/battle/entities/EntitiesFixture.h"

namespace Kestrune::Testing {
namespace {

using ShowingTest = EntitiesFixture;

// A framework logic that is not a BaseEntity, for the cases where battle code meets an entity it
// does not know.
class PlainLogic : public Framework::EntityLogic {};

TEST_F(ShowingTest, KindsMapToTheirGroupsAndPriorities) {
    struct Case {
        EntityType type;
        const char* group;
        int priority;
    };
    // Several kinds share a group, so neither group nor priority can be derived from the other:
    // ShowRole and Role are both in "Role", but with priorities 1 and 90.
    for (const Case& c : {Case{EntityType::Role, "Role", 90}, Case{EntityType::ShowRole, "Role", 1},
                          Case{EntityType::EnemyMuzhuang, "Role", 90}, Case{EntityType::Enemy, "Enemy", 90},
                          Case{EntityType::Boss, "Boss", 90}, Case{EntityType::BossBullet, "Bullet", 1},
                          Case{EntityType::Effect, "Effect", 1}, Case{EntityType::Summons, "Summons", 1}}) {
        EXPECT_EQ(EntityUtility::EntityGroupName(c.type), c.group);
        EXPECT_EQ(EntityUtility::ShowPriority(c.type), c.priority);
    }
    TestRole* preview = ShowRole(1001, EntityType::ShowRole);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->entity()->Group()->Name(), "Role");
    // The count is taken over the group, not the kind. Asking for Role below therefore looks at
    // the same preview entity, and it is the filter on the id that brings the result to 0.
    EXPECT_EQ(EntityUtility::GetGroupEntitiesCount(EntityType::ShowRole), 1);
    EXPECT_EQ(EntityUtility::GetGroupEntitiesCount(EntityType::Role, [](Framework::Entity* e) { return e->Id() > 1; }),
              0);
}

TEST_F(ShowingTest, LogicClassesAreFoundByKindInsideAndOutsideTheEnumeration) {
    // 99 and -1 lie outside the enumerators. Looking them up must give an empty type, like a kind
    // that was not registered, and must not reach past the end of a table.
    const EntityType outside = static_cast<EntityType>(99), negative = static_cast<EntityType>(-1);
    const auto logicOf = [](EntityType type) { return EntityUtility::GetEntityType(type); };
    EXPECT_EQ(logicOf(EntityType::Role), Framework::EntityLogicType::Of<TestRole>());
    for (EntityType none : {EntityType::Unknown, EntityType::Summons, outside, negative})
        EXPECT_FALSE(logicOf(none)) << static_cast<int>(none);
    // A kind outside the enumeration can be registered just like a listed one. The negative one is
    // left unregistered and must stay empty.
    EntityUtility::RegisterEntityType(outside, Framework::EntityLogicType::Of<PlainLogic>());
    EntityUtility::RegisterEntityType(EntityType::Summons, Framework::EntityLogicType::Of<PlainLogic>());
    EXPECT_EQ(logicOf(outside), Framework::EntityLogicType::Of<PlainLogic>());
    EXPECT_EQ(logicOf(EntityType::Summons), Framework::EntityLogicType::Of<PlainLogic>());
    EXPECT_FALSE(logicOf(negative));
    EntityUtility::ClearEntityTypes();
    for (EntityType gone : {EntityType::Role, EntityType::Summons, outside}) EXPECT_FALSE(logicOf(gone));
}

// The calls switch between groups on purpose, so a count that stuck to the previously used group
// would show up as a wrong number.
TEST_F(ShowingTest, CountersKeepEachGroupApartAcrossSwitchesAndResets) {
    EntityCounters::Reset();
    for (const char* group : {"Bullet", "Bullet", "Enemy", "Bullet"}) EntityCounters::CountShown(group);
    EntityCounters::CountHidden("Enemy");
    EntityCounters::CountHidden("Bullet");
    // The reference is kept across the second Reset() below, so the reset has to empty this same
    // map and not put another in its place.
    const auto& all = EntityCounters::All();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all.at("Bullet").shown, 3);
    EXPECT_EQ(all.at("Bullet").hidden, 1);
    EXPECT_EQ(all.at("Enemy").shown, 1);
    EXPECT_EQ(all.at("Enemy").hidden, 1);
    // After a reset the last group counts from zero again.
    EntityCounters::Reset();
    // "Bullet" was also the last group counted before the reset. If its old entry were still in
    // use, the result would be 4 shown and 1 hidden, not 1 and 0.
    EntityCounters::CountShown("Bullet");
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all.at("Bullet").shown, 1);
    EXPECT_EQ(all.at("Bullet").hidden, 0);
}

TEST_F(ShowingTest, ShowsWithoutRecordOrAssetRowAreRefusedAndLogged) {
    EXPECT_FALSE(EntityExpand::ShowEntity(nullptr));
    // A record no entity takes goes back to the pool.
    auto* noAsset = Framework::ReferencePool::Acquire<BaseEntityData>();
    noAsset->InitData(5, EntityType::Enemy, 77);
    EXPECT_FALSE(EntityExpand::ShowEntity(noAsset));
    // Getting the same address back proves that the refused record was released. It is then
    // released again so the pool ends as it was.
    auto* again = Framework::ReferencePool::Acquire<BaseEntityData>();
    EXPECT_EQ(again, noAsset);
    Framework::ReferencePool::Release(again);
    EXPECT_EQ(entities.EntityCount() + static_cast<int>(entities.GetAllLoadingEntityIds().size()), 0);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "EntityData is null");
    // A match at position 0 means that the line starts with this text; the asset id after it is
    // left open.
    EXPECT_EQ(errors[1].rfind("EntityTable is null: EntityType = Enemy, EntityTypeId = 77, EntityAssetId = ", 0), 0u);
    // An effect without a row shows nothing and hands its record back.
    EXPECT_EQ(EntityExpand::ShowEffectEntity(0, nullptr, Engine::Vector3{}, Engine::Quaternion::identity()), 0);
    EXPECT_TRUE(EntityExpand::ShowOwnerEffectEntity(12345, ShowRole(1001, EntityType::Role)).empty());
}

// Cancelling may touch only shows that are still loading. One role is shown beforehand, 70
// finishes loading in between, and 80 and 90 are still waiting when the cancel comes.
TEST_F(ShowingTest, ACancelHidesTheShowsStillLoadingAndHandsBackOnlyTheirRecordsInIdOrder) {
    TestRole* shown = ShowRole(2001);
    ASSERT_NE(shown, nullptr);
    auto loadingRecord = [&](int id) {
        auto* record = Framework::ReferencePool::Acquire<BaseRoleData>();
        record->stageRoleID = 20010;
        record->InitData(id, EntityType::Enemy, 2001);
        EXPECT_TRUE(EntityExpand::ShowEntity(record));
        EXPECT_TRUE(entities.IsLoadingEntity(id));
        return record;
    };
    BaseRoleData* done = loadingRecord(70);
    // The frame shows only what was asked before it: 70 leaves the front of the loading records.
    Engine::Time::BeginFrame(0.0f);
    // 90 is asked for before 80, so the order of asking and the order of ids differ and the
    // release order can be told from the addresses.
    BaseRoleData* later = loadingRecord(90);
    BaseRoleData* earlier = loadingRecord(80);
    entities.Update(0.0f, 0.0f);
    ASSERT_TRUE(Shown(70));
    EntityExpand::CancelLoadingEntities();
    EXPECT_TRUE(entities.GetAllLoadingEntityIds().empty());
    EXPECT_FALSE(Shown(80) || Shown(90));
    EXPECT_TRUE(Shown(shown->Id()) && Shown(70));
    // Released in id order: the pool hands back the last one first.
    auto* first = Framework::ReferencePool::Acquire<BaseRoleData>();
    auto* second = Framework::ReferencePool::Acquire<BaseRoleData>();
    auto* fresh = Framework::ReferencePool::Acquire<BaseRoleData>();
    // 80 is released first and 90 second, and the pool returns the last one first: 90, which is
    // later, then 80. The third record must be neither of the two that shown entities still use.
    EXPECT_EQ(first, later);
    EXPECT_EQ(second, earlier);
    EXPECT_TRUE(fresh != shown->EntityData() && fresh != done);
    for (auto* record : {first, second, fresh}) Framework::ReferencePool::Release(record);
    // One more frame makes sure that a cancelled load does not complete afterwards.
    Frame(0.0f);
    EXPECT_FALSE(Shown(80) || Shown(90));
}

TEST_F(ShowingTest, HidingAFrameworkEntityWithoutBattleLogicHidesIt) {
    entities.ShowEntity<PlainLogic>(99, "Assets/Res/Entity/Other/Plain.prefab", "Effect", 1);
    Frame(0.0f);
    ASSERT_TRUE(Shown(99));
    // The entity is there but has no battle logic, so the typed lookup gives null. Hiding must
    // work from the id alone, and a second hide finds nothing and returns false.
    EXPECT_EQ(EntityUtility::GetEntityLogic<BaseEntity>(99), nullptr);
    EXPECT_TRUE(EntityUtility::HideEntity(99));
    EXPECT_FALSE(Shown(99));
    EXPECT_FALSE(EntityUtility::HideEntity(99));
}

// The hero is known by id, and an id belongs to one show. A pooled instance that is shown again
// must not become the hero through the old id.
TEST_F(ShowingTest, TheHeroIsFoundOnlyWhileItsShowLasts) {
    TestRole* first = ShowRole(1001, EntityType::Role);
    ASSERT_NE(first, nullptr);
    const int firstId = first->Id();
    BattleHero::Set(firstId);
    EXPECT_EQ(BattleHero::Get(), first);
    EXPECT_EQ(BattleHero::Role(), first);

    first->Release();
    EXPECT_EQ(BattleHero::Get(), nullptr);
    // Completes the hide so that the instance can be used by the next show.
    Frame(0.0f);
    // The pooled instance shows again under a new id: the old id names no hero.
    TestRole* second = ShowRole(1001, EntityType::Role);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(BattleHero::Role(), nullptr);
    BattleHero::Set(second->Id());
    EXPECT_EQ(BattleHero::Role(), second);
    // An entity that is no battle entity is no hero.
    entities.ShowEntity<PlainLogic>(99, "Assets/Res/Entity/Other/Plain.prefab", "Effect", 1);
    Frame(0.0f);
    // The id names a shown entity, but its logic is no BaseEntity, so both lookups give null.
    BattleHero::Set(99);
    EXPECT_EQ(BattleHero::Get(), nullptr);
    EXPECT_EQ(BattleHero::Role(), nullptr);
}

} // namespace
} // namespace Kestrune::Testing

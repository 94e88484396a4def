/*
 * Pins down the text form of the save records: each test compares an exact string or reads a text
 * back into a record. Dates go through DateTime's ISO text, records through ToJsonText and
 * FromJson, and SerializerJsonHelper wraps the same JSON for callers that know the class or only
 * its SaveType. The expected strings contain member names, member order and number format, so a
 * change in one of these shows up here as a changed save format.
 */
#include <gtest/gtest.h>

#include "data/save/DateTime.h"
#include "data/save/SerializerJsonHelper.h"
#include "data/save/records/FightSaveData.h"
#include "data/save/records/MetaRecords.h"
#include "data/save/records/PlayerItemData.h"
#include "data/save/records/PlayerQuestData.h"
#include "data/save/records/PlayerSkillData.h"
#include "platform/engine/Clock.h"

namespace Kestrune {
namespace {

// Ticks in one day. The cases below fix the unit: 5'000'000 ticks print as half a second, so a
// tick is 100 nanoseconds.
constexpr int64_t kDay = DateTime::kTicksPerSecond * 86400;

TEST(DateTimeText, WritesKindFractionAndReadsBack) {
    // Day 739'000 counted from 0001-01-01, plus 10 hours and 5 seconds. The ticks hold the wall
    // time of the date's own kind; the offset in the third member is only appended to the text and
    // does not shift the hour.
    const int64_t ticks = 739'000 * kDay + (10 * 3600 + 5) * DateTime::kTicksPerSecond; // 2024-04-25
    struct Case {
        DateTime date;
        const char* text;
    } cases[] = {
        {DateTime::MinValue(), "0001-01-01T00:00:00"},
        {{ticks, DateTimeKind::Utc, 0}, "2024-04-25T10:00:05Z"},
        {{ticks + 5'000'000, DateTimeKind::Local, 3600}, "2024-04-25T10:00:05.5+01:00"},
        {{ticks + 1, DateTimeKind::Local, -(5 * 3600 + 30 * 60)}, "2024-04-25T10:00:05.0000001-05:30"},
        {{ticks + 1'230'000, DateTimeKind::Unspecified, 0}, "2024-04-25T10:00:05.123"},
    };
    // Both directions are checked, so kind and offset must survive as well as the time. Trailing
    // zeros of the fraction are dropped: 1'230'000 ticks give ".123", while one tick needs all
    // seven digits.
    for (const auto& c : cases) {
        EXPECT_EQ(c.date.ToIsoText(), c.text);
        EXPECT_EQ(DateTime::Parse(c.text), c.date) << c.text;
    }
    // Refused in turn: no text, month 13, a space in place of the T, eight fraction digits, text
    // after the Z, and a day that February lacks.
    for (const char* bad : {"", "2025-13-01T00:00:00", "2024-04-25 10:00:05", "2024-04-25T10:00:05.12345678",
                            "2024-04-25T10:00:05Zx", "2025-02-30T00:00:00"})
        EXPECT_THROW(DateTime::Parse(bad), std::invalid_argument) << bad;
}

// The clock takes Unix milliseconds and an offset in seconds. Local time is the UTC time plus 3600
// seconds, and ToUtc must take the same offset off again to compare equal.
TEST(DateTimeText, UnixEpochAndClockNow) {
    Engine::ManualWallClock clock(1'798'362'000'000, 3600);
    EXPECT_EQ(DateTime::UtcNow(clock).ToIsoText(), "2026-12-27T09:00:00Z");
    EXPECT_EQ(DateTime::LocalNow(clock).ToIsoText(), "2026-12-27T10:00:00+01:00");
    EXPECT_EQ(DateTime::LocalNow(clock).ToUtc(), DateTime::UtcNow(clock));
}

TEST(SaveJsonForm, GoldenTexts) {
    EngergyExchangeData energy;
    energy.EngergyExchangeByGemTime(2);
    EXPECT_EQ(energy.ToJsonText(), R"({"EngergyExchangeByGemTime":2,"EngergyExchangeByAdsTime":0})");

    // The login check flag is set on purpose and is absent from the expected text: it is not part
    // of the saved form. Map keys become strings and the enum its number.
    PlayerItemData items;
    items.ItemPool()[2000] = ItemData(2000, 150);
    items.ItemPool()[2000].State = ItemState::InBag;
    items.hasData = true;
    items.loginCheck_Energy = true;
    EXPECT_EQ(items.ToJsonText(), R"({"itemPool":{"2000":{"ItemID":2000,"Count":150,"State":1}},"hasData":true})");

    PlayerSkillData skills;
    SkillGroupData group(7);
    group.AddUnLockList(71);
    skills.skillOnDic.emplace(1, group);
    EXPECT_EQ(skills.ToJsonText(),
              R"({"skillOnDic":{"1":{"GroupId":7,"IsOnEquip":false,"UnLockSkillID":[71],"UiUnLockLevel":[],)"
              R"("IsUnLock":true,"IsNew":true}},"activedSkill":{},"hasSaveData":false})");

    // Floats are written with the shortest digits that identify the float, so 0.1f stays 0.1 and
    // not its widened double value, and a whole number keeps its ".0".
    MainEquipAttrData attr;
    attr.baseValue = 0.1f;
    attr.subValue = 2.0f;
    attr.masterValue = 1e-7f;
    EXPECT_EQ(SaveJson::ToJson(attr).dump(), R"({"equipAttr":0,"baseValue":0.1,"subValue":2.0,"masterValue":1e-07})");
}

// The record holds its snapshot through a base pointer, so the class name is stored as "$type",
// ahead of the other members, and reading uses it to choose the class to create. A name that is
// not known throws.
TEST(SaveJsonForm, SnapshotCarriesItsClassAndReadsBackAsIt) {
    FightSaveData record;
    EXPECT_EQ(record.ToJsonText(), R"({"savedData":null})");

    auto snapshot = std::make_unique<FightData_Main>();
    snapshot->passId = 3;
    snapshot->stageId = 301;
    snapshot->isEndlessMode = true;
    snapshot->currentUpWeaponDic[1] = {12, 2};
    record.savedData = std::move(snapshot);
    const auto json = record.ToJson();
    const auto& saved = json["savedData"];
    EXPECT_EQ(saved.begin().key(), "$type");
    EXPECT_EQ(saved["$type"], "Kestrune.FightData_Main, Kestrune");
    EXPECT_EQ(saved["fightType"], 0);
    EXPECT_TRUE(saved["randomTypeAndResult"].is_null());

    FightSaveData back;
    back.FromJson(SaveJson::Json::parse(record.ToJsonText()));
    auto* main = dynamic_cast<FightData_Main*>(back.savedData.get());
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->passId, 3);
    EXPECT_EQ(main->stageId, 301);
    EXPECT_TRUE(main->isEndlessMode);
    EXPECT_EQ(main->currentUpWeaponDic.at(1).skillLevel, 2);
    // Comparing the whole text again covers the members that are not checked one by one above.
    EXPECT_EQ(back.ToJsonText(), record.ToJsonText());

    FightSaveData unknown;
    EXPECT_THROW(unknown.FromJson(SaveJson::Json::parse(R"({"savedData":{"$type":"Other, X"}})")),
                 std::invalid_argument);
}

// A member absent from the text keeps the value it had, here the default true of isFirstTimeData.
// Values that are present are checked strictly: 4294967296 is 2^32 and does not fit an int, a
// quoted "7" is not converted, and 1e300 is beyond the range of float.
TEST(SaveJsonForm, ReadingKeepsMissingMembersAndIgnoresUnknownOnes) {
    PlayerQuestData quests;
    quests.FromJson(SaveJson::Json::parse(R"({"dailyQuest":{"5":{"configID":5,"process":2}},"extra":1})"));
    EXPECT_TRUE(quests.isFirstTimeData);
    EXPECT_EQ(quests.dailyQuest.at(5).process, 2);
    EXPECT_THROW(quests.FromJson(SaveJson::Json::parse(R"({"dailyQuest":{"x":{}}})")), std::invalid_argument);
    EXPECT_THROW(quests.FromJson(SaveJson::Json::parse(R"({"isFirstTimeData":3})")), SaveJson::Json::exception);
    for (const char* bad : {R"({"dailyQuest":{"1":{"process":4294967296}}})", R"({"dailyQuest":{"1":{"process":-1e12}}})",
                            R"({"dailyQuest":{"1":{"process":"7"}}})"})
        EXPECT_THROW(quests.FromJson(SaveJson::Json::parse(bad)), std::invalid_argument) << bad;
    MainEquipAttrData attr;
    EXPECT_THROW(SaveJson::Read(SaveJson::Json::parse(R"({"baseValue":1e300})"), attr), std::invalid_argument);
    // Going back half an hour from the first representable moment stops at that moment instead of
    // wrapping.
    EXPECT_EQ(DateTime::MinValue().AddSeconds(-1800), DateTime::MinValue());
}

TEST(SerializerJsonHelper, WritesFlatTextWithNullsAndReadsByClassOrByType) {
    FightSaveData fight;
    EXPECT_EQ(SerializerJsonHelper::ToJson(fight), R"({"savedData":null})");
    EquipData equip;
    equip.EquipId = 7;
    // One default element makes the array non-empty, so the round trip also covers nested objects.
    equip.attrValue.push_back({});
    const std::string text = SerializerJsonHelper::ToJson(equip);
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_EQ(SerializerJsonHelper::ToJson(SerializerJsonHelper::ToObject<EquipData>(text)), text);

    std::unique_ptr<SaveData> read = SerializerJsonHelper::ToObject(SaveType::Of<EquipData>(), text);
    ASSERT_TRUE(dynamic_cast<EquipData*>(read.get()));
    EXPECT_EQ(read->ToJsonText(), text);
    // In turn a wrong member type, a cut-off object and no text. The exception class is left open
    // here.
    for (const char* bad : {"{\"attrValue\": 3}", "{", ""})
        EXPECT_ANY_THROW(SerializerJsonHelper::ToObject(SaveType::Of<EquipData>(), bad)) << bad;
}

} // namespace
} // namespace Kestrune

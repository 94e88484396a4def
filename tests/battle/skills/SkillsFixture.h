#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "battle/skills/component/SkillExtension.h"
#include "battle/skills/events/EntitySkillEvent.h"
#include "battle/skills/groups/EntitySkill.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Transform.h"
#include "tests/battle/skills/BuffsFixture.h"

namespace Kestrune::Testing {

// A hero with a skill component, and Skill, SkillGroup and SkillEvent tables written per test. Skill 1000
// (group 10, no events) is the skill every role starts with.
class SkillsFixture : public BuffsFixture {
protected:
    SkillsFixture() { Buffs("1\t\t\t\t\t5\t1\t0\t0\t10\t\t2\n"); }

    // Skill rows "id group event;event" (one per line).
    void Skills(std::string_view rows) {
        std::string text = "1000\t0\t10\t0\t\t\t1\tfalse\t\n";
        for (const std::string& line : Lines(rows)) {
            std::vector<std::string> c = Cells(line, ' ');
            text += c[0] + "\t0\t" + c[1] + "\t0\t\t\t1\ttrue\t" + (c.size() > 2 ? c[2] : "") + "\n";
        }
        Table("Skill", text);
    }
    // SkillGroup rows "id weaponType quality pickUpRefresh mutation" (skill lists are not read by these tests
    // unless given as a sixth cell).
    void Groups(std::string_view rows) {
        std::string text = "10\t1000\t0\t0\tfalse\t0\t\tfalse\t0\t0\t0\t0\t0\t0\t\t0\t1\n";
        for (const std::string& line : Lines(rows)) {
            std::vector<std::string> c = Cells(line, ' ');
            text += c[0] + "\t" + (c.size() > 5 ? c[5] : "") + "\t" + c[1] + "\t1\t" + c[3] + "\t" + c[2] + "\t\t" + c[4] +
                    "\t0\t0\t0\t0\t0\t0\t\t0\t3\n";
        }
        Table("SkillGroup", text);
    }
    // SkillEvent rows in table text: id, triggers, trigger params, conditions, condition params, results,
    // result params.
    void Events(std::string_view rows) { Table("SkillEvent", rows); }

    void MakeHero() {
        hero = ShowRole(1001, EntityType::Role);
        skills = hero->gameObject()->AddComponent<SkillExtension>();
        skills->InitSkill();
    }
    EntitySkillGroup& Group(int serId) { return *skills->FindGroup(serId); }
    EntitySkillEvent& Event(int serId, size_t skill = 0, size_t ev = 0) {
        return *Group(serId).m_SkillItems.at(skill)->m_SkillEvent.at(ev);
    }
    int Shields() const { return hero->RoleData()->ShieldCount; }
    void Step(int frames, float dt = 0.1f) {
        for (int i = 0; i < frames; ++i) Frame(dt);
    }

    TestRole* hero = nullptr;
    SkillExtension* skills = nullptr;

private:
    static std::vector<std::string> Cells(const std::string& line, char separator) {
        std::vector<std::string> cells;
        size_t start = 0;
        while (true) {
            const size_t at = line.find(separator, start);
            cells.push_back(line.substr(start, at == std::string::npos ? std::string::npos : at - start));
            if (at == std::string::npos) return cells;
            start = at + 1;
        }
    }
    static std::vector<std::string> Lines(std::string_view rows) {
        std::vector<std::string> lines;
        for (const std::string& line : Cells(std::string(rows), '\n'))
            if (!line.empty()) lines.push_back(line);
        return lines;
    }
};

} // namespace Kestrune::Testing

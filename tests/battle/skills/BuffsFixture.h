#pragma once

#include <memory>
#include <string>

#include "battle/skills/buffs/RoleStates.h"
#include "tests/battle/entities/EntitiesFixture.h"

namespace Kestrune::Testing {

// Roles with buff lists and a Buff table written per test.
class BuffsFixture : public EntitiesFixture {
protected:
    BuffsFixture() {
        IRoleStates::factory = [](BaseRoleEntity& owner) { return std::make_unique<RoleStates>(owner); };
    }
    ~BuffsFixture() override { IRoleStates::factory = nullptr; }

    // Buff rows: id, condition, condition params, trigger, trigger params, time, type, replace, overlying,
    // floats, strings, ints (name and BuffPro are filled in).
    void Buffs(std::string_view rows) {
        std::string text;
        std::string_view rest = rows;
        while (!rest.empty()) {
            const size_t end = rest.find('\n');
            std::string line(rest.substr(0, end));
            rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
            const size_t tab = line.find('\t');
            std::string cells = line.substr(tab + 1);
            // BuffPro 0 goes after BuffTime, the fifth cell after the id.
            size_t at = 0;
            for (int i = 0; i < 4; ++i) at = cells.find('\t', at) + 1;
            at = cells.find('\t', at);
            cells.insert(at, "\t0");
            text += line.substr(0, tab) + "\tBuff\t" + cells + "\n";
        }
        Table("Buff", text);
    }

    RoleStates& List(BaseRoleEntity* role) { return *RoleStates::Of(role); }
};

} // namespace Kestrune::Testing

#pragma once

#include <vector>

namespace Kestrune {

class DataTable_SkillBuff;

// One card taken during a pass: applies its effect to the equipped weapons once, and holds the uses a counter
// card has left.
class RogueBuffData {
public:
    RogueBuffData() = default;
    // Restored from the snapshot: the row and the uses left, without applying the effect again.
    RogueBuffData(int id, int lastUseNumber);

    // Applies the card's effect by its BuffType. `param` is the caller's value (-1 for none); cards 17 and 24
    // read it. Throws when the card's Param1 is shorter than its type reads.
    void Init(const DataTable_SkillBuff& row, int param = -1);

    // The value a counter card works with (-1 for other cards).
    int GetParam() const;
    bool IsCounterCard() const;

    const DataTable_SkillBuff* skillBuffData = nullptr;
    int lastUseNumber = 0;
    std::vector<int> pos;
    std::vector<int> skillID;
    int param = 0;

private:
    void Replace() const;
};

} // namespace Kestrune

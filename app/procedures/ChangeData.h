#pragma once

#include <memory>

#include "platform/framework/fsm/Variable.h"

namespace Kestrune {

// Where a scene change leads; handed between procedures under the data key "ChangeData".
class ChangeData {
public:
    virtual ~ChangeData() = default;
    int defOpenForm = 0;
    bool cleanAll = false;
};

// Go to the menu scene.
class ChangeToMenu final : public ChangeData {};

// Go to a battle of a pass; `enterBySave` resumes the pass from the fight snapshot.
class ChangeToFightRun final : public ChangeData {
public:
    int PassId = 0;
    int StageId = 0;
    bool isEndlessMode = false;
    bool enterBySave = false;
};

// The state machine variable that carries one ChangeData.
class VarChangeData final : public Framework::VariableOf<VarChangeData, std::shared_ptr<ChangeData>> {};

inline constexpr const char* kChangeDataKey = "ChangeData";

// Role tags of the Role table's tag column.
struct EntityFunTag {
    static constexpr int Indicator = 10000;
    static constexpr int NotEnemy = 10001; // not counted as an enemy for kill counts and credit
};

} // namespace Kestrune

#pragma once

#include "app/ui/UGuiForm.h"

namespace Kestrune {

// A skill group's detail: its name and description, and whether the player owns it. The user data is the
// group's SkillGroupData.
class SkillDetailsForm final : public UGuiForm {
protected:
    void OnOpen(const std::any& userData) override;
};

// The buff of the pass chosen on the home screen: its icon and name. The user data is the Pass row.
class BuffTips final : public UGuiForm {
protected:
    void OnOpen(const std::any& userData) override;
};

// Hosts of the skill view, the talent pages and the in-fight talents: the base form steps only.
class SkillForm final : public UGuiForm {};
class TalentForm final : public UGuiForm {};
class TalentDetailsForm final : public UGuiForm {};

} // namespace Kestrune

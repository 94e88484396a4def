/*
 * Concrete variable types for common values; each passes itself as Derived, so Create acquires
 * that very class from the pool.
 */
#pragma once

#include <string>

#include "platform/framework/fsm/Variable.h"

namespace Framework {

class VarBool final : public VariableOf<VarBool, bool> {};
class VarInt final : public VariableOf<VarInt, int> {};
class VarFloat final : public VariableOf<VarFloat, float> {};
class VarString final : public VariableOf<VarString, std::string> {};

} // namespace Framework

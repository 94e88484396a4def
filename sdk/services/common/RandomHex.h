#pragma once

#include <cstddef>
#include <string>

namespace Plovy::Services {

// `bytes` bytes from the system's cryptographic generator as lower-case hexadecimal digits (secrets and
// install identifiers; never a game draw).
std::string RandomHex(size_t bytes);

} // namespace Plovy::Services

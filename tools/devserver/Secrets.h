#pragma once

#include <string>
#include <string_view>

namespace DevServer {

// 32 random bytes as 64 hexadecimal digits.
std::string RandomToken();
// The SHA-256 digest of the text as 64 hexadecimal digits: secrets and tokens are kept only as digests.
std::string Sha256Hex(std::string_view text);

} // namespace DevServer

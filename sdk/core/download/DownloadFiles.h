#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Plovy::Download {

// The last segment of a URL's path, without query or fragment.
std::string UrlLastSegment(std::string_view url);
// The query of a URL, without "?" and without the fragment; empty when there is none.
std::string_view UrlQuery(std::string_view url);
// A name that stays inside its folder: the part after the last "/" or "\", control characters removed;
// "download" when nothing usable is left (empty, "." or "..").
std::string SafeBaseName(std::string_view name);
// The MD5 digest of a file's bytes as 32 lower-case hexadecimal digits; none when it cannot be read.
std::optional<std::string> FileMD5(const std::filesystem::path& file, std::string& error);
// Digest texts compared without letter case.
bool SameDigest(std::string_view a, std::string_view b);

} // namespace Plovy::Download

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Cells of the table text format (see content/tables/README.md). Every value has one spelling, so that
// compiling a source and dumping the result gives the source back.
namespace Kestrune::TableTextCells {

inline constexpr char kElementSeparator = ';';
// The whole cell of a text array that holds one empty element.
inline constexpr std::string_view kSingleEmptyElement = "\\e";

std::string FormatInt(int32_t value);
std::string FormatFloat(float value);
std::string_view FormatBool(bool value);

// Parse a cell in its one accepted spelling. On failure `error` says why.
std::optional<int32_t> ParseInt(std::string_view cell, std::string& error);
std::optional<float> ParseFloat(std::string_view cell, std::string& error);
std::optional<bool> ParseBool(std::string_view cell, std::string& error);

// The elements of a non-empty numeric array cell, split at ';'.
std::vector<std::string_view> SplitElements(std::string_view cell);
// The elements of a non-empty text array cell: ';' separates, "\;" and "\\" stand for ';' and '\'.
std::optional<std::vector<std::string>> SplitTextElements(std::string_view cell, std::string& error);
// The cell of a non-empty text array.
std::string JoinTextElements(const std::vector<std::string>& elements);

} // namespace Kestrune::TableTextCells

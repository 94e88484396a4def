/*
 * Converts single table cells between text and typed values, in both directions. The number
 * parsers call the formatters: a cell is parsed, formatted again and refused if the two texts
 * differ. A change to a formatter therefore also changes which sources compile. Text arrays use a
 * matching pair instead, where splitting undoes the escapes that joining adds.
 */
#include "tools/tables/TableTextCells.h"

#include <charconv>

namespace Kestrune::TableTextCells {

std::string FormatInt(int32_t value) { return std::to_string(value); }

std::string FormatFloat(float value) {
    char buffer[64];
    // Gives the shortest text that reads back as the same float, independent of the locale. No
    // terminating zero is written, so the string is cut at `result.ptr`.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string_view FormatBool(bool value) { return value ? "true" : "false"; }

std::optional<int32_t> ParseInt(std::string_view cell, std::string& error) {
    int32_t value = 0;
    auto result = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    // Tested before the general check, which would otherwise report a number that is too large as
    // no integer.
    if (result.ec == std::errc::result_out_of_range) {
        error = "'" + std::string(cell) + "' is out of the 32-bit range";
        return std::nullopt;
    }
    // Parsing stops at the first character that does not fit, so "12x" yields 12 without an error
    // code; only the end pointer reveals the rest.
    if (result.ec != std::errc() || result.ptr != cell.data() + cell.size()) {
        error = "'" + std::string(cell) + "' is not an integer";
        return std::nullopt;
    }
    // Refuses second spellings: "007" reads as 7 and "-0" as 0, and neither matches its formatted
    // text.
    if (FormatInt(value) != cell) {
        error = "write the integer '" + std::string(cell) + "' as " + FormatInt(value);
        return std::nullopt;
    }
    return value;
}

std::optional<float> ParseFloat(std::string_view cell, std::string& error) {
    float value = 0.0f;
    auto result = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    if (result.ec != std::errc() || result.ptr != cell.data() + cell.size()) {
        error = "'" + std::string(cell) + "' is not a number";
        return std::nullopt;
    }
    // "1.50" is refused in favour of "1.5", and "1.0" in favour of "1".
    if (FormatFloat(value) != cell) {
        error = "write the number '" + std::string(cell) + "' as " + FormatFloat(value);
        return std::nullopt;
    }
    return value;
}

std::optional<bool> ParseBool(std::string_view cell, std::string& error) {
    if (cell == "true") return true;
    if (cell == "false") return false;
    error = "'" + std::string(cell) + "' is not true or false";
    return std::nullopt;
}

std::vector<std::string_view> SplitElements(std::string_view cell) {
    std::vector<std::string_view> elements;
    for (size_t start = 0;;) {
        size_t split = cell.find(kElementSeparator, start);
        // At the last element `split` is npos; the length is then too large and substr stops at
        // the end of the cell. "1;;2" gives three views, the middle one empty.
        elements.push_back(cell.substr(start, split - start));
        if (split == std::string_view::npos) return elements;
        start = split + 1;
    }
}

std::optional<std::vector<std::string>> SplitTextElements(std::string_view cell, std::string& error) {
    // An empty cell already means an array without elements, so one empty element needs its own
    // mark. It must be recognised before the loop, where a backslash before 'e' is an error.
    if (cell == kSingleEmptyElement) return std::vector<std::string>{std::string()};
    std::vector<std::string> elements(1);
    for (size_t i = 0; i < cell.size(); ++i) {
        char c = cell[i];
        if (c == kElementSeparator) {
            elements.emplace_back();
        } else if (c == '\\') {
            if (i + 1 < cell.size() && (cell[i + 1] == '\\' || cell[i + 1] == kElementSeparator)) {
                // Steps over the escaped character so that it is not taken as a separator: a\;b;c
                // gives "a;b" and "c".
                elements.back().push_back(cell[++i]);
            } else {
                error = "a '\\' in a text array stands before '\\' or ';' (write '\\\\' for a backslash)";
                return std::nullopt;
            }
        } else {
            elements.back().push_back(c);
        }
    }
    return elements;
}

std::string JoinTextElements(const std::vector<std::string>& elements) {
    if (elements.size() == 1 && elements[0].empty()) return std::string(kSingleEmptyElement);
    std::string cell;
    for (size_t i = 0; i < elements.size(); ++i) {
        if (i > 0) cell.push_back(kElementSeparator);
        for (char c : elements[i]) {
            // Escaping the backslash too keeps an element made of a backslash and an 'e' distinct
            // from the mark for an empty element.
            if (c == '\\' || c == kElementSeparator) cell.push_back('\\');
            cell.push_back(c);
        }
    }
    return cell;
}

} // namespace Kestrune::TableTextCells

#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Plovy::Http {

// Query pairs in the order their keys were first set.
using QueryPairs = std::vector<std::pair<std::string, std::string>>;

// Empty keys or values add nothing; a key set again keeps its place and takes the new value.
void SetQueryPair(QueryPairs& pairs, const std::string& key, const std::string& value);
// Appends the item key=escaped value; empty keys or values add nothing.
void AppendQueryItem(std::vector<std::string>& items, const std::string& key, const std::string& value);
// base, then "?" and the pairs (values escaped, keys as they are) and the items, joined by "&", when there
// are any.
std::string AppendQuery(std::string base, const QueryPairs& pairs, const std::vector<std::string>& items);

} // namespace Plovy::Http

#pragma once

namespace Framework {
class ObjectPoolComponent;
template <typename T>
class DataTable;
} // namespace Framework

namespace Kestrune {

class DataTable_Entity;

// Fills a named object pool (the row's asset name) for every row of the Entity table whose Preload is above
// 0, with that many hidden instances, so the first wave neither reads nor parses a template. Rows whose
// template is not among the entity assets are skipped. Returns the number of pools filled.
int PrefillEntityPools(Framework::ObjectPoolComponent& pools, const Framework::DataTable<DataTable_Entity>& table);

} // namespace Kestrune

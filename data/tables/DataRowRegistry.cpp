/*
 * Resolves a full row class name to its row type by cutting the prefix and looking up the table
 * schema.
 */
#include "data/tables/DataRowRegistry.h"

#include "data/tables/TableSchema.h"

namespace Kestrune {

const Framework::DataRowType* FindDataRowType(std::string_view fullName) {
    if (!fullName.starts_with(kDataRowClassPrefix)) return nullptr;
    const TableSchema* schema = FindTableSchema(fullName.substr(kDataRowClassPrefix.size()));
    return schema ? &schema->rowType() : nullptr;
}

} // namespace Kestrune

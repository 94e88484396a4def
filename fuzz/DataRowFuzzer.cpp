// Parses arbitrary bytes as a table file of one of the row classes. The first byte picks the table (by its
// place among the tables ordered by name); the rest is the file.

#include <cstddef>
#include <cstdint>
#include <span>

#include "data/tables/TableSchema.h"
#include "platform/framework/datatable/DataTableComponent.h"
#include "platform/framework/event/EventComponent.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    auto schemas = Kestrune::AllTableSchemas();
    const Kestrune::TableSchema& schema = schemas[data[0] % schemas.size()];
    Framework::EventComponent events;
    Framework::DataTableComponent tables(events);
    std::span<const uint8_t> file(data + 1, size - 1);
    tables.CreateDataTable(schema.rowType(), "", file);
    return 0;
}

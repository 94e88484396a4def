#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/framework/datatable/DataRowType.h"

namespace Framework {

// One table of a row class: the rows of one table file, keyed by id, in file order.
class DataTableBase {
public:
    DataTableBase(const DataRowType& type, std::string name) : type_(&type), name_(std::move(name)) {}
    virtual ~DataTableBase() = default;
    DataTableBase(const DataTableBase&) = delete;
    DataTableBase& operator=(const DataTableBase&) = delete;

    const DataRowType& RowType() const { return *type_; }
    // Name within the row class; empty for the class's main table.
    const std::string& Name() const { return name_; }
    // The row class, followed by the name when there is one, for messages.
    std::string Label() const;
    virtual int Count() const = 0;
    virtual bool HasDataRow(int id) const = 0;

    struct RowSegment {
        size_t offset; // of the row's bytes, after its length
        size_t length;
    };
    // Cuts a table file into its rows. Returns an empty text, or why the file does not cut into rows.
    static std::string CutRows(std::span<const uint8_t> file, std::vector<RowSegment>& segments);

    // Cuts the file into rows and parses every one. Returns an empty text on success, else the reason.
    // A failed build leaves the table unusable; the caller drops it.
    std::string Build(std::span<const uint8_t> file);

protected:
    // Parses the segments in order; returns the reason of the first failure, or an empty text.
    virtual std::string ParseRows(const uint8_t* file, std::span<const RowSegment> segments) = 0;

private:
    const DataRowType* type_;
    std::string name_;
};

} // namespace Framework

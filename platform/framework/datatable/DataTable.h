#pragma once

#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "platform/framework/datatable/DataRowParseError.h"
#include "platform/framework/datatable/DataTableBase.h"

namespace Framework {

// The rows of one table of row class T (a DataRowBase with `bool ParseDataRow(bytes, offset, length)`):
// found by id through a hash map, enumerated in file order.
template <typename T>
class DataTable final : public DataTableBase {
public:
    using DataTableBase::DataTableBase;

    static std::unique_ptr<DataTableBase> Create(const DataRowType& type, std::string name) {
        return std::make_unique<DataTable<T>>(type, std::move(name));
    }

    int Count() const override { return static_cast<int>(rows_.size()); }
    bool HasDataRow(int id) const override { return index_.contains(id); }

    // The row of that id, or nullptr.
    const T* GetDataRow(int id) const {
        auto it = index_.find(id);
        return it == index_.end() ? nullptr : &rows_[it->second];
    }
    T* GetDataRow(int id) { return const_cast<T*>(std::as_const(*this).GetDataRow(id)); }

    // Every row, in file order.
    const std::vector<T>& GetAllDataRows() const { return rows_; }

    // The rows for which `condition(row)` holds, in file order.
    template <typename Condition>
    std::vector<const T*> GetDataRows(Condition&& condition) const {
        std::vector<const T*> found;
        for (const T& row : rows_)
            if (condition(row)) found.push_back(&row);
        return found;
    }

private:
    std::string ParseRows(const uint8_t* file, std::span<const RowSegment> segments) override {
        rows_.reserve(segments.size());
        index_.reserve(segments.size());
        for (size_t i = 0; i < segments.size(); ++i) {
            // Rows are parsed in place; a failure drops the whole table.
            T& row = rows_.emplace_back();
            try {
                if (!row.ParseDataRow(file, segments[i].offset, segments[i].length))
                    return fmt::format("row {} at byte {}: the row was refused", i + 1, segments[i].offset - 4);
            } catch (const DataRowParseError& e) {
                return fmt::format("row {} at byte {}: {}", i + 1, segments[i].offset - 4, e.what());
            }
            if (!index_.try_emplace(row.Id(), i).second)
                return fmt::format("row {} at byte {}: duplicate id {} in table {}", i + 1, segments[i].offset - 4,
                                   row.Id(), Label());
        }
        return {};
    }

    std::vector<T> rows_;
    std::unordered_map<int, size_t> index_;
};

} // namespace Framework

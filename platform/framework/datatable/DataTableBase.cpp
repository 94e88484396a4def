#include "platform/framework/datatable/DataTableBase.h"

#include <fmt/format.h>

namespace Framework {

std::string DataTableBase::Label() const {
    std::string label(type_->fullName);
    if (!name_.empty()) label += " '" + name_ + "'";
    return label;
}

std::string DataTableBase::CutRows(std::span<const uint8_t> file, std::vector<RowSegment>& segments) {
    segments.clear();
    size_t position = 0;
    while (position < file.size()) {
        if (file.size() - position < 4)
            return fmt::format("row {} at byte {}: the row length is cut off at the end of the file",
                               segments.size() + 1, position);
        int32_t length = static_cast<int32_t>(uint32_t{file[position]} | (uint32_t{file[position + 1]} << 8) |
                                              (uint32_t{file[position + 2]} << 16) |
                                              (uint32_t{file[position + 3]} << 24));
        if (length < 1)
            return fmt::format("row {} at byte {}: row length {} is below 1", segments.size() + 1, position, length);
        size_t start = position + 4;
        if (static_cast<size_t>(length) > file.size() - start)
            return fmt::format("row {} at byte {}: row length {} runs past the end of the file ({} bytes left)",
                               segments.size() + 1, position, length, file.size() - start);
        segments.push_back({start, static_cast<size_t>(length)});
        position = start + static_cast<size_t>(length);
    }
    return {};
}

std::string DataTableBase::Build(std::span<const uint8_t> file) {
    std::vector<RowSegment> segments;
    std::string error = CutRows(file, segments);
    return error.empty() ? ParseRows(file.data(), segments) : error;
}

} // namespace Framework

#pragma once

namespace Framework {

// Base of every data-table row: the key column `Id`. Rows are filled once by their ParseDataRow.
class DataRowBase {
public:
    int Id() const { return m_Id; }

protected:
    int m_Id = 0;
};

} // namespace Framework

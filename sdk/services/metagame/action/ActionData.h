#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sdk/core/sql/SQLTypeObject.h"

namespace Plovy::MetaGame {

// The stored row of one pending action, keyed by its transaction id.
struct ActionData {
    int32_t Id = 0; // assigned by the database
    int64_t transId = 0;
    std::string actionName;
    int64_t timestamp = 0;
    std::string version;
    std::string stringData;
    std::string customData; // never written

    static std::vector<SQL::SQLColumn<ActionData>> SQLColumns() {
        using SQL::ColumnFlag;
        return {PLOVY_SQL_FIELD(ActionData, Id, ColumnFlag::Primary | ColumnFlag::Automatic),
                PLOVY_SQL_FIELD(ActionData, transId, ColumnFlag::MapKey),
                PLOVY_SQL_FIELD(ActionData, actionName),
                PLOVY_SQL_FIELD(ActionData, timestamp),
                PLOVY_SQL_FIELD(ActionData, version),
                PLOVY_SQL_FIELD(ActionData, stringData),
                PLOVY_SQL_FIELD(ActionData, customData)};
    }
};

} // namespace Plovy::MetaGame

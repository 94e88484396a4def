/*
 * Record types for the SQL tests, each describing its columns in a static function. Two are valid
 * and cover both ways of keying rows: a map key beside an automatic id, and the primary column
 * itself. The other three each break one key rule and must be refused. The order of the listed
 * fields matters, because tests address columns by index and compare the exact table text.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sdk/core/sql/SQLTypeObject.h"

namespace Plovy::Testing {

// A pending action as the meta-game stores it: automatic row id, 64-bit map key, texts.
struct ActionRow {
    int32_t Id = 0;
    int64_t transId = 0;
    std::string actionName;
    int64_t timestamp = 0;
    // Optional, so that NULL can be told apart from an empty text.
    std::optional<std::string> stringData;
    float weight = 0.0f;

    static std::vector<SQL::SQLColumn<ActionRow>> SQLColumns() {
        using SQL::ColumnFlag;
        // The column default 1.5 for weight differs from the member's 0.0, which lets a test tell
        // a written value from a default.
        return {PLOVY_SQL_FIELD(ActionRow, Id, ColumnFlag::Primary | ColumnFlag::Automatic),
                PLOVY_SQL_FIELD(ActionRow, transId, ColumnFlag::MapKey), PLOVY_SQL_FIELD(ActionRow, actionName),
                PLOVY_SQL_FIELD(ActionRow, timestamp), PLOVY_SQL_FIELD(ActionRow, stringData),
                PLOVY_SQL_FIELD(ActionRow, weight, ColumnFlag::None, SQL::SQLValue(1.5f))};
    }
};

// A row keyed by its text primary column.
struct ConfigRow {
    std::string key;
    std::string userId;
    std::optional<std::string> customConfig;

    static std::vector<SQL::SQLColumn<ConfigRow>> SQLColumns() {
        return {PLOVY_SQL_FIELD(ConfigRow, key, SQL::ColumnFlag::Primary), PLOVY_SQL_FIELD(ConfigRow, userId),
                PLOVY_SQL_FIELD(ConfigRow, customConfig, SQL::ColumnFlag::None, SQL::SQLValue(std::string("it's")))};
    }
};

struct TwoPrimaries {
    int32_t a = 0;
    int32_t b = 0;
    static std::vector<SQL::SQLColumn<TwoPrimaries>> SQLColumns() {
        return {PLOVY_SQL_FIELD(TwoPrimaries, a, SQL::ColumnFlag::Primary),
                PLOVY_SQL_FIELD(TwoPrimaries, b, SQL::ColumnFlag::Primary)};
    }
};

// Its primary column is valid, so the second map key is the only reason for refusal.
struct TwoMapKeys {
    int32_t a = 0;
    int32_t b = 0;
    int32_t c = 0;
    static std::vector<SQL::SQLColumn<TwoMapKeys>> SQLColumns() {
        return {PLOVY_SQL_FIELD(TwoMapKeys, a, SQL::ColumnFlag::Primary),
                PLOVY_SQL_FIELD(TwoMapKeys, b, SQL::ColumnFlag::MapKey),
                PLOVY_SQL_FIELD(TwoMapKeys, c, SQL::ColumnFlag::MapKey)};
    }
};

struct NoPrimary {
    int32_t a = 0;
    std::string b;
    static std::vector<SQL::SQLColumn<NoPrimary>> SQLColumns() {
        return {PLOVY_SQL_FIELD(NoPrimary, a), PLOVY_SQL_FIELD(NoPrimary, b)};
    }
};

} // namespace Plovy::Testing

#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "sdk/core/manager/PlovyMonoManager.h"
#include "sdk/core/sql/SQLDBObject.h"

namespace Plovy::SQL {

// Opens each database file once and keeps it open until it is closed. The map is safe for concurrent use.
class SQLDBManager : public PlovyMonoManager<SQLDBManager> {
public:
    // The open database of that name, opened on first use; none (and an error line) when it cannot be.
    static std::shared_ptr<SQLDBObject> GetDB(std::string_view name);
    static void CloseDB(std::string_view name);
    static void CloseAll();

    ~SQLDBManager() override;

private:
    friend class PlovyMonoManager<SQLDBManager>;
    SQLDBManager() = default;

    void CloseAllLocked();

    std::mutex mutex_;
    std::map<std::string, std::shared_ptr<SQLDBObject>, std::less<>> dbMap_;
};

} // namespace Plovy::SQL

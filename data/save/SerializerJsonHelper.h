#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "data/save/SaveData.h"
#include "data/save/SaveJson.h"
#include "data/save/SaveType.h"

namespace Kestrune {

// The JSON adapter through which objects become text and back: the save records' JSON form, not indented,
// absent values written as null. Malformed text throws (nlohmann::json::exception or std::invalid_argument).
class SerializerJsonHelper {
public:
    static std::string ToJson(const SaveData& obj) { return Dump(obj.ToJson()); }
    template <typename T>
    static std::string ToJson(const T& obj) {
        return Dump(SaveJson::ToJson(obj));
    }

    template <typename T>
    static T ToObject(std::string_view json) {
        T obj{};
        SaveJson::Read(SaveJson::Json::parse(json), obj);
        return obj;
    }

    // A new record of `objectType` read from `json`.
    static std::unique_ptr<SaveData> ToObject(const SaveType& objectType, std::string_view json) {
        auto record = objectType.create();
        record->FromJson(SaveJson::Json::parse(json));
        return record;
    }

private:
    static std::string Dump(const SaveJson::Json& json) {
        return json.dump(-1, ' ', false, SaveJson::Json::error_handler_t::replace);
    }
};

} // namespace Kestrune

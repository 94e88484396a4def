#pragma once

#include <string>
#include <string_view>

#include "data/save/ISaveData.h"
#include "data/save/SaveEnvironment.h"
#include "data/save/SaveJson.h"

namespace Kestrune {

// Base of every save record: stored as JSON text under "Kestrune." + the class name.
class SaveData : public ISaveData {
public:
    static constexpr std::string_view kKeyPrefix = "Kestrune.";

    void InitNotSavedOrVersionChanged() override {}
    void Save() override;
    void Clear() override;
    void Write() override;

    // Runs once after a load that found a different application version; the record adapts what it read.
    virtual void UpgradeFromVersion(const std::string& /*previousVersion*/) {}

    virtual std::string_view ClassName() const = 0;
    std::string Key() const { return std::string(kKeyPrefix) + std::string(ClassName()); }

    virtual SaveJson::Json ToJson() const = 0;
    // Fills the record from its JSON object; throws on malformed text.
    virtual void FromJson(const SaveJson::Json& json) = 0;
    std::string ToJsonText() const;

    // Gives the record the stores it writes to. A record nested inside another one saves its holder.
    void Attach(const SaveEnvironment* environment) { environment_ = environment; }
    void NestIn(SaveData* holder) { holder_ = holder; }
    const SaveEnvironment* environment() const { return environment_; }

protected:
    SaveData() = default;
    SaveData(const SaveData&) = default;
    SaveData& operator=(const SaveData&) = default;
    // Called before the record is turned into text (stamps, flags).
    virtual void BeforeWrite() {}

private:
    const SaveEnvironment* environment_ = nullptr;
    SaveData* holder_ = nullptr;
};

// Implements the JSON and name hooks of a record class from its member list.
template <typename Derived>
class SaveRecord : public SaveData {
public:
    std::string_view ClassName() const override { return Derived::kClassName; }
    SaveJson::Json ToJson() const override { return SaveJson::ToJson(static_cast<const Derived&>(*this)); }
    void FromJson(const SaveJson::Json& json) override { SaveJson::Read(json, static_cast<Derived&>(*this)); }
};

} // namespace Kestrune

#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sdk/core/json/JsonRecord.h"
#include "sdk/guild/core/BaseData.h"

namespace Plovy::Guild {

// One chat channel as the guild server sends it.
struct ChannelObject {
    std::string groupId;
    std::string channelType;
    std::string subType;
    std::string channelCode;
    bool isJoined = false;
};
PLOVY_JSON_RECORD(ChannelObject, groupId, channelType, subType, channelCode, isJoined)

struct ChannelType {
    static constexpr const char* c2c = "c2c";
    static constexpr const char* guild = "guild";
    static constexpr const char* world = "world";
};

using ChannelRef = std::shared_ptr<ChannelObject>;

// The channels of one type.
struct ChannelTypeList {
    std::string channelType;
    std::vector<ChannelRef> items;

    // The shared list of unknown types ("EmptyList"): never filled.
    static const ChannelTypeList& Empty();
};

// The chat channels the guild server assigned, by group id and by type. Not part of any record's JSON.
class ChannelMap : public BaseData {
public:
    void AddOrUpdate(const ChannelRef& channel);
    void AddList(const std::vector<ChannelRef>& list);
    void Remove(const std::string& groupId);
    void Remove(const ChannelRef& channel);
    void Clear();
    size_t Count() const { return mainMap_.size(); }
    ChannelRef operator[](const std::string& groupId) const;
    const ChannelTypeList& GetChannelList(const std::optional<std::string>& type) const;
    // The types in the order first added.
    std::vector<std::string> GetChannelTypes() const;

private:
    void AddToType(const ChannelRef& channel);
    void RemoveFromType(const ChannelRef& channel);

    std::map<std::string, ChannelRef> mainMap_;
    std::vector<std::pair<std::string, ChannelTypeList>> typeList_;
};

} // namespace Plovy::Guild

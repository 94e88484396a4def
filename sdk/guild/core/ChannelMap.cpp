#include "sdk/guild/core/ChannelMap.h"

#include <algorithm>

namespace Plovy::Guild {

const ChannelTypeList& ChannelTypeList::Empty() {
    static const ChannelTypeList empty{"EmptyList", {}};
    return empty;
}

void ChannelMap::AddOrUpdate(const ChannelRef& channel) {
    if (!channel || channel->groupId.empty()) return;
    auto found = mainMap_.find(channel->groupId);
    if (found != mainMap_.end()) {
        if (found->second == channel) return;
        AddToType(channel);
        RemoveFromType(found->second);
        found->second = channel;
        return;
    }
    AddToType(channel);
    mainMap_.emplace(channel->groupId, channel);
}

void ChannelMap::AddList(const std::vector<ChannelRef>& list) {
    for (const ChannelRef& channel : list) AddOrUpdate(channel);
}

void ChannelMap::AddToType(const ChannelRef& channel) {
    if (!channel || channel->channelType.empty()) return;
    auto found = std::find_if(typeList_.begin(), typeList_.end(),
                              [&](const auto& entry) { return entry.first == channel->channelType; });
    if (found == typeList_.end()) {
        typeList_.emplace_back(channel->channelType, ChannelTypeList{channel->channelType, {}});
        found = typeList_.end() - 1;
    }
    found->second.items.push_back(channel);
}

void ChannelMap::RemoveFromType(const ChannelRef& channel) {
    if (!channel) return;
    for (auto& [type, list] : typeList_) {
        if (type != channel->channelType) continue;
        auto item = std::find(list.items.begin(), list.items.end(), channel);
        if (item != list.items.end()) list.items.erase(item);  // an emptied list stays
        return;
    }
}

void ChannelMap::Remove(const std::string& groupId) {
    if (groupId.empty()) return;
    auto found = mainMap_.find(groupId);
    if (found == mainMap_.end()) return;
    ChannelRef channel = found->second;
    mainMap_.erase(found);
    RemoveFromType(channel);
}

void ChannelMap::Remove(const ChannelRef& channel) {
    if (channel) Remove(channel->groupId);
}

void ChannelMap::Clear() {
    mainMap_.clear();
    typeList_.clear();
}

ChannelRef ChannelMap::operator[](const std::string& groupId) const {
    auto found = mainMap_.find(groupId);
    return found == mainMap_.end() ? nullptr : found->second;
}

const ChannelTypeList& ChannelMap::GetChannelList(const std::optional<std::string>& type) const {
    if (!type || type->empty()) return ChannelTypeList::Empty();
    for (const auto& [key, list] : typeList_) {
        if (key == *type) return list;
    }
    return ChannelTypeList::Empty();
}

std::vector<std::string> ChannelMap::GetChannelTypes() const {
    std::vector<std::string> types;
    for (const auto& entry : typeList_) types.push_back(entry.first);
    return types;
}

} // namespace Plovy::Guild

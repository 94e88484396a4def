/*
 * Holds the chat calls that go to the guild server over HTTP: channels and their history, the
 * text-chat switch, appeals, complaints and translation. Request wraps a call so that its answer
 * is dropped when the module is gone, and EventOf packs code, data and message into an event for
 * the callback. A successful channel join takes two stages, first the server's answer and then the
 * messaging join through JoinGroup, and the callback waits for the second. The channel map in the
 * module's setting is shared state that list and join answers update.
 */
#include "sdk/core/platform/SdkPlatform.h"
#include "sdk/guild/modules/GuildInteractive.h"

namespace Plovy::Guild {

namespace {

// The response may be null, and it is borrowed for the length of the call. Code that needs it
// later must copy it, as JoinChannel does.
template <typename R>
using Done = std::function<void(GuildInteractive& module, int32_t code, const R* response,
                                const std::optional<std::string>& message)>;

// A guild-server call whose answer reaches `done` while the module lives.
template <typename R>
std::shared_ptr<Http::HttpObject> Request(GuildInteractive& module, Http::HTTPMethodType method, const RequestPathObject& path,
                                          Http::RequestBody body, bool invalid, Done<R> done) {
    // A weak pointer, so a pending request does not keep the module alive. It works only for a
    // module owned by a shared_ptr; otherwise weak_from_this is empty, the lock fails and no
    // answer is delivered.
    std::weak_ptr<GuildModuleBase> self = module.weak_from_this();
    GuildHttpResponseEvent<R> answer = [self, done](int32_t code, const R* response, const std::optional<std::string>& message) {
        // The locked pointer holds the module for the whole of done, even if a callback releases
        // the last other owner. The cast back holds because Request accepts only a
        // GuildInteractive.
        if (std::shared_ptr<GuildModuleBase> alive = self.lock()) done(static_cast<GuildInteractive&>(*alive), code, response, message);
    };
    return BaseResponse::StartRequest<R>(path.GetRequestUrl(), method, std::move(body), std::move(answer), invalid);
}

// Code and data are independent: a response that comes with an error code is still copied into the
// event, and without a response the data keeps its default value. The copy lets callers pass the
// address of a local.
template <typename R>
MessageEventData<R> EventOf(MessageEventType type, int32_t code, const R* response, const std::optional<std::string>& message) {
    MessageEventData<R> event(type);
    event.code = code;
    if (response) event.data = *response;
    event.eventMsg = message;
    return event;
}

// Ids become path segments, where a raw slash, as in a/b, would split one id into two segments.
std::string EscapedId(const std::string& id) { return Http::HttpManagerBase::EscapeURL(id); }

} // namespace

std::shared_ptr<Http::HttpObject> GuildInteractive::GetChannelMessageList(const std::string& pGroupId, int64_t pStartMsgSeqId,
                                                                          int32_t pCount,
                                                                          MessageDelgate<MessageListData> callback) {
    const std::string id = EscapedId(pGroupId);
    RequestPathObject path("groups/" + id + "/messages");
    // Only a positive start id is sent. With 120 and a count of 20 the keywords are maxMsgId=120
    // and size=20; with 0 there is just size=20.
    if (pStartMsgSeqId > 0) path.AddKeyword("maxMsgId", std::to_string(pStartMsgSeqId));
    path.AddKeyword("size", std::to_string(pCount));
    // The result of IsParamsValid is used directly as the invalid argument: true marks the request
    // as one to refuse.
    return Request<MessageListResponse>(
        *this, Http::HTTPMethodType::GET, path, std::nullopt, IsParamsValid({id}),
        [pGroupId, callback](GuildInteractive& module, int32_t code, const MessageListResponse* response,
                             const std::optional<std::string>& message) {
            // Built before the code is looked at, so a failed call still delivers a list that
            // names the group and has no messages.
            MessageListData list;
            list.targetID = pGroupId;
            if (code == 0 && response) {
                for (const auto& item : response->messages) {
                    // Empty slots reach the converter as null, and entries it gives no result for
                    // are left out. A page of 20 with two such entries gives 18 messages, so a
                    // short list does not prove that the history has ended.
                    if (auto entity = module.ConverServerMsgToLocalMsg(item ? &*item : nullptr)) list.AddMessage(&*entity);
                }
            }
            module.CallEvent<MessageListData>(callback, EventOf(MessageEventType::getChannelMessages, code, &list, message));
        });
}

std::shared_ptr<Http::HttpObject> GuildInteractive::GetChannelList(MessageDelgate<ChannelGroup> callback) {
    return Request<ChannelGroup>(*this, Http::HTTPMethodType::GET, RequestPathObject("groups"), std::nullopt, false,
                                 [callback](GuildInteractive& module, int32_t code, const ChannelGroup* response,
                                            const std::optional<std::string>& message) {
                                     // The map is replaced only by a good answer; after a failure
                                     // the known channels stay. Without a setting the map step is
                                     // skipped, yet the callback is still answered.
                                     if (code == 0 && response && module.Setting()) {
                                         ChannelMap& map = module.Setting()->channelMap;
                                         map.Clear();
                                         for (const auto* list : {&response->languageChannels, &response->serviceChannels}) {
                                             // The channels are copied into objects of their own,
                                             // because the response does not outlast this call
                                             // while the map entries do.
                                             for (const ChannelObject& channel : *list)
                                                 map.AddOrUpdate(std::make_shared<ChannelObject>(channel));
                                         }
                                     }
                                     module.CallEvent<ChannelGroup>(
                                         callback, EventOf(MessageEventType::getChannelList, code, response, message));
                                 });
}

std::shared_ptr<Http::HttpObject> GuildInteractive::JoinChannel(const std::string& pGroupId,
                                                                MessageDelgate<JoinChannelResponse> callback) {
    const std::string id = EscapedId(pGroupId);
    RequestPathObject path("groups/" + id);
    path.AddKeyword("action", "join");
    return Request<JoinChannelResponse>(
        *this, Http::HTTPMethodType::PUT, path, std::string("{}"), IsParamsValid({id}),
        [pGroupId, callback](GuildInteractive& module, int32_t code, const JoinChannelResponse* response,
                             const std::optional<std::string>& message) {
            // A refusal by the server ends the call here: no map entry changes and no messaging
            // join starts.
            if (code != 0) {
                module.CallEvent<JoinChannelResponse>(callback, EventOf(MessageEventType::joinChannel, code, response, message));
                return;
            }
            ChannelMap& map = module.Setting()->channelMap;
            const std::string quit = response ? response->quitGroupId.value_or("") : std::string();
            if (!quit.empty() && quit == pGroupId) {
                if (ChannelRef entry = map[quit]) entry->isJoined = false;
                module.QuitGroup(quit, [](const MesssageEventBase& event) { GuildDLog::LogFormat("quitGroup.code={0}", event.code); });
            }
            // The lookup is tested because the group may not be in the map; then only the flag is
            // skipped and the join goes on.
            if (ChannelRef entry = map[pGroupId]) entry->isJoined = true;
            // Copied because the messaging join may answer after this response is gone.
            std::optional<JoinChannelResponse> data;
            if (response) data = *response;
            std::weak_ptr<GuildModuleBase> self = module.weak_from_this();
            // From here the code comes from the messaging join, not from the server. If the server
            // accepts but the join reports -1, the event carries -1 together with the server's
            // data.
            module.JoinGroup(pGroupId, [self, data, callback](const MesssageEventBase& joined) {
                auto alive = self.lock();
                if (!alive) return;
                static_cast<GuildInteractive&>(*alive).CallEvent<JoinChannelResponse>(
                    callback, EventOf(MessageEventType::joinChannel, joined.code, data ? &*data : nullptr, joined.eventMsg));
            });
        });
}

std::shared_ptr<Http::HttpObject> GuildInteractive::JoinWorldChannel(const std::string& appLanguage, MessageDelgate<> callback) {
    RequestPathObject path("world-groups");
    path.AddKeyword("languageCode", appLanguage);
    return Request<WorldChannelReponse>(
        *this, Http::HTTPMethodType::GET, path, std::nullopt, IsParamsValid({appLanguage}),
        [callback](GuildInteractive& module, int32_t code, const WorldChannelReponse* response,
                   const std::optional<std::string>& message) {
            // A good answer only names the channel. ChangeWorldChannel does the move and takes
            // over the callback, so returning here keeps it from being answered twice.
            if (code == 0 && response) {
                const ChannelTypeList& worlds = module.Setting()->channelMap.GetChannelList(std::string(ChannelType::world));
                // The first world entry counts as the current channel. Its id is copied as a
                // string, because the move may later remove that entry from the map.
                const std::string last = worlds.items.empty() ? std::string() : worlds.items.front()->groupId;
                module.ChangeWorldChannel(last, response->groupId, callback);
                return;
            }
            MesssageEventBase event(MessageEventType::joinWorldChannel);
            event.code = code;
            if (response) event.data = response->groupId;
            event.eventMsg = message;
            module.CallEvent<void>(callback, event);
        });
}

// From w1 to w2 this quits w1, joins w2 and, once joined, swaps the map entries. With no last id
// there is no quit. When both ids are equal nothing is quit, the join is repeated and the entry
// stays.
void GuildInteractive::ChangeWorldChannel(const std::string& pLastId, const std::string& pNowId, MessageDelgate<> callback) {
    std::weak_ptr<GuildModuleBase> self = weak_from_this();
    if (!pLastId.empty() && pLastId != pNowId) {
        // The quit result goes out as a module event, not to the callback, and the join below
        // starts without waiting for it.
        QuitGroup(pLastId, [self](const MesssageEventBase& event) {
            if (auto alive = self.lock()) static_cast<GuildInteractive&>(*alive).RaiseEvent(event);
        });
    }
    JoinGroup(pNowId, [self, pLastId, pNowId, callback](const MesssageEventBase& joined) {
        auto alive = self.lock();
        if (!alive) return;
        auto& module = static_cast<GuildInteractive&>(*alive);
        MesssageEventBase event(MessageEventType::joinWorldChannel);
        event.code = joined.code;
        event.data = pNowId;
        if (joined.code != 0) {
            event.eventMsg = "join faild.";
        } else {
            ChannelMap& map = module.Setting()->channelMap;
            auto channel = std::make_shared<ChannelObject>();
            channel->groupId = pNowId;
            channel->channelType = ChannelType::world;
            map.AddOrUpdate(channel);
            // Without this test a repeated join would remove the entry added just above.
            if (pLastId != pNowId) map.Remove(pLastId);
        }
        module.CallEvent<void>(callback, event);
    });
}

std::shared_ptr<Http::HttpObject> GuildInteractive::GetTextChatEnabled(const std::string& clientVersion,
                                                                       const std::string& appLanguage,
                                                                       MessageDelgate<TextChatEnabledData> callback) {
    const Platform::DeviceDescription device = Platform::SdkPlatform::Device().Describe();
    RequestPathObject path("switches");
    // A fixed text, unlike the system version, language and model, which come from the device
    // description.
    path.AddKeyword("platform", "Linux");
    path.AddKeyword("clientVersion", clientVersion);
    path.AddKeyword("systemVersion", device.operatingSystem);
    path.AddKeyword("appLanguage", appLanguage);
    path.AddKeyword("systemLanguage", device.systemLanguage);
    // Without a setting the version is an empty string, and the request is still made.
    path.AddKeyword("protocolVersion", setting_ ? setting_->Version : std::string());
    path.AddKeyword("brand", device.deviceModel);
    return Request<TextChatEnabledData>(*this, Http::HTTPMethodType::GET, path, std::nullopt, false,
                                        [callback](GuildInteractive& module, int32_t code, const TextChatEnabledData* response,
                                                   const std::optional<std::string>& message) {
                                            module.CallEvent<TextChatEnabledData>(
                                                callback, EventOf(MessageEventType::textChatEnabled, code, response, message));
                                        });
}

namespace {

// Group g1, message m5 and appeals give teams/g1/messages/m5/appeals. A null message leaves its
// segment empty, which is tolerable only because both callers then mark the request invalid.
std::string MessagePath(const std::string& group, const GuildMessageEntity* entity, const char* what) {
    return "teams/" + EscapedId(group) + "/messages/" + EscapedId(entity ? entity->serverMsgId : std::string()) + "/" + what;
}

// Yields an empty string for a null message or one without a text part, so the body can be built
// whether or not the call is then refused.
std::string TextOf(const GuildMessageEntity* entity) {
    return entity && entity->textElem ? entity->textElem->text : std::string();
}

} // namespace

std::shared_ptr<Http::HttpObject> GuildInteractive::AppealMessage(const std::string& reason, const GuildMessageEntity* msgEntity,
                                                                  MessageDelgate<AppealMessageData> callback) {
    return AppealMessage(GroupOrGuild(std::nullopt), reason, msgEntity, std::move(callback));
}

std::shared_ptr<Http::HttpObject> GuildInteractive::AppealMessage(const std::string& pGroupId, const std::string& reason,
                                                                  const GuildMessageEntity* msgEntity,
                                                                  MessageDelgate<AppealMessageData> callback) {
    AppealMessageData::Request body;
    body.msgContent = TextOf(msgEntity);
    body.reason = reason;
    // A message without a text cannot be named on the server: the call is refused like a missing id.
    const bool invalid = IsParamsValid({EscapedId(pGroupId)}) || !msgEntity || !msgEntity->textElem;
    return Request<AppealMessageData>(*this, Http::HTTPMethodType::POST,
                                      RequestPathObject(MessagePath(pGroupId, msgEntity, "appeals")), DataConvert::ToJson(body),
                                      invalid,
                                      [callback](GuildInteractive& module, int32_t code, const AppealMessageData* response,
                                                 const std::optional<std::string>& message) {
                                          module.CallEvent<AppealMessageData>(
                                              callback, EventOf(MessageEventType::appealMessage, code, response, message));
                                      });
}

std::shared_ptr<Http::HttpObject> GuildInteractive::ComplaintMessage(const std::string& reason,
                                                                     const GuildMessageEntity* msgEntity,
                                                                     MessageDelgate<ComplaintMessageData> callback) {
    return ComplaintMessage(GroupOrGuild(std::nullopt), reason, msgEntity, std::move(callback));
}

std::shared_ptr<Http::HttpObject> GuildInteractive::ComplaintMessage(const std::string& pGroupId, const std::string& reason,
                                                                     const GuildMessageEntity* msgEntity,
                                                                     MessageDelgate<ComplaintMessageData> callback) {
    ComplaintMessageData::Request body;
    body.reason = reason;
    // Stays unset when there is no message, which differs from an empty user id.
    body.msgUserId = msgEntity ? msgEntity->sender : std::nullopt;
    body.msgContent = TextOf(msgEntity);
    const bool invalid = IsParamsValid({EscapedId(pGroupId)}) || !msgEntity || !msgEntity->textElem;
    return Request<ComplaintMessageData>(*this, Http::HTTPMethodType::POST,
                                         RequestPathObject(MessagePath(pGroupId, msgEntity, "complaints")),
                                         DataConvert::ToJson(body), invalid,
                                         [callback](GuildInteractive& module, int32_t code, const ComplaintMessageData* response,
                                                    const std::optional<std::string>& message) {
                                             module.CallEvent<ComplaintMessageData>(
                                                 callback, EventOf(MessageEventType::complaintMessage, code, response, message));
                                         });
}

std::shared_ptr<Http::HttpObject> GuildInteractive::TranslateText(const std::string& originalMsg,
                                                                  const std::string& targetLanguage,
                                                                  MessageDelgate<TranslateData> callback) {
    TranslateData::TranslateRequest body;
    body.targetLanguage = targetLanguage;
    body.originalMsg = originalMsg;
    return Request<TranslateData>(*this, Http::HTTPMethodType::POST, RequestPathObject("messages/translations"),
                                  DataConvert::ToJson(body), false,
                                  [body, callback](GuildInteractive& module, int32_t code, const TranslateData* response,
                                                   const std::optional<std::string>& message) {
                                      std::optional<TranslateData> data;
                                      if (response) {
                                          data = *response;
                                          // The original text and target language are put back
                                          // from the request, overwriting whatever the server sent
                                          // in them. Callers with several translations under way
                                          // can match the answers by these two fields.
                                          data->originalMsg = body.originalMsg;
                                          data->targetLanguage = body.targetLanguage;
                                      }
                                      module.CallEvent<TranslateData>(
                                          callback, EventOf(MessageEventType::translateText, code, data ? &*data : nullptr, message));
                                  });
}

} // namespace Plovy::Guild

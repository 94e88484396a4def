#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sdk/core/http/IHttpClient.h"
#include "sdk/core/json/DataConvert.h"
#include "sdk/core/rest/HttpEvent.h"
#include "sdk/core/rest/HttpObject.h"
#include "sdk/core/rest/IHttpManager.h"
#include "sdk/core/update/PlovyUpdateManager.h"

namespace Plovy::Http {

// What every REST manager shares: the headers its requests carry, the requests queued or in flight keyed by
// request number, the per-frame poll, the events and the content hooks. Main thread only.
class HttpManagerBase : public IHttpManager {
public:
    using ContentHook = std::function<std::string(const std::string&)>;

    // Optional transforms of request and response bytes; absent unless a host sets them.
    ContentHook EncryptContentDelgate;
    ContentHook DecryptContentDelgate;
    // Reports request steps to the SDK tracking hook.
    bool IsTrackRequest = false;
    // Requests are created with content encryption.
    bool UseCrypto = false;
    // A request sending longer than this many milliseconds is reported slow; negative is off.
    int64_t slowTimeBoundaries = -1;

    HttpEvent<int32_t> OnHttpTimeTooLong;     // the number of slow requests, whenever that set changes
    HttpEvent<HttpObject&> OnHttpStartEvent;  // a request was handed to the transport
    HttpEvent<HttpObject&> OnHttpFinishedEvent;

    const std::string& Tag() const override { return tag_; }
    std::string defaultHttpVersion() const override { return "1.1"; }
    std::string EnCryptData(const std::string& bytes) override;
    std::string DeCryptData(const std::string& bytes) override;
    void AddSlowHttpObject(const std::shared_ptr<HttpObject>& request) override;
    void OnHttpStartSend(HttpObject& request) override;
    void OnHttpFinished(HttpObject& request) override;
    void Add(const std::shared_ptr<HttpObject>& request) override;
    void Remove(int32_t key) override;
    void Track(std::string_view step, const HttpObject& request) override;
    IHttpClient& HttpClient() override;
    // Carries this manager's requests over another client (a host's own, or a test's); none restores the
    // shared main client.
    void SetHttpClient(std::shared_ptr<IHttpClient> client) { client_ = std::move(client); }

    // Public headers in insertion order, then custom headers as their JSON text; a custom header replaces a
    // public one of the same key.
    void InitHeaderData(HttpObject& request) const;
    // Adds or replaces; an empty key or value is ignored.
    void SetPublicHeader(const std::string& key, const std::string& value);
    // Adds or replaces a header sent as the value's JSON text; an empty key or a null value is ignored.
    void AddCustomHeader(const std::string& key, const Json& value);
    // Entries of the "ClientData" header; later requests carry them.
    void SetClientFields(const JsonDictionary& fields);
    void SetClientField(const std::string& key, const Json& value);
    // Drops every queued or running request without calling its callback.
    void ClearAllHttpRequest();
    // The per-frame poll of every request in the map.
    void UpdateHttp();

    size_t RequestCount() const { return httpObjectMap_.size(); }
    size_t SlowRequestCount() const { return slowHttpObjectMap_.size(); }

    static std::string EscapeURL(const std::string& text);
    static std::string UnEscapeURL(const std::string& text);
    // True when there is at least one text and one of them is empty: the parameters are invalid.
    static bool IsParamsValid(std::initializer_list<std::string_view> texts);
    static bool IsParamsValid(const std::vector<std::string>& texts);

protected:
    explicit HttpManagerBase(std::string className);
    ~HttpManagerBase() override;
    HttpManagerBase(const HttpManagerBase&) = delete;
    HttpManagerBase& operator=(const HttpManagerBase&) = delete;

    // Once: the per-frame registration, the client data and its header, the "Inited." line.
    void InitBase();
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    const std::string& ClassName() const { return className_; }

private:
    std::string tag_ = "Http";
    const std::string className_;
    HttpHeaderMap publicHeaders_;
    std::vector<std::pair<std::string, std::shared_ptr<const Json>>> customHeaders_;
    std::shared_ptr<Json> customClientData_;
    std::map<int32_t, std::shared_ptr<HttpObject>> httpObjectMap_;
    std::map<int32_t, std::shared_ptr<HttpObject>> slowHttpObjectMap_;
    std::vector<std::shared_ptr<HttpObject>> updateList_;
    std::shared_ptr<IHttpClient> client_;
    std::optional<PlovyUpdateManager::UpdateEntry> updateEntry_;
    bool isInited_ = false;
};

} // namespace Plovy::Http

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Plovy::Http {

class HttpObject;
class IHttpClient;
class BlockingHttpClient;

// What a request object needs of the manager that polls it.
class IHttpManager {
public:
    virtual ~IHttpManager() = default;

    virtual const std::string& Tag() const = 0;
    virtual std::string defaultHttpVersion() const = 0;
    virtual std::string EnCryptData(const std::string& bytes) = 0;
    virtual std::string DeCryptData(const std::string& bytes) = 0;
    virtual void AddSlowHttpObject(const std::shared_ptr<HttpObject>& request) = 0;
    virtual void OnHttpStartSend(HttpObject& request) = 0;
    virtual void OnHttpFinished(HttpObject& request) = 0;
    virtual void Add(const std::shared_ptr<HttpObject>& request) = 0;
    virtual void Remove(int32_t key) = 0;
    virtual void Track(std::string_view step, const HttpObject& request) = 0;
    // The main-thread client that carries this manager's requests.
    virtual IHttpClient& HttpClient() = 0;
};

} // namespace Plovy::Http

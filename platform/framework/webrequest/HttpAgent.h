#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Framework {

// The framework's own HTTP transfers (web requests and downloads), polled on the main thread. Only http and
// https, TLS verified. An answer that has neither a length nor chunks ends only with its connection, which
// cannot tell a whole body from a cut one: it fails.
class HttpAgent {
public:
    struct Outcome {
        bool success = false;  // the transfer ended whole with an HTTP 2xx status
        int status = 0;
        std::string errorMessage;
    };
    // Takes the body as it arrives; false stops the transfer, which then fails.
    using BodySink = std::function<bool(std::string_view chunk)>;
    using Completion = std::function<void(const Outcome&)>;

    HttpAgent();
    ~HttpAgent();
    HttpAgent(const HttpAgent&) = delete;
    HttpAgent& operator=(const HttpAgent&) = delete;

    // A GET, or a POST of `postData`. The completion runs inside a later Poll.
    void Start(const std::string& url, const std::optional<std::string>& postData, int timeoutSeconds, BodySink sink,
               Completion completion);
    // Advances the transfers and runs the completions of those that ended.
    void Poll();
    // Ends every transfer without its completion.
    void AbortAll();
    size_t ActiveCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace Framework

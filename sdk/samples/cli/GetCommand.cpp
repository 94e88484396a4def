/*
 * Adds the "get" subcommand, which sends one GET through the REST layer and prints the code, the
 * envelope and any error text. The callback starts the host, hands the request to a singleton HTTP
 * manager and then drives the frame loop and the HTTP client itself until the completion lambda
 * has filled a local optional or a deadline passes. The exit code is 0 only when an answer arrived
 * with code 0.
 */
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "sdk/core/rest/BaseResponse.h"
#include "sdk/core/rest/HttpManager.h"
#include "sdk/core/rest/MainHttpClient.h"
#include "sdk/samples/cli/SampleHost.h"

namespace Plovy::Samples {

namespace {

// The sample's own REST manager.
class SampleHttpManager final : public Http::HttpManager<SampleHttpManager> {
    // The constructor is private, so the manager base needs this friendship to create the
    // instance.
    friend class PlovyMonoManager<SampleHttpManager>;
    SampleHttpManager() {
        SetTag("Sample");
        SetPublicHeader("SDKVersion", "1.0");
    }
};

struct GetOptions {
    std::string url;
    int timeout = 60;
};

struct Answer {
    std::optional<Http::BaseResponse<Json>> response;
    std::string message;
    int32_t code = 0;
};

} // namespace

void AddGetCommand(CLI::App& app, SampleHost& host) {
    auto options = std::make_shared<GetOptions>();
    CLI::App* command = app.add_subcommand(
        "get", "GET a URL through the REST layer and print the code and the envelope {code, message, data}");
    command->add_option("url", options->url, "http:// or https:// URL")->required();
    command->add_option("--timeout", options->timeout, "whole-request timeout in seconds")->capture_default_str();
    command->callback([&host, options] {
        host.Start();
        std::optional<Answer> answer;
        SampleHttpManager::Instance().StartGetResponse<Http::BaseResponse<Json>>(
            options->url, nullptr,
            [&answer](const Http::BaseResponse<Json>* response, const std::string& message, int32_t code) {
                // The response is copied because it is printed after this lambda has returned; a
                // null pointer becomes an empty optional.
                answer = Answer{response ? std::optional(*response) : std::nullopt, message, code};
            },
            options->timeout);

        // Resends included, the answer comes within five whole timeouts.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5 * options->timeout + 5);
        // Nothing else drives the request while this command blocks. With the default timeout of
        // 60 the loop gives up after 5 * 60 + 5 = 305 seconds.
        while (!answer && std::chrono::steady_clock::now() < deadline) {
            host.RunFrames(1);
            Http::MainHttpClient::Client().Wait(10);
        }
        if (!answer) {
            fmt::print("no answer\n");
            host.exitCode = 1;
            return;
        }
        fmt::print("code = {}\n", answer->code);
        if (answer->response) fmt::print("response = {}\n", Json(*answer->response).dump(2));
        // Parsing with exceptions off keeps an error text that is not JSON from throwing here.
        if (!answer->message.empty()) fmt::print("error = {}\n", Json::parse(answer->message, nullptr, false).dump(2));
        host.exitCode = answer->code == 0 ? 0 : 1;
    });
}

} // namespace Plovy::Samples

#pragma once

#include <string>

#include "sdk/core/rest/HttpObject.h"

namespace Plovy::Http {

// The request of a call whose required parameters are missing: nothing is sent; at the next poll its error
// handler gets code 4 and a record holding only the text.
class HttpPamarsInvalid final : public HttpObject {
public:
    explicit HttpPamarsInvalid(std::string url, std::string text = "Params is invaild");

    HttpErorEvent onError;

protected:
    void WaitSendUpdate() override;
    void RaiseError(int32_t code) override;
    void DropHandlers() override { onError = nullptr; }
};

} // namespace Plovy::Http

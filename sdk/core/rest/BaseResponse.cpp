#include "sdk/core/rest/BaseResponse.h"

namespace Plovy::Http {

bool HasEnvelopeCode(std::string_view body) {
    const Json parsed = Json::parse(body, nullptr, false);
    if (!parsed.is_object()) return false;
    auto code = parsed.find("code");
    return code != parsed.end() && code->is_number_integer();
}

} // namespace Plovy::Http

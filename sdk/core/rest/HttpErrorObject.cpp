#include "sdk/core/rest/HttpErrorObject.h"

#include "sdk/core/json/DataConvert.h"

namespace Plovy::Http {

std::string HttpErrorObject::ToString() const { return DataConvert::ToJson(*this).value_or(""); }

std::string HttpErrorObject::ToLogString() const {
    HttpErrorObject withoutBody = *this;
    withoutBody.responseJson.reset();
    return withoutBody.ToString();
}

} // namespace Plovy::Http

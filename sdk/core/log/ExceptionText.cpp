#include "sdk/core/log/ExceptionText.h"

#include <typeinfo>

#include "sdk/core/util/TypeName.h"

namespace Plovy {

std::string DescribeException(const std::exception& error) {
    return DemangledName(typeid(error)) + ": " + error.what();
}

std::string DescribeCurrentException() {
    try {
        throw;
    } catch (const std::exception& error) {
        return DescribeException(error);
    } catch (...) {
        return "unknown exception";
    }
}

std::string CurrentExceptionMessage() {
    try {
        throw;
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "unknown exception";
    }
}

} // namespace Plovy

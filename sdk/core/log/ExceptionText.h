#pragma once

#include <exception>
#include <string>

namespace Plovy {

// An exception's description: its kind and its message ("std::runtime_error: disk full").
std::string DescribeException(const std::exception& error);
// The description of the exception being handled; call inside a catch block.
std::string DescribeCurrentException();
// The message alone of the exception being handled.
std::string CurrentExceptionMessage();

} // namespace Plovy

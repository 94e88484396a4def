#pragma once

#include <string>

namespace Kestrune {

// A data module: set up from its text in the data-module blob, or from its defaults.
class BaseDataModule {
public:
    virtual ~BaseDataModule() = default;
    virtual void InitDefault() = 0;
    virtual void SetDataJson(const std::string& info) = 0;
    virtual std::string GetDataJson() const = 0;
};

} // namespace Kestrune

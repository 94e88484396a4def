#include "sdk/services/mail/MailRecords.h"

#include <charconv>
#include <limits>

namespace Plovy::Mail {

uint64_t ReadRewardCount(const Json& value) {
    constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();
    if (value.is_number_unsigned()) return value.get<uint64_t>();
    if (value.is_number_integer()) return value.get<int64_t>() < 0 ? 0 : static_cast<uint64_t>(value.get<int64_t>());
    if (value.is_number_float()) {
        const double count = value.get<double>();
        if (!(count > 0)) return 0;
        if (count >= 18446744073709551615.0) return kMax;
        return static_cast<uint64_t>(count);
    }
    return 0;
}

int32_t MailReward::BagCount() const {
    constexpr uint64_t kMax = static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
    return static_cast<int32_t>(count > kMax ? kMax : count);
}

std::optional<int32_t> MailReward::ItemId() const {
    if (!id || id->empty()) return std::nullopt;
    int32_t value = 0;
    const char* end = id->data() + id->size();
    auto [used, error] = std::from_chars(id->data(), end, value);
    if (error != std::errc() || used != end) return std::nullopt;
    return value;
}

} // namespace Plovy::Mail

#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>

#include "sdk/core/json/DataConvert.h"
#include "sdk/core/log/ExceptionText.h"
#include "sdk/guild/core/GuildDLog.h"

namespace Plovy::Guild {

// A record's typed view of one of its JSON text fields, parsed on first use and kept while the same class is
// asked for. Not part of the record's JSON; a copied record starts without it.
class ParsedSlot {
public:
    ParsedSlot() = default;
    ParsedSlot(const ParsedSlot&) {}
    ParsedSlot& operator=(const ParsedSlot&) {
        value_.reset();
        return *this;
    }

    // The text read as an M; none for an empty text or one that does not parse.
    template <typename M>
    std::shared_ptr<M> Get(const std::optional<std::string>& text) const {
        try {
            if (auto* kept = std::any_cast<std::shared_ptr<M>>(&value_)) return *kept;
            std::shared_ptr<M> parsed = Parse<M>(text);
            if (parsed) {
                value_ = parsed;
            } else {
                value_.reset();
            }
            return parsed;
        } catch (...) {
            GuildDLog::LogError(DescribeCurrentException());
            return Parse<M>(text);
        }
    }

private:
    template <typename M>
    static std::shared_ptr<M> Parse(const std::optional<std::string>& text) {
        if (!text || text->empty()) return nullptr;
        // Payloads may hold chat texts: a text that does not read is not written to the log.
        std::optional<M> value = DataConvert::FromJsonNoLog<M>(*text);
        return value ? std::make_shared<M>(std::move(*value)) : nullptr;
    }

    mutable std::any value_;
};

} // namespace Plovy::Guild

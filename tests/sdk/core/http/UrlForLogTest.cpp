/*
 * Runs UrlForLog over a table of URLs and compares each result with the text that may go to a log.
 */
#include <gtest/gtest.h>

#include "sdk/core/http/UrlForLog.h"

namespace Plovy::Http {
namespace {

TEST(UrlForLogTest, DropsQueryValuesCredentialsAndFragment) {
    struct Case {
        const char* url;
        const char* logged;
    };
    // Query names stay and their values become *, so id=7 gives id=*; flag has no value and passes
    // unchanged.
    const Case cases[] = {
        {"https://h.example/v1/tokens?action=refresh", "https://h.example/v1/tokens?action=*"},
        {"https://h/p?token=abc&id=7&flag", "https://h/p?token=*&id=*&flag"},
        {"https://user:secret@h:8443/p?x=1#frag", "https://h:8443/p?x=*"},
        {"http://127.0.0.1:80/plain", "http://127.0.0.1:80/plain"},
        {"https://h", "https://h"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(UrlForLog(c.url), c.logged) << c.url;
}

} // namespace
} // namespace Plovy::Http

/*
 * Checks how request URLs are put together from a base, a path and query parameters, and how text
 * is escaped on the way in. The escaping table runs in both directions, and the builder tests then
 * expect the same escapes inside whole URLs. A parameter with no value leaves no trace, not even
 * the question mark.
 */
#include <gtest/gtest.h>

#include "sdk/core/rest/PathObject.h"
#include "sdk/core/rest/RequestPathObjectBase.h"
#include "sdk/core/rest/UrlEscaping.h"

namespace Plovy::Http {
namespace {

TEST(UrlEscapingTest, EscapesReservedAndNonAsciiBytesInLowerCaseHex) {
    struct Case {
        const char* plain;
        const char* escaped;
    };
    const Case cases[] = {
        {"a b", "a+b"},
        {"a/b", "a%2fb"},
        {"@&;:<>=?\"'/\\!#%+$,{}|^[]`", "%40%26%3b%3a%3c%3e%3d%3f%22%27%2f%5c%21%23%25%2b%24%2c%7b%7d%7c%5e%5b%5d%60"},
        {"AZaz09-_.~*()", "AZaz09-_.~*()"},
        {"\xc3\xa9\t\x7f", "%c3%a9%09%7f"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EscapeUrlText(c.plain), c.escaped) << c.plain;
        EXPECT_EQ(UnEscapeUrlText(c.escaped), c.plain) << c.escaped;
    }
    // Malformed escapes come back unchanged: %zz has no hex digits and %4 ends after one, so
    // neither is decoded and no character is lost.
    EXPECT_EQ(UnEscapeUrlText("100%zz%4"), "100%zz%4");
    // Decoding also takes upper-case hex digits, though escaping writes lower case.
    EXPECT_EQ(UnEscapeUrlText("%2F"), "/");
}

TEST(RequestPathObjectBaseTest, BuildsServerPathAndQuery) {
    RequestPathObjectBase refresh("https://acc.example", "v1/tokens");
    refresh.AddKeyword("action", "refresh");
    EXPECT_EQ(refresh.GetRequestUrl(), "https://acc.example/v1/tokens?action=refresh");

    RequestPathObjectBase url("https://s", "p");
    url.AddKeyword("a", "1");
    url.AddKeyword("b", "x y");
    url.AddKeyword("a", "2");  // keeps its place, takes the last value
    url.AddKeyword("empty", "");
    url.AddListKeyword("id", "7/8");
    url.AddListKeyword("id", "9");
    url.AddListKeyword("", "ignored");
    EXPECT_EQ(url.GetRequestUrl(), "https://s/p?a=2&b=x+y&id=7%2f8&id=9");

    RequestPathObjectBase onlyEmpty("https://s", "p");
    onlyEmpty.AddKeyword("k", "");
    EXPECT_EQ(onlyEmpty.GetRequestUrl(), "https://s/p");
}

TEST(RequestPathObjectBaseTest, ArraysJoinTheirNonEmptyElements) {
    struct Case {
        std::vector<std::string> values;
        const char* url;
    };
    // A leading empty element still yields its separator, hence %2c before b, while an empty one
    // in the middle adds neither text nor separator. A list that joins to nothing drops the
    // parameter.
    const Case cases[] = {
        {{"a", "b"}, "https://s/p?ids=a%2cb"},
        {{"", "b"}, "https://s/p?ids=%2cb"},
        {{"a", "", "c"}, "https://s/p?ids=a%2cc"},
        {{}, "https://s/p"},
        {{""}, "https://s/p"},
    };
    for (const Case& c : cases) {
        RequestPathObjectBase url("https://s", "p");
        url.AddArray("ids", c.values, ",");
        EXPECT_EQ(url.GetRequestUrl(), c.url);
    }
}

TEST(PathObjectTest, TakesThePathAsTheWholeBase) {
    PathObject path("https://cdn.example/notice/list");
    // Reading the URL does not finish the object; parameters added afterwards appear in the next
    // call.
    EXPECT_EQ(path.GetRequestUrl(), "https://cdn.example/notice/list");
    path.AddKeyword("lang", "en");
    path.AddListKeyword("t", "a&b");
    EXPECT_EQ(path.GetRequestUrl(), "https://cdn.example/notice/list?lang=en&t=a%26b");
    EXPECT_EQ(PathObject::EscapeURL("a b"), "a+b");
    EXPECT_EQ(PathObject::UnEscapeURL("a+b"), "a b");
}

} // namespace
} // namespace Plovy::Http

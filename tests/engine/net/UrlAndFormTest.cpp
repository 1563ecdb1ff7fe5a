// Form escaping and the address checks that other modules build on.

#include <gtest/gtest.h>

#include "engine/net/Url.h"
#include "engine/net/WebForm.h"

namespace net = engine::net;

namespace {

TEST(FormEscapeTest, KeepsUnreservedAndEscapesEveryOtherByte) {
    // These are the rules of form encoding, not of general address escaping: a space becomes "+"
    // and "~" is escaped, while "*" stays. Escaping goes byte by byte, so the two UTF-8 bytes of
    // "é" give two escapes.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"AZaz09*-._", "AZaz09*-._"},
        {"a b", "a+b"},
        {"+&=%", "%2B%26%3D%25"},
        {"~!'()", "%7E%21%27%28%29"},
        {"é", "%C3%A9"},
        {"line\r\nbreak", "line%0D%0Abreak"},
    };
    for (auto [in, out] : cases) EXPECT_EQ(net::FormEscape(in), out) << in;

    net::WebForm form;
    EXPECT_EQ(form.Encode(), "");
    form.AddField("k", "v");
    form.AddField("k", "w x");
    // Fields keep their order and repeated names stay separate; an empty name with an empty value
    // still adds a bare "=".
    form.AddField("", "");
    EXPECT_EQ(form.Encode(), "k=v&k=w+x&=");
}

TEST(UrlTest, ParsesWhatLibcurlWillUse) {
    auto u = net::ParseUrl("HTTPS://Example.ORG:8443/AssetBundles/1.0/?q=1");
    ASSERT_TRUE(u.ok()) << u.error().message;
    // Scheme and host come back in lower case, while the path keeps its case and closing slash and
    // leaves out the query.
    EXPECT_EQ(u->scheme, "https");
    EXPECT_EQ(u->host, "example.org");
    EXPECT_EQ(u->path, "/AssetBundles/1.0/");
    auto f = net::ParseUrl("file:///srv/bundles/Linux");
    ASSERT_TRUE(f.ok());
    EXPECT_EQ(f->scheme, "file");
    EXPECT_EQ(f->path, "/srv/bundles/Linux");
    EXPECT_FALSE(net::ParseUrl("").ok());
    EXPECT_FALSE(net::ParseUrl("no scheme/path").ok());
    EXPECT_FALSE(net::ParseUrl(std::string("http://a\0b/", 11)).ok());
}

TEST(UrlTest, LoopbackHosts) {
    for (const char* host : {"localhost", "127.0.0.1", "127.255.1.2", "[::1]"})
        EXPECT_TRUE(net::IsLoopbackHost(host)) << host;
    for (const char* host : {"", "example.org", "128.0.0.1", "127.0.0", "127.0.0.1.5", "127.256.0.1",
                             "127.0.0.1.evil.com", "localhost.evil.com", "[::2]", "10.0.0.1", "127..0.1"})
        EXPECT_FALSE(net::IsLoopbackHost(host)) << host;
    // Other spellings of a loopback number reach the check in libcurl's normal form.
    auto u = net::ParseUrl("http://2130706433/");
    ASSERT_TRUE(u.ok());
    EXPECT_TRUE(net::IsLoopbackHost(u->host)) << u->host;
}

}  // namespace

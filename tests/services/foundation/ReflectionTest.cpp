/*
 * Objects are turned into ordered JSON tables through LogFields overloads, which name the fields a
 * type is willing to show. HashtableFromObject hands the overload a writer, nested values go
 * through their own overloads, and whatever is not named stays out of the result. The tests cover
 * wrapping of plain values, nulls, properties that throw, excluded paths, the depth limit and
 * lists of objects.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "services/foundation/Foundation/Reflection.h"

using VelmoraNet::Foundation::ExtraInfo;
using VelmoraNet::Foundation::LogFieldWriter;
using VelmoraNet::Foundation::Reflection;

namespace sample {

enum class Scope { Public = 1, Private = 2 };

struct Credentials {
    std::string clientId;
    std::string clientSecret;  // a secret: deliberately not listed below
};
// Placed in the namespace of its type, where argument-dependent lookup can find it. A field added
// to the struct stays out of the output until it is also listed here.
void LogFields(const Credentials& c, LogFieldWriter& out) {
    out.Field("clientId", c.clientId);
}

struct Error {
    std::string code;
    int status = -1;
    Scope scope = Scope::Private;
    std::optional<std::string> description;
    std::vector<int> retries;
    Credentials credentials;
    bool failRead = false;
};
void LogFields(const Error& e, LogFieldWriter& out) {
    out.Field("code", e.code);
    out.Field("status", e.status);
    out.Field("scope", e.scope);
    out.Field("description", e.description);
    out.Field("retries", e.retries);
    out.Field("credentials", e.credentials);
    // The value is passed as a callable, not as a finished string, so an exception is thrown while
    // the writer is reading it and can be caught for this one entry. A plain Field argument would
    // throw before the writer was entered.
    out.Property("summary", [&e] {
        if (e.failRead) throw std::runtime_error("unreadable");
        return e.code + "/" + std::to_string(e.status);
    });
}

struct Node {
    std::string name;
    std::shared_ptr<Node> next;
};
void LogFields(const Node& n, LogFieldWriter& out) {
    out.Field("name", n.name);
    out.Field("next", n.next);
}

}  // namespace sample

namespace {

TEST(ReflectionTest, PlainValuesComeBackUnderArray) {
    EXPECT_EQ(Reflection::HashtableFromObject(std::string("text")), (ExtraInfo{{"array", "text"}}));
    EXPECT_EQ(Reflection::HashtableFromObject(std::vector<int>{1, 2, 3}), (ExtraInfo{{"array", {1, 2, 3}}}));
    const sample::Node* none = nullptr;
    // A null pointer gives a bare JSON null, without the "array" wrapper that plain values get.
    EXPECT_TRUE(Reflection::HashtableFromObject(none).is_null());
}

TEST(ReflectionTest, ObjectsGiveOnlyTheirListedFieldsInOrder) {
    sample::Error e{"no_response", 503, sample::Scope::Public, std::nullopt, {1, 2}, {"client-7", "s3cr3t"}};
    const ExtraInfo t = Reflection::HashtableFromObject(e);
    // Comparing the dumped text checks the order of the keys as well as their values. The enum
    // appears as its number, 1 for Public, and the empty optional as null.
    EXPECT_EQ(t.dump(), R"({"code":"no_response","status":503,"scope":1,"description":null,"retries":[1,2],)"
                        R"("credentials":{"clientId":"client-7"},"summary":"no_response/503"})");
    EXPECT_EQ(t.dump().find("s3cr3t"), std::string::npos);
}

TEST(ReflectionTest, UnreadablePropertyIsRecordedNotFatal) {
    sample::Error e;
    e.failRead = true;
    EXPECT_EQ(Reflection::HashtableFromObject(e)["summary"], "failed to parse");
}

TEST(ReflectionTest, ExcludedPathsAreLeftOut) {
    sample::Error e{"x", 1};
    // An exclusion may be a full path starting at "root" or just a field name; one of each is
    // tried.
    const std::vector<std::string> excluded{"root.credentials", "summary"};
    const ExtraInfo t = Reflection::HashtableFromObject(e, &excluded);
    EXPECT_FALSE(t.contains("credentials"));
    EXPECT_FALSE(t.contains("summary"));
    EXPECT_TRUE(t.contains("code"));
}

TEST(ReflectionTest, LevelsBeyondTheMaximumDepthHoldNull) {
    auto third = std::make_shared<sample::Node>(sample::Node{"c", nullptr});
    auto second = std::make_shared<sample::Node>(sample::Node{"b", third});
    sample::Node first{"a", second};
    const ExtraInfo t = Reflection::HashtableFromObject(first, nullptr, 2);
    // Level 1 is the object, level 2 its fields, level 3 their fields.
    EXPECT_EQ(t.dump(), R"({"name":"a","next":{"name":null,"next":null}})");
}

TEST(ReflectionTest, CollectionsOfObjectsBecomeIndexedTables) {
    std::vector<sample::Node> nodes{{"a", nullptr}, {"b", nullptr}};
    const ExtraInfo t = Reflection::HashtableFromObject(nodes);
    // A list of objects becomes a table keyed by position, "0" and "1", whereas the list of
    // numbers above stays a JSON array.
    EXPECT_EQ(t.dump(), R"({"0":{"name":"a","next":null},"1":{"name":"b","next":null}})");
}

}  // namespace

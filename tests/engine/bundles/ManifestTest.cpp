// The manifest: what it holds, how it reads back, and texts that are not manifests.

#include <gtest/gtest.h>

#include "engine/bundles/AssetBundleManifest.h"

namespace bundles = engine::bundles;

namespace {

const std::string kHashA(64, 'a');
const std::string kHashB(64, 'b');
const std::string kHashC(64, 'c');

bundles::AssetBundleManifest Sample() {
    bundles::AssetBundleManifest m("0.1.0", "Linux");
    EXPECT_TRUE(m.Add({"localization/main", kHashA, {}}).ok());
    EXPECT_TRUE(m.Add({"localization/languages", kHashB, {"localization/main"}}).ok());
    EXPECT_TRUE(m.Add({"logos.hd", kHashC, {"localization/languages"}}).ok());
    EXPECT_TRUE(m.Add({"logos.sd", kHashC, {}}).ok());
    return m;
}

TEST(ManifestTest, ReadsBackWhatItWrites) {
    auto written = Sample();
    auto read = bundles::AssetBundleManifest::Parse(written.ToJson(), "Linux/AssetBundleManifest");
    ASSERT_TRUE(read.ok()) << read.error().message;
    const auto& m = read.value();
    EXPECT_EQ(m.version(), "0.1.0");
    EXPECT_EQ(m.platform(), "Linux");
    EXPECT_EQ(m.GetAllAssetBundles(), (std::vector<std::string>{"localization/main", "localization/languages",
                                                                "logos.hd", "logos.sd"}));
    EXPECT_EQ(m.GetAllAssetBundlesWithVariant(), (std::vector<std::string>{"logos.hd", "logos.sd"}));
    EXPECT_EQ(m.GetAssetBundleHash("localization/languages"), kHashB);
    EXPECT_FALSE(m.GetAssetBundleHash("missing"));
    EXPECT_EQ(m.GetDirectDependencies("logos.hd"), (std::vector<std::string>{"localization/languages"}));
    EXPECT_EQ(m.GetAllDependencies("logos.hd"),
              (std::vector<std::string>{"localization/languages", "localization/main"}));
    EXPECT_TRUE(m.GetAllDependencies("missing").empty());
}

TEST(ManifestTest, DependencyCyclesEndAndNeverListTheBundleItself) {
    auto text = R"({"type":"AssetBundleManifest","format":1,"version":"1","platform":"Linux","bundles":[
        {"name":"a","hash":")" +
                kHashA + R"(","dependencies":["b"]},
        {"name":"b","hash":")" +
                kHashB + R"(","dependencies":["c"]},
        {"name":"c","hash":")" +
                kHashC + R"(","dependencies":["a"]}]})";
    auto m = bundles::AssetBundleManifest::Parse(text, "cycle");
    ASSERT_TRUE(m.ok()) << m.error().message;
    EXPECT_EQ(m->GetAllDependencies("a"), (std::vector<std::string>{"b", "c"}));
}

TEST(ManifestTest, TextsThatAreNotManifestsAreRefusedWithTheReason) {
    auto bundle = [](const std::string& entries) {
        return R"({"type":"AssetBundleManifest","format":1,"version":"1","platform":"Linux","bundles":[)" +
               entries + "]}";
    };
    const std::string a = R"({"name":"a","hash":")" + kHashA + R"("})";
    const std::pair<std::string, std::string> cases[] = {
        {"", "it is not JSON"},
        {"PK\x03\x04 binary", "it is not JSON"},
        {"[1,2]", "it is not a JSON object"},
        {R"({"type":"Texture","format":1})", "its \"type\" is not \"AssetBundleManifest\""},
        {R"({"type":"AssetBundleManifest","format":2})", "its \"format\" is not 1"},
        {R"({"type":"AssetBundleManifest","format":1,"version":"1"})",
         "it needs \"version\", \"platform\" and \"bundles\""},
        {bundle("7"), "bundle 0 is not an object"},
        {bundle(R"({"name":"a"})"), "bundle 0 needs a \"name\" and a \"hash\""},
        {bundle(R"({"name":"../a","hash":")" + kHashA + R"("})"),
         "bundle name '../a' is refused: it holds '..'"},
        {bundle(a + "," + a), "bundle 'a' is listed twice"},
        {bundle(R"({"name":"a","hash":"ABC"})"),
         "bundle 'a' has the hash 'ABC' (64 lower-case hexadecimal digits expected)"},
        {bundle(R"({"name":"a","hash":")" + kHashA + R"(","dependencies":["b"]})"),
         "bundle 'a' depends on 'b', which is not listed"},
        {bundle(R"({"name":"a","hash":")" + kHashA + R"(","dependencies":["a"]})"),
         "bundle 'a' depends on itself"},
        {bundle(R"({"name":"a","hash":")" + kHashA + R"(","dependencies":[3]})"),
         "bundle 0 has a dependency that is not a name"},
        {bundle(R"({"name":"Linux","hash":")" + kHashA + R"("})"),
         "the manifest bundle 'Linux' cannot be listed"},
    };
    for (const auto& [text, why] : cases) {
        auto m = bundles::AssetBundleManifest::Parse(text, "Linux/AssetBundleManifest");
        ASSERT_FALSE(m.ok()) << text;
        EXPECT_EQ(m.error().message, "Linux/AssetBundleManifest is not a valid manifest: " + why) << text;
    }
}

}  // namespace

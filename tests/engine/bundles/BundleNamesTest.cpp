// Bundle names, server addresses and the server layout: everything checked before it becomes a
// path or an address.

#include <gtest/gtest.h>

#include "engine/bundles/BundleNames.h"

namespace bundles = engine::bundles;

namespace {

TEST(BundleNamesTest, NamesAreCheckedBeforeTheyBecomePaths) {
    // Linux and Android pass despite their capitals, which the table below refuses in 'Scenarios':
    // platform names are the exception, as manifest bundles carry them.
    for (const char* good : {"scenarios", "localization/main", "textures/logoquv20/en", "audio/general/fr",
                             "logos.hd", "a_b-c.d/e", "Linux", "Android"})
        EXPECT_TRUE(bundles::CheckBundleName(good).ok()) << good;

    // Pairs a name with the reason for its refusal; a null reason marks a name that must pass.
    // Where a name breaks two rules, the table also fixes which one is reported: 'a/../../b' is
    // refused for its '..'.
    const std::pair<const char*, const char*> bad[] = {
        {"", "it is empty"},
        {"/etc/passwd", "it is absolute"},
        {"../outside", "it holds '..'"},
        {"a/../../b", "it holds '..'"},
        {"a..b", "it holds '..'"},
        {"a\\b", "it holds a backslash"},
        {"Scenarios", "it holds a character outside [a-z0-9_./-]"},
        {"a b", "it holds a character outside [a-z0-9_./-]"},
        {"a:b", "it holds a character outside [a-z0-9_./-]"},
        {"é", "it holds a character outside [a-z0-9_./-]"},
        {"a//b", "it has an empty part"},
        {"a/", "it has an empty part"},
        {"./a", "it has a '.' part"},
        {"a/./b", "it has a '.' part"},
        {"linux", nullptr},  // a fine lower-case name, not the manifest
    };
    for (auto [name, why] : bad) {
        auto result = bundles::CheckBundleName(std::string(name));
        if (!why) {
            EXPECT_TRUE(result.ok()) << name;
            continue;
        }
        ASSERT_FALSE(result.ok()) << name;
        EXPECT_EQ(result.error().message, "bundle name '" + std::string(name) + "' is refused: " + why);
    }
    // The explicit length of 3 keeps the zero byte inside the string. Built from the bare literal
    // it would end after 'a', which is a valid name.
    EXPECT_FALSE(bundles::CheckBundleName(std::string("a\0b", 3)).ok());
}

TEST(BundleNamesTest, PlatformTableNamesLinux) {
    // This expectation holds only where the tests are built for Linux.
    EXPECT_EQ(bundles::PlatformName(), "Linux");
    for (const char* p : {"Windows", "Android", "OSX", "iOS", "WebGL", "Linux"})
        EXPECT_EQ(bundles::PlatformForAssetBundles(p), p);
    // Unknown platforms give an empty result instead of a default, and the match is
    // case-sensitive: 'linux' is not 'Linux'.
    EXPECT_FALSE(bundles::PlatformForAssetBundles("Amiga"));
    EXPECT_FALSE(bundles::PlatformForAssetBundles("linux"));
}

TEST(BundleNamesTest, VariantsFollowFromNames) {
    // The variant is what follows the dot in the last part of the name, and the base is the name
    // without it. A name with no such dot has an empty variant and is its own base.
    EXPECT_EQ(bundles::VariantOf("logos.hd"), "hd");
    EXPECT_EQ(bundles::BaseOf("logos.hd"), "logos");
    EXPECT_EQ(bundles::VariantOf("textures/logo.sd"), "sd");
    EXPECT_EQ(bundles::VariantOf("v1.0/logo"), "");  // a dot in a folder is no variant
    EXPECT_EQ(bundles::BaseOf("scenarios"), "scenarios");
}

TEST(BundleNamesTest, ServerAddresses) {
    for (const char* good : {"https://cdn.example.org/AssetBundles/", "http://127.0.0.1:8080/AssetBundles/",
                             "http://localhost/x/", "http://[::1]:9/x/", "file:///srv/bundles/AssetBundles/"})
        EXPECT_TRUE(bundles::CheckServerUrl(good).ok()) << good;
    for (const char* bad : {"http://cdn.example.org/AssetBundles/", "http://127.0.0.1.example.org/",
                            "http://10.0.0.2/", "ftp://127.0.0.1/", "AssetBundles/", ""})
        EXPECT_FALSE(bundles::CheckServerUrl(bad).ok()) << bad;
    auto plain = bundles::CheckServerUrl("http://cdn.example.org/AssetBundles/");
    EXPECT_EQ(plain.error().message,
              "bundle address 'http://cdn.example.org/AssetBundles/' is refused: http:// is only for "
              "loopback hosts (use https://)");
}

TEST(BundleNamesTest, ServerLayout) {
    auto root = bundles::VersionRoot("https://cdn.example.org/AssetBundles/", "0.1.0");
    ASSERT_TRUE(root.ok());
    EXPECT_EQ(root.value(), "https://cdn.example.org/AssetBundles/0.1.0/");
    // The address grows in steps: server, version, platform folder, bundle name. Each folder ends
    // in a slash, so the next part is simply appended.
    const std::string folder = bundles::PlatformFolder(root.value());
    EXPECT_EQ(folder, "https://cdn.example.org/AssetBundles/0.1.0/Linux/");
    EXPECT_EQ(bundles::BundleUrl(folder, "localization/main").value(),
              "https://cdn.example.org/AssetBundles/0.1.0/Linux/localization/main");
    // The manifest bundle is named after the platform, so its address ends in the platform name
    // twice.
    EXPECT_EQ(bundles::BundleUrl(folder, "Linux").value(),
              "https://cdn.example.org/AssetBundles/0.1.0/Linux/Linux");
    // BundleUrl checks the name itself; otherwise this one would climb out of its version folder
    // into 0.0.9.
    EXPECT_FALSE(bundles::BundleUrl(folder, "../0.0.9/Linux/scenarios").ok());
    EXPECT_TRUE(bundles::VersionRoot("file:///b/", "err").ok());  // what a missing version file gives
    // A version becomes one folder of the address, so anything that could leave that folder, name
    // it emptily or hold a space is refused.
    for (const char* bad : {"..", ".", "", "0.1/../..", "1 0"})
        EXPECT_FALSE(bundles::VersionRoot("file:///b/", bad).ok()) << bad;
}

}  // namespace

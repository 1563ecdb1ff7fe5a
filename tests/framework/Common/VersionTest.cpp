// The build's version from the built-in text "_version": its two parts, the display form, and
// what a text without exactly one "#" or a missing file gives.

#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/core/Files.h"
#include "engine/testing/HeadlessWorld.h"
#include "framework/Common/Version.h"

using Qor::Common::Version;

namespace {

TEST(Version, ThePartsAndTheDisplayFormComeFromTheVersionText) {
    struct Case {
        const char* text;  ///< null: no "_version" at all
        const char* version;
        const char* build;
        const char* appVersion;
    };
    const Case cases[] = {
        {"0.1.0#1", "0.1.0", "1", "v0.1.0(1)"},
        {"  2.3.4 #\t57 \n", "2.3.4", "57", "v2.3.4(57)"},
        {"0.3.0", "", "", "v()"},
        {"1#2#3", "", "", "v()"},
        {nullptr, "err", "", ""},
    };
    engine::testing::HeadlessWorld world;
    const auto previous = engine::assets::Resources::Root();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(missing)");
        engine::testing::TempDir dir;
        if (c.text) ASSERT_TRUE(engine::files::WriteFileAtomic(dir.path() / "_version", c.text).ok());
        engine::assets::Resources::SetRoot(dir.path());
        Version::Reset();
        EXPECT_EQ(Version::RawVersion(), c.version);
        EXPECT_EQ(Version::BuildNumber(), c.build);
        EXPECT_EQ(Version::AppVersion(), c.appVersion);
    }
    engine::assets::Resources::SetRoot(previous);
    Version::Reset();
}

}  // namespace

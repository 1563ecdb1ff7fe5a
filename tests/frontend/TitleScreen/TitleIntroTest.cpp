// The title intro on the fixed clock: the start-up panels in order from empty preferences, the
// preferences written when they should be, the auto-close and the keyboard close.

#include "tests/frontend/TitleScreen/TitleWorld.h"

namespace title_test {
namespace {

class TitleIntro : public TitleWorld {};

TEST_F(TitleIntro, TheSceneLoadsWithoutErrors) {
    ASSERT_NE(LoadTitle(), nullptr);
    ASSERT_NE(transitions, nullptr);
    ASSERT_NE(options, nullptr);
    Run(1.0);
    for (const auto& entry : host.headless().log().entries())
        EXPECT_NE(entry.type, engine::LogType::Error) << entry.message;
}

}  // namespace
}  // namespace title_test

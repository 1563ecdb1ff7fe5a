// The text primitive: TrueType text rendered to textures, and the cache in front of it.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/Font.h"
#include "engine/testing/HeadlessHost.h"

namespace engine {
namespace {

// A system path, so the tests that open it check that it exists first and skip where it doesn't,
// instead of failing.
const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

TEST(Text, RendersWhiteTextWhoseSizeFollowsTheText) {
    if (!std::filesystem::exists(kFontFile)) GTEST_SKIP() << "DejaVu fonts are not installed";
    auto font = Font::FromFile(kFontFile);
    ASSERT_TRUE(font) << font.error().message;
    auto shortText = (*font)->Render("Hi", 24);
    auto longText = (*font)->Render("Hello, investigators", 24);
    ASSERT_TRUE(shortText && longText);
    EXPECT_GT((*longText)->width(), (*shortText)->width());
    // Measure must agree exactly with the texture Render makes, so a layout can rely on a size
    // without drawing the text.
    EXPECT_EQ((*font)->Measure("Hi", 24), glm::ivec2((*shortText)->width(), (*shortText)->height()));
    EXPECT_GT((*font)->LineHeight(24), (*font)->LineHeight(12));

    // Guards the loop below: a fully transparent image would run no colour check at all and still
    // pass.
    bool anyInk = false;
    const Image& img = (*shortText)->image();
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const Color32 c = img.At(x, y);
            if (c.a > 0) {
                anyInk = true;
                EXPECT_EQ(c.r, 255);
            }
        }
    EXPECT_TRUE(anyInk);

    // The last argument is the wrap width in pixels. A height above one line shows that the text
    // broke into lines and was not merely cut at 80.
    auto wrapped = (*font)->Render("one two three four five six", 20, FontStyle::Normal, 80);
    ASSERT_TRUE(wrapped);
    EXPECT_LE((*wrapped)->width(), 80);
    EXPECT_GT((*wrapped)->height(), (*font)->LineHeight(20));
    EXPECT_FALSE((*font)->Render("", 20));
}

TEST(Text, CacheGivesTheSameTextureForTheSameRequestAndDropsTheOldest) {
    if (!std::filesystem::exists(kFontFile)) GTEST_SKIP() << "DejaVu fonts are not installed";
    auto font = Font::FromFile(kFontFile);
    ASSERT_TRUE(font);
    // Room for two entries. The plain A misses and then hits, bold A misses and fills the cache,
    // and B evicts plain A.
    TextCache cache(2);
    auto a = cache.Get(*font, "A", 16);
    auto again = cache.Get(*font, "A", 16);
    ASSERT_TRUE(a && again);
    EXPECT_EQ(a->get(), again->get());
    EXPECT_NE(cache.Get(*font, "A", 16, FontStyle::Bold)->get(), a->get());
    ASSERT_TRUE(cache.Get(*font, "B", 16));  // the third entry pushes out the least recently used
    EXPECT_EQ(cache.size(), 2u);
    // Plain A was evicted, so this renders it anew. The miss leaves hits at the 1 earned by the
    // second request.
    EXPECT_NE(cache.Get(*font, "A", 16)->get(), a->get());
    EXPECT_EQ(cache.hits(), 1u);
}

TEST(Text, AFontKeepsAtMost32SizesOpen) {
    if (!std::filesystem::exists(kFontFile)) GTEST_SKIP() << "DejaVu fonts are not installed";
    auto font = Font::FromFile(kFontFile);
    ASSERT_TRUE(font);
    // Size 8 opens first and the loop adds 9 to 59, which makes 52 sizes against a limit of 32.
    // Size 8 is the least recently used by then, and must give the same height when asked for
    // again.
    const int first = (*font)->LineHeight(8);
    for (int size = 9; size < 60; ++size) ASSERT_GT((*font)->LineHeight(size), 0) << size;
    EXPECT_EQ((*font)->openFaces(), 32u);
    EXPECT_EQ((*font)->LineHeight(8), first) << "a closed size opens again";
}

TEST(Text, ABrokenFontIsAnError) {
    auto font = Font::FromBytes({1, 2, 3}, "junk.ttf");
    ASSERT_FALSE(font);
    EXPECT_NE(font.error().message.find("junk.ttf"), std::string::npos);
}

}  // namespace
}  // namespace engine

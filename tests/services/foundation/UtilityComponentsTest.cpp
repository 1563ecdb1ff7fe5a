/*
 * Runs the small scene components and the texture loader in a headless world whose frames last 0.1
 * s, so waiting times can be counted in steps. Each test builds its own objects, triggers one
 * component and then steps the world until the delayed part is due. Checks placed before a step
 * show what happens within the call; those after it show what needs frames. Coroutines are started
 * through CoroutineHelp, which also serves as the host for the loader's routines. Failures of the
 * loader are read from the captured log as well as from its callback.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISprite.h"
#include "services/foundation/Utils/Components.h"
#include "services/foundation/Utils/TextureLoader.h"
#include "tests/services/foundation/TestSupport.h"

using namespace VelmoraNet::Utils;

namespace {

class UtilityComponentsTest : public ::testing::Test {
protected:
    // The first step gives the world a frame time before a test relies on it.
    UtilityComponentsTest() : world(engine::testing::HeadlessOptions{.frameSeconds = 0.1f}) { world.Step(); }
    engine::testing::HeadlessWorld world;
    velm_test::LoggerGuard logger;
};

TEST_F(UtilityComponentsTest, DelayedInputFiresOnceWithTheLatestTextAfterTheQuietTime) {
    auto* input = engine::GameObject::Create("Field")->AddComponent<DelayedInputFieldEvent>();
    std::vector<std::string> fired;
    input->onValueChanged.Add([&](std::string text) { fired.push_back(text); });
    input->NewInput("a");
    world.Step(2);
    // A new text restarts the wait. At the next check "a" is 0.4 s old and "ab" 0.2 s, yet nothing
    // has fired; "ab" comes out once it is up to 0.4 s old, and "a" is lost.
    input->NewInput("ab");  // 0.2 s after the first
    world.Step(2);
    EXPECT_TRUE(fired.empty()) << "0.2 s after the second";
    world.Step(2);
    EXPECT_EQ(fired, std::vector<std::string>{"ab"});

    input->timeOffset = 0.0f;
    input->NewInput("now");
    EXPECT_EQ(fired.back(), "now") << "no quiet time: within the call";

    input->timeOffset = 0.3f;
    input->NewInput("dropped");
    engine::DestroyImmediate(input->gameObject());
    // Five frames are 0.5 s, well past the 0.3 s wait, so an event that had survived the field
    // would have shown up.
    world.Step(5);
    EXPECT_EQ(fired.back(), "now") << "a destroyed field drops its pending event";
}

TEST_F(UtilityComponentsTest, ActivityIndicatorShowsExactlyOneOfCaptionAndSpinner) {
    engine::GameObject* go = engine::GameObject::Create("Button");
    auto* indicator = go->AddComponent<ActivityIndicatorButton>();
    indicator->text = engine::GameObject::Create("Caption");
    indicator->spinner = engine::GameObject::Create("Spinner");
    indicator->button = go->AddComponent<engine::ui::UIButton>();
    // The button stays interactable here; only the caption and the spinner change places.
    indicator->SetWaiting(true);
    EXPECT_FALSE(indicator->text->activeSelf());
    EXPECT_TRUE(indicator->spinner->activeSelf());
    indicator->SetInteractable(false);
    EXPECT_FALSE(indicator->Interactable());
    EXPECT_TRUE(indicator->Waiting()) << "interactable leaves waiting alone";
    indicator->SetWaiting(false);
    EXPECT_TRUE(indicator->text->activeSelf());
    EXPECT_FALSE(indicator->spinner->activeSelf());
}

TEST_F(UtilityComponentsTest, CoroutineHelpCallsItsActionAfterTheRoutine) {
    struct Steps {
        // A static function gets its state as a parameter, which the coroutine frame copies. The
        // captures of a lambda coroutine would live in the lambda object instead and could be gone
        // when the routine resumes.
        static engine::Routine TwoFrames(int* counter) {
            co_await engine::NextFrame{};
            co_await engine::NextFrame{};
            ++*counter;
        }
    };
    int counter = 0;
    bool after = false;
    engine::GameObject::Create("Helper")->AddComponent<CoroutineHelp>()->Init(Steps::TwoFrames(&counter), [&] {
        // The counter rises only at the end of the routine, so a 1 here proves the order.
        EXPECT_EQ(counter, 1);
        after = true;
    });
    EXPECT_FALSE(after);
    world.Step(3);
    EXPECT_TRUE(after);
}

TEST_F(UtilityComponentsTest, RectRatioCopiesThePicturesProportionsOfASpriteOrATexture) {
    const auto wide = engine::Texture::FromImage(engine::Image::Filled(200, 100, {}), "wide");
    // Both widget kinds hold the same 200 by 100 picture, so the expected numbers are the same for
    // each.
    for (const bool sprite : {true, false}) {
        SCOPED_TRACE(sprite ? "sprite widget" : "texture widget");
        engine::GameObject* picture = engine::GameObject::Create("Picture");
        engine::ui::UIWidget* target = nullptr;
        if (sprite) {
            auto* s = picture->AddComponent<engine::ui::UISprite>();
            s->setSprite(engine::Sprite::Create({.name = "wide", .texture = wide}));
            target = s;
        } else {
            auto* t = picture->AddComponent<engine::ui::UITexture>();
            t->setMainTexture(wide);
            target = t;
        }
        engine::GameObject* frame = engine::GameObject::Create("Frame");
        auto* rect = frame->AddComponent<engine::ui::UIRect>();
        // The height of 40 does not fit the picture, so a component that did nothing would be
        // noticed.
        rect->SetSize({300, 40});
        auto* ratio = frame->AddComponent<RectRatio>();
        ratio->target = target;
        // The target was assigned after the component had been added. Switching it off and on
        // makes it take up the target now.
        ratio->setEnabled(false);
        ratio->setEnabled(true);
        EXPECT_FLOAT_EQ(ratio->Ratio(), 2.0f);
        // 300 / 2 = 150. The width is kept and the height follows from it.
        EXPECT_FLOAT_EQ(rect->height(), 150.0f);
        // No switching this time: the size change alone must bring the height to 100 / 2 = 50.
        rect->SetWidth(100);
        EXPECT_FLOAT_EQ(rect->height(), 50.0f) << "follows every change of the element's size";
    }
}

TEST_F(UtilityComponentsTest, TextureLoaderPutsAFileIntoASpriteOrATextureWidget) {
    engine::testing::TempDir dir;
    const auto file = dir.path() / "pic.png";
    ASSERT_TRUE(engine::SavePng(engine::Image::Filled(4, 2, {255, 0, 0, 255}), file));
    engine::GameObject* go = engine::GameObject::Create("Avatar");
    auto* sprite = go->AddComponent<engine::ui::UISprite>();
    // The object is switched off so that the later check on activeSelf proves that the loader
    // switched it on.
    go->SetActive(false);
    // The routine runs on an object of its own and so does not depend on the inactive one.
    auto* runner = engine::GameObject::Create("Runner")->AddComponent<CoroutineHelp>();

    struct Outcome {
        // An empty value means that the callback has not run yet, which is different from a
        // reported failure.
        std::optional<bool> success;
        std::optional<TextureLoader::Bytes> bytes;
    };
    auto load = [&](const std::string& url, engine::ui::UIWidget* image) {
        // The callback can run frames after this function has returned, so it shares ownership of
        // the outcome instead of holding a reference to a local.
        auto outcome = std::make_shared<Outcome>();
        runner->Init(TextureLoader::LoadTexture(url, image,
                                                [outcome](bool ok, const std::optional<TextureLoader::Bytes>& b) {
                                                    outcome->success = ok;
                                                    outcome->bytes = b;
                                                }),
                     nullptr);
        return outcome;
    };

    auto good = load(file.string(), sprite);
    world.Step();
    EXPECT_FALSE(good->success.has_value()) << "two frames pass first";
    world.Step(2);
    EXPECT_EQ(good->success, true);
    ASSERT_TRUE(good->bytes.has_value());
    EXPECT_TRUE(TextureLoader::StartWithPNGHeader(*good->bytes));
    ASSERT_TRUE(sprite->sprite());
    EXPECT_EQ(sprite->sprite()->rect().width, 4.0f);
    EXPECT_EQ(sprite->sprite()->pivot(), glm::vec2(0.0f, 0.0f));
    EXPECT_TRUE(go->activeSelf());

    auto missing = load((dir.path() / "none.png").string(), sprite);
    // There is no step before this check: a file that cannot be read is reported within the
    // starting call.
    EXPECT_EQ(missing->success, false);
    EXPECT_FALSE(missing->bytes.has_value());
    EXPECT_TRUE(world.log().Contains("[Error][TextureLoader] Unable to read the file"));

    // A texture widget gets the texture itself; another widget is reported and left as it was.
    engine::GameObject* rawObject = engine::GameObject::Create("Raw");
    auto* raw = rawObject->AddComponent<engine::ui::UITexture>();
    auto shown = load(file.string(), raw);
    world.Step(3);
    EXPECT_EQ(shown->success, true);
    ASSERT_TRUE(raw->mainTexture());
    EXPECT_EQ(raw->mainTexture()->width(), 4);
    auto* label = engine::GameObject::Create("Caption")->AddComponent<engine::ui::UILabel>();
    auto wrong = load(file.string(), label);
    world.Step(3);
    // The flag tells that the picture was loaded, not that a widget took it. A caller learns of
    // the unsuitable widget only from the log.
    EXPECT_EQ(wrong->success, true) << "the routine carries on";
    EXPECT_TRUE(world.log().Contains("[Error][TextureLoader] The image Caption is neither a sprite widget nor a texture widget"));

    auto noImage = load(file.string(), nullptr);
    // A null image also fails without a frame passing, but the file has been read by then, so the
    // callback still receives its bytes.
    EXPECT_EQ(noImage->success, false);
    EXPECT_TRUE(noImage->bytes.has_value());
    EXPECT_TRUE(world.log().Contains("[Error][TextureLoader] Something was wrong with the image or the texture"));
}

}  // namespace

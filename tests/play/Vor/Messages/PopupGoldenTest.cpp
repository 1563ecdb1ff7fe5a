// Golden pictures of the message pop-up drawn offscreen by SDL's software renderer: a porthole
// message at a node with its picture and a token, a centred choice of four with a cancel choice,
// and a challenge in French.

#include <filesystem>

#include "engine/render/Texture.h"
#include "framework/Common/LocalizedTextWidget.h"
#include "tests/play/Vor/Messages/PopupWorld.h"
#include "tests/support/Golden.h"

namespace msgtest {
namespace {

using Qor::Common::PopupPlacement;
using Qor::Common::PopupStyle;
using Pivot = PopupPlacement::PopupCenterOn;

// Each test here creates its offscreen target first, then shows a message, and leaves the waiting,
// the capture and the comparison to Expect.
class PopupGolden : public PopupWorld {
protected:
    void Expect(vor_test::OffscreenRender& offscreen, const char* name) {
        Seconds(1.0);  // faded in
        auto image = offscreen.render->Capture();
        // The next line dereferences the image, so a failed capture has to stop here. An ASSERT
        // leaves only this helper, not the calling test, which is why Expect is the last call of
        // each test.
        ASSERT_TRUE(image) << image.error().message;
        vor_test::ExpectMatchesGolden(*image, std::filesystem::path(VOR_TEST_DATA) / "golden" / name);
    }
};

TEST_F(PopupGolden, APortholeMessageAtANodeWithItsPictureAndAToken) {
    // 960 by 540 has the same 16:9 shape as the interface's 1280 by 720 reference resolution, at
    // 0.75 of its size.
    vor_test::OffscreenRender offscreen(host.headless().world(), {960, 540});
    ASSERT_TRUE(offscreen.error.empty()) << offscreen.error;
    auto texture = engine::assets::Resources::Load<engine::Texture>("Textures/Board/Node");
    ASSERT_TRUE(texture);
    // 64 pixels shown 88 wide: the picture's world width is the porthole's.
    const auto node = engine::Sprite::Create(
        {.name = "Node", .texture = texture->shared_from_this(), .pixelsPerUnit = 64.0f / Vor_MessagePopup::kIconWorldWidth});
    Vor_LocalizationPacket message = Packet("MSG_INV", LocalizationFilterType::SpecificInvestigatorId);
    // The insert gets its number before ResolveLocalization runs, so the text is resolved with the
    // 1 in place.
    message.Inserts[0].VariableInt = 1;
    message.ResolveLocalization();
    MessageViewManager::ShowNormal(message, PopupStyle(node, std::string("Token")),
                                   PopupPlacement(true, Pivot::Porthole, glm::vec3(1.0f, 0.0f, 0.0f)), nullptr);
    Expect(offscreen, "popup_porthole.png");
}

TEST_F(PopupGolden, ACentredChoiceOfFourWithACancelChoice) {
    vor_test::OffscreenRender offscreen(host.headless().world(), {960, 540});
    ASSERT_TRUE(offscreen.error.empty()) << offscreen.error;
    // The cancel choice is passed by address, so it is a local that lives until the capture is
    // done.
    MessageChoiceItem stay(LocalizationPacket("CHOICE_STAY"), engine::fsm::EventId::Get("STAY"));
    MessageViewManager::ShowMultipleChoiceMessage(
        LocalizationPacket("MSG_CHOOSE"), PopupStyle(), PopupPlacement(),
        {Choice("CHOICE_NORTH"), Choice("CHOICE_SOUTH"), Choice("CHOICE_EAST"), Choice("CHOICE_WEST")}, &stay, nullptr);
    Expect(offscreen, "popup_choices.png");
}

TEST_F(PopupGolden, AChallengeInFrench) {
    vor_test::OffscreenRender offscreen(host.headless().world(), {960, 540});
    ASSERT_TRUE(offscreen.error.empty()) << offscreen.error;
    French();
    // The pop-up's labels were built by the fixture's constructor, before the language changed, so
    // they have to be localized again.
    Qor::Common::UIRootLocalization::LocalizeAllLabels();
    MessageViewManager::ShowChallengeMessage(LocalizationPacket("MSG_CHALLENGE"), PopupStyle(), PopupPlacement(), nullptr,
                                             nullptr);
    // Waiting 0.7 s passes the half second in which the buttons ignore taps; without it the three
    // increases would not show in the picture.
    Seconds(0.7);
    for (int i = 0; i < 3; ++i) Tap(buttons->_buttonIncrease.get());
    Expect(offscreen, "popup_challenge_fr.png");
}

}  // namespace
}  // namespace msgtest

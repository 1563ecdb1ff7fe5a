// Golden images of the default skin's account screens, drawn offscreen by SDL's software renderer
// in the Regular display mode: the wizard's login panel with its error line after a search that
// found no account, and the update-e-mail pop-up with an address typed.

#include <filesystem>

#include "tests/services/account/UserInterface/SSO/SSOFixture.h"
#include "tests/support/Golden.h"

namespace account_test {
namespace {

constexpr glm::ivec2 kSize{640, 360};

class SSOGoldenTest : public SSOTest {
protected:
    void Shoot(vor_test::OffscreenRender& render, const char* name) {
        services.world->Step(60);  // faded in
        auto image = render.render->Capture();
        ASSERT_TRUE(image) << image.error().message;
        vor_test::ExpectMatchesGolden(*image, std::filesystem::path(VOR_TEST_DATA) / "UserInterface" / "SSO" /
                                                  "golden" / (std::string(name) + ".png"));
    }
};

TEST_F(SSOGoldenTest, TheLoginPanelWithAnErrorLine) {
    vor_test::OffscreenRender render(services.world->world(), kSize);
    ASSERT_TRUE(render.error.empty()) << render.error;
    gate().SetSSOHandler(&SSO::SSOManager::InstantiateSSO);
    Answer answer;
    gate().GetPrivateAccessToken(false, Into(answer));
    SSO::SSOManager* wizard = Find<SSO::SSOManager>();
    ASSERT_NE(wizard, nullptr);
    wizard->DoYouHaveAnAccountPanel_Yes();
    auto& login = *wizard->ui().LoginPanel;
    Type(login._ui.inputField, "nobody@example.test");
    Type(login._ui.passwordInputField, "wrong-door");
    wizard->LoginPanel_Yes();
    ASSERT_TRUE(StepUntil([&] { return !login.IsWaiting(); }));
    ASSERT_EQ(Text(login._ui.errorMessage), Localized("SSO.Error.LoginOrEmailNotFound"));
    login._ui.inputField->setSelected(false);  // no caret: the picture does not depend on its blink
    Shoot(render, "LoginPanelWithError");
}

TEST_F(SSOGoldenTest, TheUpdateEmailPopUp) {
    vor_test::OffscreenRender render(services.world->world(), kSize);
    ASSERT_TRUE(render.error.empty()) << render.error;
    SSO::SSOManager::InstantiateUpdateEmailPopUp(nullptr);
    SSO::UpdateEmailPopUp* popUp = Find<SSO::UpdateEmailPopUp>();
    ASSERT_NE(popUp, nullptr);
    Type(popUp->_ui.emailInputField, "newcomer@example.test");
    Shoot(render, "UpdateEmailPopUp");
}

}  // namespace
}  // namespace account_test

#!/usr/bin/env python3
"""Writes the title scene's login and account panel (LoginPanel.template.json beside this script):
the welcome, login, reset-password, login-acknowledgement and user-information dialogs of
Widget_SSOManager, each an alpha tween on its own object. Edit this script, not the JSON, and run
it again: python3 resources/Templates/FrontEnd/make_login_panel.py"""

from pathlib import Path

from make_templates import FONT, INK, SHEET, binding, box, button, full, label, obj, sprite, write

ROOT = "LoginPanel"
PANEL = ROOT + "/Panel"


def on(method):
    return binding(ROOT, "Widget_SSOManager", method)


def dialog(name, children, depth, active=False):
    """A window of the panel that fades in and out by its own alpha."""
    return obj(name, [full(), {"type": "UIPanel", "depth": depth, "alpha": 0},
                      {"type": "TweenAlpha", "from": 0, "to": 1, "duration": 0.2, "enabled": False}],
               [sprite("Window", box(0, 0, 640, 460), "Paper", depth=0)] + children, active=active)


def field(name, cy, on_change, on_submit=None, password=False):
    path = f"{PANEL}/Login/{name}"
    component = {"type": "UIInput", "label": path + "/Text", "caretColor": "#3C2C1EFF", "onChange": on(on_change)}
    if password:
        component["inputType"] = "Password"
    if on_submit:
        component["onSubmit"] = on(on_submit)
    text = obj("Text", [full(10), {"type": "UILabel", "font": FONT, "fontSize": 20, "alignment": "Left",
                                   "verticalAlignment": "Middle", "overflow": "ClampContent", "color": INK,
                                   "depth": 3, "multiLine": False}])
    return sprite(name, box(0, cy, 420, 48), "Stroke", depth=2, children=[text],
                  extra=[{"type": "UICollider"}, component])


def welcome():
    return dialog("Welcome", [
        label("Title", box(0, 150, 560, 60), "SSO_WELCOME_TITLE", size=30, depth=2),
        label("Text", box(0, 50, 540, 120), "SSO_WELCOME_TEXT", size=20, depth=2, multi=True),
        button("SignIn", box(0, -70, 300, 56), "SSO_SIGN_IN", on("OnSignInClicked"), depth=2),
        button("CreateAccount", box(0, -140, 300, 56), "SSO_CREATE_ACCOUNT", on("OnCreateAccountClicked"), depth=2),
    ], depth=72)


def login():
    return dialog("Login", [
        label("Title", box(0, 180, 560, 50), "SSO_SIGN_IN", size=28, depth=2),
        label("UsernameCaption", box(0, 136, 420, 28), "SSO_USERNAME", size=18, depth=2, align="Left"),
        field("Username", 104, "OnUsernameInputChanged", "OnUsernameInputSubmit"),
        label("PasswordCaption", box(0, 62, 420, 28), "SSO_PASSWORD", size=18, depth=2, align="Left"),
        field("Password", 30, "OnPasswordInputChanged", password=True),
        button("ShowPassword", box(260, 30, 70, 48), None, on("OnSwitchPasswordVisibility"), depth=2, text="ab"),
        label("Error", box(0, -30, 540, 60), size=18, color="#A02818", depth=2, multi=True),
        button("SignIn", box(0, -100, 300, 56), "SSO_SIGN_IN", on("OnCredentialsConfirmed"), depth=2),
        button("Forgot", box(0, -165, 300, 48), "SSO_FORGOT_PASSWORD", on("OnForgotPasswordClicked"), depth=2),
        button("Back", box(-230, -200, 140, 48), "UI_BACK", on("OnBackClicked"), depth=2),
    ], depth=73)


def reset_password():
    return dialog("ResetPassword", [
        label("Text", box(0, 40, 540, 200), "SSO_RESET_PASSWORD_SENT", size=20, depth=2, multi=True),
        button("OK", box(0, -140, 200, 56), "SSO_OK", on("OnResetInstructionsOKClicked"), depth=2),
    ], depth=74)


def acknowledgement():
    return dialog("Acknowledgement", [
        label("Title", box(0, 170, 560, 50), "SSO_ACKNOWLEDGEMENT_TITLE", size=28, depth=2),
        label("Text", box(0, 40, 560, 200), "SSO_ACKNOWLEDGEMENT_TEXT", size=18, depth=2, multi=True),
        sprite("Toggle", box(-200, -90, 40, 40), "Stroke", depth=2,
               children=[sprite("Check", full(8), "Button", depth=3)],
               extra=[{"type": "UICollider"},
                      {"type": "UIToggle", "activeSprite": PANEL + "/Acknowledgement/Toggle/Check",
                       "instantTween": True}]),
        button("Accept", box(-130, -170, 220, 56), "SSO_ACCEPT", on("OnAcknowledgedLogin"), depth=2),
        button("Decline", box(130, -170, 220, 56), "SSO_DECLINE", on("OnCancelLoginAcknowledgement"), depth=2),
    ], depth=75)


def user_info():
    info = obj("Info", [full()], [
        obj("Avatar", [box(-200, 120, 128, 128), {"type": "UISprite", "atlas": SHEET, "spriteName": "White",
                                                  "depth": 3}]),
        label("Username", box(80, 160, 360, 40), size=26, depth=2, align="Left"),
        label("ID", box(80, 120, 360, 30), size=18, depth=2, align="Left"),
        label("Name", box(80, 85, 360, 30), size=18, depth=2, align="Left"),
        label("Email", box(80, 50, 360, 30), size=18, depth=2, align="Left"),
        button("EditProfile", box(-150, -40, 260, 52), "SSO_EDIT_PROFILE", on("OnEditProfileClicked"), depth=2),
        button("CopyIdentity", box(150, -40, 260, 52), "SSO_COPY_IDENTITY", on("OnCopyAWSIdentityClicked"), depth=2),
        label("Copied", box(150, -85, 260, 30), "SSO_IDENTITY_COPIED", size=16, depth=2),
        button("Logout", box(0, -150, 260, 56), "SSO_LOG_OUT", on("OnLogoutClicked"), depth=2),
    ])
    info["children"][7]["active"] = False
    confirm = obj("LogoutConfirmation", [full()], [
        label("Text", box(0, 60, 540, 120), "SSO_LOG_OUT_CONFIRM", size=22, depth=2, multi=True),
        button("Confirm", box(-130, -100, 220, 56), "SSO_LOG_OUT", on("OnLogoutConfirmed"), depth=2),
        button("Cancel", box(130, -100, 220, 56), "UI_CANCEL", on("OnLogoutCancelled"), depth=2),
    ], active=False)
    return dialog("UserInfo", [info, confirm], depth=76)


def login_panel():
    panel = obj("Panel", [full(), {"type": "UIPanel", "depth": 70, "alpha": 0},
                          {"type": "TweenAlpha", "from": 0, "to": 1, "duration": 0.25, "enabled": False}],
                [sprite("Shade", full(), "Shade", depth=0, extra=[{"type": "UICollider"}]),
                 welcome(), login(), reset_password(), acknowledgement(), user_info(),
                 obj("CloseLayer", [full(), {"type": "UIPanel", "depth": 78}],
                     [button("Close", box(300, 200, 56, 56), None, on("OnCloseSSODialog"), depth=2, text="X")])],
                active=False)
    p = PANEL
    manager = {"type": "Widget_SSOManager",
               "PanelSSOManager": p, "PanelWelcomeDialog": p + "/Welcome",
               "ConnectedIndicator": ROOT + "/Connected",
               "PanelLogin": p + "/Login", "InputUsername": p + "/Login/Username",
               "InputPassword": p + "/Login/Password", "ButtonSignIn": p + "/Login/SignIn",
               "LabelErrorMessage": p + "/Login/Error",
               "PanelUserInfo": p + "/UserInfo", "SpriteAvatar": p + "/UserInfo/Info/Avatar",
               "LabelUsername": p + "/UserInfo/Info/Username", "LabelAWSIdentityCopied": p + "/UserInfo/Info/Copied",
               "LabelID": p + "/UserInfo/Info/ID", "LabelName": p + "/UserInfo/Info/Name",
               "LabelEmail": p + "/UserInfo/Info/Email",
               "ParentUserInfo": p + "/UserInfo/Info", "ParentLogoutConfirmation": p + "/UserInfo/LogoutConfirmation",
               "PanelResetPassword": p + "/ResetPassword", "PanelLoginAcknowledgement": p + "/Acknowledgement",
               "ToggleLoginAcknowledged": p + "/Acknowledgement/Toggle"}
    connected = sprite("Connected", box(-40, -40, 16, 16, anchor=(1, 1)), "Pip", depth=1, active=False)
    return obj(ROOT, [full(), manager], [connected, panel])


if __name__ == "__main__":
    write("LoginPanel", login_panel(),
          "The login and account panel: welcome, login, reset-password, login acknowledgement and user\n"
          "information, over a shade; hidden until the token gate or the account button opens it.")
    out = Path(__file__).resolve().parent / "LoginPanel.template.json"
    out.write_text(out.read_text().replace("Written by make_templates.py.", "Written by make_login_panel.py.", 1))

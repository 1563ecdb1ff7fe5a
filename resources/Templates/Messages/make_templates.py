#!/usr/bin/env python3
"""Writes the two message templates of the game screen: the message pop-up (MessagePopup) and the
message-log page of the in-game menu (MessageLog). Both use the message sheet drawn by
resources/Textures/Messages/make_messages.py. Only the layout numbers that the code sets (the
porthole at x -251, the text at x 70 and 504 wide, the box 664 wide) are fixed; the rest is ours.

Run from anywhere: python3 resources/Templates/Messages/make_templates.py (it writes beside itself)."""

import json
from pathlib import Path

HERE = Path(__file__).resolve().parent
ATLAS = "Textures/Messages/Messages"
FONT = "Fonts/DejaVuSans"
INK = "#2E2116"
PALE = "#F0E2C4"


def rect(minx, miny, maxx, maxy, anchor_min=(0.5, 0.5), anchor_max=(0.5, 0.5)):
    return {"type": "UIRect", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
            "offsetMin": [minx, miny], "offsetMax": [maxx, maxy]}


def fill(inset=0):
    return rect(inset, inset, -inset, -inset, (0, 0), (1, 1))


def sprite(name, depth, sliced=False, atlas=ATLAS, **extra):
    s = {"type": "UISprite", "atlas": atlas, "spriteName": name, "depth": depth}
    if sliced:
        s["spriteType"] = "Sliced"
    s.update(extra)
    return s


def label(size, depth, align="Center", color=PALE, text="", key=False):
    """A label; with `key` its text is a text key shown in the current language."""
    parts = [{"type": "UILabel", "font": FONT, "fontSize": size, "alignment": align, "verticalAlignment": "Middle",
              "overflow": "ShrinkContent", "color": color, "depth": depth, "text": text}]
    parts.append({"type": "LocalizedTextWidget", "LocalizeOnStart": key})
    return parts


def game_button(name, x, y, w=190, h=52, key=None, text="", size=20):
    return {"name": name,
            "components": [rect(x - w / 2, y - h / 2, x + w / 2, y + h / 2), sprite("Button", 20, True),
                           {"type": "UICollider"}, {"type": "UIEventTrigger"}, {"type": "GameViewButton"}],
            "children": [{"name": "Label", "components": [fill(6)] + label(size, 21, text=key or text, key=bool(key))}]}


def icon(name, x):
    return {"name": name, "components": [rect(x - 44, -44, x + 44, 44), {"type": "UISprite", "depth": 12}],
            "children": [{"name": "Ring", "components": [rect(-10, -10, 10, 10, (0, 0), (1, 1)), sprite("Porthole", 13)]}]}


def token(name, x):
    # A monster's copy token: the drawers' sheet holds the six, as the drawer entries show them.
    return {"name": name, "components": [rect(x - 20, -58, x + 20, -18),
                                         sprite("monsterIDRed", 14, atlas="Textures/Drawers/Drawers")]}


def popup():
    root = "MessagePopup/"
    box = root + "Box/"
    buttons = box + "Buttons/"
    choices = ["Choice0", "Choice1", "Choice2", "Choice3"]
    controller = {"type": "Vor_MessageButtonController",
                  "_buttonConfirm": buttons + "Confirm", "_buttonCancel": buttons + "Cancel",
                  "_buttonNext": buttons + "Continue/Next", "_continueButtonParent": buttons + "Continue",
                  "_challengeButtonsParent": buttons + "Challenge",
                  "_buttonIncrease": buttons + "Challenge/Increase", "_buttonDecrease": buttons + "Challenge/Decrease",
                  "_buttonConfirmChallenge": buttons + "Challenge/ConfirmChallenge",
                  "_labelChallengeValue": buttons + "Challenge/ValueBox/Value",
                  "_linkedButtons": [buttons + c for c in choices],
                  "_buttonCancelMultipleChoice": buttons + "CancelChoice"}
    challenge = {"name": "Challenge", "components": [rect(-95, -26, 95, 26)], "children": [
        game_button("Decrease", -200, 0, 56, 52, text="-", size=28),
        {"name": "ValueBox", "components": [rect(-160, -26, -80, 26), sprite("TextBG", 20, True)],
         "children": [{"name": "Value", "components": [fill()] + label(28, 21, color=INK, text="0")[:1]}]},
        game_button("Increase", -40, 0, 56, 52, text="+", size=28),
        game_button("ConfirmChallenge", 110, 0, 190, 52, key="UI_CONFIRM")]}
    return {"name": "MessagePopup",
            "components": [rect(-360, -130, 360, 130), {"type": "UIPanel", "depth": 40},
                           {"type": "TweenAlpha", "from": 0, "to": 1, "duration": 0.3, "enabled": False},
                           {"type": "Vor_MessagePopup", "_localizedText": box + "Text", "_textLabel": box + "Text",
                            "_buttonController": box + "Buttons", "_spriteIconInside": box + "IconInside",
                            "_spriteIconOutside": box + "IconOutside", "_widgetBackground": "MessagePopup/Box",
                            "_spriteExtraInside": box + "ExtraInside", "_spriteExtraOutside": box + "ExtraOutside",
                            "_messageBG": box + "Text/TextBG", "_tweenAlpha": "MessagePopup",
                            "TweenAlphaPanel": "MessagePopup"}],
            "children": [{"name": "Box", "components": [rect(-332, -100, 332, 100), sprite("Box", 10, True)], "children": [
                {"name": "Text", "components": [rect(70 - 252, -72, 70 + 252, 72)] + label(24, 16, "Left", INK),
                 "children": [{"name": "TextBG", "components": [rect(-6, -20, 6, 20, (0, 0), (1, 1)),
                                                                sprite("TextBG", 11, True)]}]},
                icon("IconInside", -251), icon("IconOutside", -400), token("ExtraInside", -215),
                token("ExtraOutside", -364),
                {"name": "Buttons",
                 "components": [rect(-320, -180, 320, -110),
                                {"type": "UIGrid", "arrangement": "Horizontal", "maxPerLine": 3, "cellWidth": 210,
                                 "cellHeight": 62, "pivot": "Top"}, controller],
                 "children": [{"name": "Continue", "components": [rect(-95, -26, 95, 26)],
                               "children": [game_button("Next", 0, 0, key="UI_NEXT")]},
                              game_button("Confirm", 0, 0), game_button("Cancel", 0, 0),
                              *[game_button(c, 0, 0) for c in choices], game_button("CancelChoice", 0, 0), challenge]}]}]}


def arrow_button(name, x, method, flip):
    return {"name": name,
            "components": [rect(x - 28, -28, x + 28, 28, (0.5, 1), (0.5, 1)),
                           sprite("Arrow", 22, flip=flip), {"type": "UICollider"},
                           {"type": "UIEventTrigger",
                            "onClick": [{"object": "MessageLog", "component": "MessageLogView", "method": method}]}]}


def log_page():
    root = "MessageLog/"
    row = {"name": "RowTemplate", "active": False,
           "components": [rect(-400, -34, 400, 34, (0.5, 1), (0.5, 1)), sprite("TextBG", 30, True), {"type": "UICollider"},
                          {"type": "UIDragScrollView", "scrollView": root + "List"},
                          {"type": "TarrowItemBehavior", "label": root + "List/RowTemplate/Label",
                           "backgroundSprite": "MessageLog/List/RowTemplate"}],
           "children": [{"name": "Label", "components": [fill(10)] + label(18, 31, "Left", INK)[:1]}]}
    return {"name": "MessageLog", "active": False,
            "components": [fill(), {"type": "UIPanel", "depth": 60},
                           {"type": "MessageLogView", "_tarrow": root + "List", "LabelNoMessages": root + "NoMessages",
                            "LabelSelectedTurn": root + "Round"}],
            "children": [
                {"name": "Page", "components": [rect(-450, -290, 450, 290), sprite("Box", 20, True)]},
                {"name": "Title", "components": [rect(-300, 226, 300, 270)] + label(28, 22, color=INK, text="UI_MESSAGE_LOG", key=True)},
                {"name": "RoundCaption", "components": [rect(-200, 186, 40, 222)] + label(22, 22, "Right", INK, "UI_ROUND", True)},
                {"name": "Round", "components": [rect(50, 186, 130, 222)] + label(22, 22, "Left", INK)[:1]},
                {"name": "Arrows", "components": [rect(-440, 170, 440, 240)], "children": [
                    arrow_button("Backward", -260, "OnBackwardButtonClicked", "Horizontally"),
                    arrow_button("Forward", 260, "OnForwardButtonClicked", "Nothing")]},
                {"name": "Close", "components": [rect(392, 232, 436, 276), sprite("Button", 22, True), {"type": "UICollider"},
                                                 {"type": "UIEventTrigger", "onClick": [
                                                     {"object": "MessageLog", "component": "MessageLogView",
                                                      "method": "OnCloseButtonClicked"}]}],
                 "children": [{"name": "Label", "components": [fill(4)] + label(24, 23, text="\u00d7")[:1]}]},
                {"name": "NoMessages", "components": [rect(-400, -40, 400, 40)] + label(22, 22, color=INK, text="UI_NO_MESSAGES", key=True)},
                {"name": "List",
                 "components": [rect(-410, -270, 410, 170), {"type": "UIPanel", "depth": 61, "clipping": "SoftClip"},
                                {"type": "UIScrollView", "content": root + "List/Table", "movement": "Vertical",
                                 "dragEffect": "MomentumAndSpring"},
                                {"type": "TarrowPopulator", "itemPrefab": root + "List/RowTemplate",
                                 "table": root + "List/Table", "draggablePanel": root + "List", "poolSize": 10}],
                 "children": [{"name": "Table", "components": [rect(-400, -10, 400, 0, (0.5, 1), (0.5, 1)),
                                                               {"type": "UITable", "columns": 1, "padding": [0, 6],
                                                                "pivot": "Top"}]},
                              row]}]}


def write(name, what, root, folder=HERE, script="make_templates.py"):
    """Writes the template `name` into `folder` with a header saying what it is and which script made it."""
    header = f"// {what}\n// Written by {script} beside it; run it again after a change.\n"
    (folder / name).write_text(header + json.dumps({"objects": [root]}, indent=1) + "\n")


if __name__ == "__main__":
    write("MessagePopup.template.json",
          "The message pop-up; the game screen copies it into its message place and MessageViewManager's\n"
          "// `_messagePopup` names its root.", popup())
    write("MessageLog.template.json",
          "The message-log page of the in-game menu: a round's messages in a recycled list, with buttons\n"
          "// to the previous and next round and one that closes the page. The game screen copies it into its\n"
          "// log place.", log_page())

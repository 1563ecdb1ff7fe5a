#!/usr/bin/env python3
"""Writes the two drawer templates of the game screen: the monster drawer (MonsterDrawer) and the
item drawer (ItemDrawer). Each has a list that slides in from the left, an entry that the drawer
clones per monster or item (kept under an inactive holder), and a message view of its own built
like the message pop-up; the monster drawer adds the selected-monster panel and the discard
dialogue. Drawn with the drawer sheet of resources/Textures/Drawers/make_drawers.py and the
message sheet's buttons.

Run from anywhere: python3 resources/Templates/GameView/make_drawers.py (it writes beside itself)."""

import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "Messages"))
from make_templates import PALE, fill, game_button, label, popup, rect, sprite  # noqa: E402
from make_templates import write as write_template  # noqa: E402

DRAWERS = "Textures/Drawers/Drawers"
ENTRY = 132


def dsprite(name, depth, sliced=False, **extra):
    """A sprite of the drawer sheet."""
    return sprite(name, depth, sliced, atlas=DRAWERS, **extra)


def message_view(name, path):
    """The message pop-up as a drawer's own view: its paths rooted at `path`, its type the menu's."""
    def rebase(value):
        if isinstance(value, dict):
            return {k: rebase(v) for k, v in value.items()}
        if isinstance(value, list):
            return [rebase(v) for v in value]
        if value == "MessagePopup" or (isinstance(value, str) and value.startswith("MessagePopup/")):
            return path + value[len("MessagePopup"):]
        return value
    view = rebase(popup())
    view["name"] = name
    view["active"] = False
    for c in view["components"]:
        if c["type"] == "Vor_MessagePopup":
            c["type"] = "Vor_MenuMessageView"
    return view


def drawer_list(root, entry_type, entry_children, entry_fields):
    """The sliding list with its scroll view and grid, and the entry template under a holder."""
    grid = f"{root}/List/Strip/Scroll/Grid"
    entry = f"{root}/Templates/Entry"
    entry_component = {"type": entry_type}
    entry_component.update(entry_fields(entry))
    return [
        # The tween moves the whole (stretched) list object; the strip inside keeps its anchors.
        {"name": "List",
         "components": [fill(), {"type": "TweenPosition", "enabled": False, "from": [-170, 0, 0], "to": [0, 0, 0],
                                 "duration": 0.3}],
         "children": [{"name": "Strip", "components": [rect(0, 96, 160, -84, (0, 0), (0, 1))], "children": [
             {"name": "Back", "components": [fill(), dsprite("Drawer", 1, True)]},
             {"name": "Scroll",
              "components": [rect(8, 12, -8, -12, (0, 0), (1, 1)), {"type": "UIPanel", "depth": 31, "clipping": "SoftClip"},
                             {"type": "UIScrollView", "content": grid, "movement": "Vertical",
                              "dragEffect": "MomentumAndSpring"}],
              "children": [{"name": "Grid",
                            "components": [rect(-ENTRY / 2, -ENTRY, ENTRY / 2, 0, (0.5, 1), (0.5, 1)),
                                           {"type": "UIGrid", "arrangement": "Vertical", "cellWidth": ENTRY + 8,
                                            "cellHeight": ENTRY + 8, "pivot": "Top"}]}]}]}]},
        {"name": "Templates", "active": False, "children": [
            {"name": "Entry",
             "components": [rect(-ENTRY / 2, -ENTRY / 2, ENTRY / 2, ENTRY / 2), dsprite("Slot", 2, True),
                            {"type": "UICollider"}, {"type": "UIDragScrollView", "scrollView": f"{root}/List/Strip/Scroll"},
                            {"type": "UIEventTrigger",
                             "onClick": [{"object": entry, "component": entry_type, "method": "OnMiniViewButtonClicked"}]},
                            entry_component],
             "children": entry_children}]},
    ]


def monster_drawer():
    root = "MonsterDrawer"
    panel = f"{root}/Selected/Panel"
    buttons = f"{panel}/Buttons"

    def entry_fields(entry):
        return {"_sprite": entry + "/Picture", "LabelDamageCount": entry + "/Damage",
                "_spriteToken": entry + "/TokenHolder/Token", "_spriteTokenParent": entry + "/TokenHolder"}
    entry_children = [
        {"name": "Picture", "components": [rect(-56, -56, 56, 56), {"type": "UISprite", "depth": 3}]},
        {"name": "TokenHolder", "components": [rect(26, 26, 62, 62), dsprite("White", 4, color="#00000000")],
         "children": [{"name": "Token", "components": [fill(), dsprite("monsterIDRed", 5)]}]},
        {"name": "Damage", "components": [rect(-62, -62, -22, -28)] + label(24, 6, color="#F0E2C4", text="0")[:1]},
    ]
    drawer = {"type": "Vor_MonsterMenuViewManager",
              "_prefabItemView": f"{root}/Templates/Entry", "_largeItemView": panel + "/Picture",
              "_itemName": panel + "/Name", "_buttonUnselect": panel + "/Close", "_grid": f"{root}/List/Strip/Scroll/Grid",
              "MessageView": f"{root}/MessageView", "_tweenListDrawer": f"{root}/List",
              "MonsterDamage": panel + "/Damage/Value", "MonsterMainMenuView": root, "SelectedMonsterView": f"{root}/Selected",
              "ActionResultView": panel + "/Result", "DamageIncreaseButton": panel + "/Damage/Increase",
              "DamageDecreaseButton": panel + "/Damage/Decrease", "SpriteToken": panel + "/TokenHolder/Token",
              "LabelMaxHealth": panel + "/Health/Value", "DiscardMonsterMessageView": f"{root}/DiscardView",
              "EvadeButton": buttons + "/Evade", "HorrorButton": buttons + "/Horror", "AttackButton": buttons + "/Attack",
              "DiscardButton": buttons + "/Discard"}
    selected = {
        "name": "Selected", "active": False,
        "components": [fill(), {"type": "TweenPosition", "enabled": False, "from": [-320, 0, 0], "to": [0, 0, 0],
                                "duration": 0.25}, {"type": "Vor_MonsterSelectedView"}],
        "children": [{"name": "Panel", "components": [rect(172, -250, 472, 250, (0, 0.5), (0, 0.5)),
                                                      dsprite("Drawer", 10, True)], "children": [
            {"name": "Picture", "components": [rect(-90, 40, 90, 220), {"type": "UISprite", "depth": 11}]},
            {"name": "TokenHolder", "components": [rect(56, 186, 96, 226), dsprite("White", 12, color="#00000000")],
             "children": [{"name": "Token", "components": [fill(), dsprite("monsterIDRed", 13)]}]},
            {"name": "Name", "components": [rect(-140, 0, 140, 36)] + label(24, 12, color=PALE)},
            {"name": "Damage", "components": [rect(-140, -56, 140, -8)], "children": [
                {"name": "Caption", "components": [rect(-140, -20, -40, 20)] + label(20, 12, "Left", PALE, "UI_DAMAGE", True)},
                game_button("Decrease", -10, 0, 48, 44, text="-", size=26),
                {"name": "Value", "components": [rect(24, -20, 72, 20)] + label(26, 12, color=PALE, text="0")[:1]},
                game_button("Increase", 106, 0, 48, 44, text="+", size=26)]},
            {"name": "Health", "components": [rect(-140, -96, 140, -64)], "children": [
                {"name": "Caption", "components": [rect(-140, -16, -40, 16)] + label(20, 12, "Left", PALE, "UI_HEALTH", True)},
                {"name": "Value", "components": [rect(24, -16, 72, 16)] + label(24, 12, color=PALE, text="5")[:1]}]},
            {"name": "Buttons", "components": [rect(-140, -240, 140, -104)], "children": [
                game_button("Evade", -70, 40, 132, 48, key="UI_EVADE", size=18),
                game_button("Horror", 70, 40, 132, 48, key="UI_HORROR", size=18),
                game_button("Attack", -70, -20, 132, 48, key="UI_ATTACK", size=18),
                game_button("Discard", 70, -20, 132, 48, key="UI_DISCARD", size=18)]},
            game_button("Close", 122, 222, 40, 40, text="x", size=22),
            {"name": "Result", "active": False,
             "components": [rect(-140, -240, 140, -104), {"type": "UIPanel", "depth": 14},
                            {"type": "TweenAlpha", "enabled": False, "from": 0, "to": 1, "duration": 0.3}]}]}]}
    return {"name": root, "active": False,
            "components": [fill(), {"type": "UIPanel", "depth": 30},
                           {"type": "TweenAlpha", "enabled": False, "from": 0, "to": 1, "duration": 0.3}, drawer],
            "children": drawer_list(root, "Vor_MonsterMiniView", entry_children, entry_fields) + [
                selected, message_view("MessageView", f"{root}/MessageView"),
                message_view("DiscardView", f"{root}/DiscardView")]}


def item_drawer():
    root = "ItemDrawer"

    def entry_fields(entry):
        return {"_sprite": entry + "/Picture", "_spriteBorder": entry + "/Frame"}
    entry_children = [
        {"name": "Picture", "components": [rect(-54, -54, 54, 54), {"type": "UISprite", "depth": 3}]},
        {"name": "Frame", "components": [rect(-60, -60, 60, 60), dsprite("CommonFrame", 4, True)]},
    ]
    drawer = {"type": "Vor_ItemMenuViewManager", "_prefabItemView": f"{root}/Templates/Entry",
              "_grid": f"{root}/List/Strip/Scroll/Grid", "MessageView": f"{root}/MessageView",
              "_tweenListDrawer": f"{root}/List", "ItemMainMenuView": root}
    return {"name": root, "active": False,
            "components": [fill(), {"type": "UIPanel", "depth": 30},
                           {"type": "TweenAlpha", "enabled": False, "from": 0, "to": 1, "duration": 0.3}, drawer],
            "children": drawer_list(root, "Vor_ItemMiniView", entry_children, entry_fields) + [
                message_view("MessageView", f"{root}/MessageView")]}


def write(name, what, root):
    write_template(name, what, root, HERE, "make_drawers.py")


if __name__ == "__main__":
    write("MonsterDrawer.template.json",
          "The monster drawer: the monsters in play, the selected monster's panel and the discard dialogue.\n"
          "// The game screen copies it into its drawers' place.", monster_drawer())
    write("ItemDrawer.template.json",
          "The item drawer: the placed items in play. The game screen copies it into its drawers' place.", item_drawer())

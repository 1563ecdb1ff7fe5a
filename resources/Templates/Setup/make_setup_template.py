#!/usr/bin/env python3
"""Writes the title scene's new-game wizard (SetupWizard.template.json beside this script): the
setup view with its three pages (scenario, investigators, starting items), the scenario grid, the
required-product pop-up, the input blockers, and the templates of the portrait, the page of
portraits, the row of pages, the scenario tile and the item card. Edit this script, not the JSON,
and run it again: python3 resources/Templates/Setup/make_setup_template.py"""

import json
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "FrontEnd"))
from make_templates import binding, box, full, obj, rect  # noqa: E402  the shared shapes
SHEET = "Textures/Setup/Sheet"
UI = "Textures/FrontEnd/Sheet"
FONT = "Fonts/DejaVuSans"
LIGHT = "#F0E6D2"
GOLD = "#E0C890"
INK = "#3C2C1E"
ROOT = "SetupWizard"
PARTY_SLOTS = 5


def label(name, where, key=None, size=22, color=LIGHT, align="Center", depth=3, multi=False, text="",
          extra=(), active=True, valign="Middle"):
    comps = [where, {"type": "UILabel", "text": key or text, "font": FONT, "fontSize": size, "alignment": align,
                     "verticalAlignment": valign, "multiLine": multi,
                     "overflow": "ClampContent" if multi else "ShrinkContent", "color": color, "depth": depth}]
    if key:
        comps.append({"type": "UILocalize", "key": key})
    return obj(name, comps + list(extra), active=active)


def sprite(name, where, sprite_name, color="#FFFFFF", depth=0, children=(), active=True, extra=(), atlas=SHEET,
           sliced=True):
    comps = [where, {"type": "UISprite", "atlas": atlas, "spriteName": sprite_name,
                     "spriteType": "Sliced" if sliced else "Simple", "color": color, "depth": depth}]
    return obj(name, comps + list(extra), children, active)


def button(name, where, key, on_click, depth=4, text=None, active=True, extra=()):
    comps = [where, {"type": "UISprite", "atlas": UI, "spriteName": "Button", "spriteType": "Sliced",
                     "color": "#FFFFFF", "depth": depth},
             {"type": "UICollider"},
             {"type": "UIButton", "duration": 0, "hover": "#FFF4DC", "pressed": "#C8B89C",
              "disabledColor": "#707070", "onClick": on_click}]
    lab = label("Label", full(4), key, size=20, color=LIGHT, depth=depth + 1, text=text or "")
    return obj(name, comps + list(extra), [lab], active)


def popup_list(name, where, kind, on_change, children, depth=4, extra=None):
    """A drop-down of `kind` ("UIPopupList", "Qor_UIPopupList") on a button-like field."""
    return obj(name, [where, {"type": "UISprite", "atlas": UI, "spriteName": "Button", "spriteType": "Sliced",
                              "depth": depth},
                      {"type": "UICollider"},
                      {"type": kind, "atlas": UI, "trueTypeFont": FONT, "fontSize": 18, "backgroundSprite": "Paper",
                       "highlightSprite": "White", "position": "Below", "backgroundColor": "#3A3440",
                       "highlightColor": "#8A6A40", "textColor": LIGHT, **(extra or {}), "onChange": on_change}],
               children)


def pips(me, prefab, y, arrows=()):
    """A page indicator of pips below a pager."""
    return obj("Indicator", [box(0, y, 300, 16),
                             {"type": "PageIndicator", "IndicatorType": "Pips", "SpriteEmptyPrefab": prefab,
                              "SpriteHighlight": me + "/Indicator/Highlight", "IndicatorTable": me + "/Indicator/Pips",
                              "PageArrows": list(arrows)}],
               [obj("Pips", [box(0, 0, 300, 16), {"type": "UITable", "columns": 0, "pivot": "Center",
                                                  "cellAlignment": "Center", "padding": [4, 0]}]),
                obj("Highlight", [box(0, 0, 12, 12),
                                  {"type": "UISprite", "atlas": UI, "spriteName": "PipHighlight", "depth": 7}])])



def wizard(method):
    return binding(ROOT, "SetupViewController", method)


# --- the scenario page --------------------------------------------------------------------------

SCEN = ROOT + "/ScenarioPage"
CARD = SCEN + "/Card"


def scenario_page():
    me = SCEN
    ctl = "ScenarioSelectionController"
    difficulty = [sprite(f"Skull{i + 1}", box(-48 + 24 * i, 0, 20, 20), "Difficulty", depth=6, sliced=False)
                  for i in range(5)]
    card = obj("Card", [full(), {"type": "TweenScale", "enabled": False, "from": [0.96, 0.96, 1], "to": [1, 1, 1],
                                 "duration": 0.25},
                        {"type": "TweenPosition", "enabled": False, "from": [0, 0, 0], "to": [-1400, 0, 0],
                         "duration": 0.6, "method": "EaseIn"}],
               [obj("Mirror", [box(-260, 40, 520, 325), {"type": "UITexture", "material": "Materials/ScenarioMirror",
                                                         "depth": 4}]),
                obj("BrokenMirror", [box(-260, 40, 520, 325),
                                     {"type": "UITexture", "material": "Materials/ScenarioMirrorCracked", "depth": 4}],
                    active=False),
                sprite("Lock", box(-260, 40, 72, 72), "Lock", depth=6, sliced=False, active=False),
                label("Icon", box(280, 205, 540, 24), size=16, color="#B8A888", align="Left"),
                label("Title", box(280, 172, 540, 44), size=32, color=GOLD, align="Left",
                      extra=[{"type": "UILocalize", "key": ""}]),
                label("Time", box(280, 132, 540, 28), size=18, align="Left"),
                obj("Difficulty", [box(10 + 60, 100, 120, 24)], difficulty),  # under the title's left edge
                label("Description", rect((0.5, 0.5), (0.5, 0.5), (10, -120), (550, 80)), size=19, align="Left",
                      multi=True, valign="Top", extra=[{"type": "UILocalize", "key": ""},
                                                       {"type": "LabelClampHeight", "ClampHeight": 200}]),
                label("LanguageWarning", box(280, -140, 540, 26), "SETUP_LANGUAGE_WARNING", size=16, color="#E0A070",
                      align="Left", active=False)])
    required = me + "/Bottom/RequiredProduct"
    bottom = obj("Bottom", [full(), {"type": "TweenPosition", "enabled": False, "from": [0, 0, 0], "to": [0, -200, 0],
                                     "duration": 0.6, "method": "EaseIn"}],
                 [button("Back", box(130, 50, 200, 56, anchor=(0, 0)), "UI_BACK", wizard("TransitionToTitle")),
                  button("AllScenarios", box(0, 50, 280, 56, anchor=(0.5, 0)), "SETUP_ALL_SCENARIOS",
                         binding(ROOT + "/QuickSelect", "Vor_QuickSelectView", "Show")),
                  button("Continue", box(-130, 50, 200, 56, anchor=(1, 0)), "UI_CONTINUE",
                         wizard("ContinueFromScenario")),
                  button("RequiredProduct", box(-170, 50, 280, 56, anchor=(1, 0)), "SETUP_REQUIRED_PRODUCT",
                         binding(me, ctl, "ShowRequiredProductPopup"), active=False,
                         extra=[]),
                  sprite("RequiredMarker", box(-320, 50, 26, 26, anchor=(1, 0)), "Lock", depth=7, sliced=False,
                         active=False, extra=[{"type": "TweenAlpha", "enabled": False, "from": 0, "to": 1,
                                                "duration": 0.3}])])
    variant_list = me + "/Variant/Popup"
    variant = obj("Variant", [box(280, -190, 540, 40)],
                  [label("Header", box(-180, 0, 180, 40), "SETUP_VARIANT", size=18, align="Left"),
                   popup_list("Popup", box(90, 0, 340, 40), "Qor_UIPopupList",
                              binding(me, ctl, "OnPopupVariantChanged"), [label("Label", full(6), size=18, depth=5)])],
                  active=False)
    popup = me + "/RequiredPopup"
    window = popup + "/Window"
    required_popup = obj("RequiredPopup", [full(), {"type": "UIPanel", "depth": 30, "alpha": 0},
                                           {"type": "TweenAlpha", "enabled": False, "from": 0, "to": 1,
                                            "duration": 0.3}],
                         [sprite("Shade", full(), "Shade", depth=0, atlas=UI, extra=[{"type": "UICollider"}]),
                          sprite("Window", box(0, 0, 760, 440), "Panel", depth=1,
                                 children=[obj("Image", [box(0, 60, 320, 200), {"type": "UITexture", "depth": 2}]),
                                           label("Text", box(0, -105, 680, 110), size=20, multi=True, depth=3),
                                           button("Close", box(0, -185, 200, 50), "UI_CLOSE",
                                                  binding(me, ctl, "CloseRequiredProductPopup"), depth=3)])],
                         active=False)
    controller = {"type": ctl, "Tweeners": [CARD, me + "/Bottom"],
                  "ScenarioTitle": CARD + "/Title", "ScenarioDescription": CARD + "/Description",
                  "ScenarioTimeLength": CARD + "/Time",
                  "DifficultySprites": [f"{CARD}/Difficulty/Skull{i + 1}" for i in range(5)],
                  "FrameScaleChange": CARD, "ExpansionIcon": CARD + "/Icon", "DescriptionClamp": CARD + "/Description",
                  "InputBlocker": me + "/InputBlocker", "VariantParent": me + "/Variant",
                  "VariantSelection": variant_list, "SelectedVariantLabel": variant_list + "/Label",
                  "ViewController": ROOT, "LockIcon": CARD + "/Lock", "ProductRequiredTween": popup,
                  "LabelRequired_1": window + "/Text", "RequiredProductImage": window + "/Image",
                  "ButtonRequiredProduct": required, "RequiredProductMarker": me + "/Bottom/RequiredMarker",
                  "ButtonContinue": me + "/Bottom/Continue", "ScenarioMirror": CARD + "/Mirror",
                  "ScenarioBrokenMirror": CARD + "/BrokenMirror", "ScenarioPageIndicator": me + "/Indicator",
                  "LabelLanguageWarning": CARD + "/LanguageWarning"}
    return obj("ScenarioPage", [full(), controller],
               [label("Header", box(0, -50, 900, 50, anchor=(0.5, 1)), "SETUP_CHOOSE_SCENARIO", size=30, color=GOLD),
                card,
                button("Prev", box(-590, 40, 56, 56), None, binding(me, ctl, "PagePrev"), text="<"),
                button("Next", box(590, 40, 56, 56), None, binding(me, ctl, "PageNext"), text=">"),
                pips(me, ROOT + "/Prefabs/Pip", -150),
                variant, bottom, required_popup,
                obj("InputBlocker", [full(), {"type": "UIPanel", "depth": 45}, {"type": "UICollider"}], active=False)])


# --- the scenario grid ----------------------------------------------------------------------------

QUICK = ROOT + "/QuickSelect"
SORT_KEYS = ["UI_SORT_RELEASE", "UI_SORT_ALPHABETICAL", "UI_SORT_DIFFICULTY_HIGH", "UI_SORT_DIFFICULTY_LOW",
             "UI_SORT_LENGTH_HIGH", "UI_SORT_LENGTH_LOW"]
TILE_W, TILE_H = 240, 170


def tile_prefab():
    me = ROOT + "/Prefabs/ScenarioTile"
    skulls = [sprite(f"Skull{i + 1}", box(0, 0, 18, 18), "Difficulty", depth=14, sliced=False) for i in range(5)]
    return obj("ScenarioTile", [box(0, 0, TILE_W, TILE_H), {"type": "UICollider"},
                                {"type": "UIButton", "duration": 0, "hover": "#FFFFFF", "pressed": "#D0D0D0",
                                 "onClick": binding(me, "Vor_ScenarioMiniView", "OnClicked")},
                                {"type": "Vor_ScenarioMiniView", "LockedImage": me + "/Locked", "ScenarioImage": me + "/Image",
                                 "LabelScenarioTitle": me + "/Title", "LabelTimeLength": me + "/Time",
                                 "SpritesDifficulty": [f"{me}/Difficulty/Skull{i + 1}" for i in range(5)],
                                 "TableDifficulty": me + "/Difficulty", "CrackedColor": "#707080"}],
               [sprite("Frame", full(), "Card", depth=11),
                obj("Image", [rect((0, 0), (1, 1), (8, 34), (-8, -8)), {"type": "UITexture", "depth": 12}]),
                sprite("Locked", box(0, 18, 48, 48), "Lock", depth=14, sliced=False, active=False),
                label("Title", rect((0, 0), (1, 0), (6, 4), (-6, 32)), size=15, color=INK, depth=13),
                label("Time", rect((0, 0), (1, 0), (6, 4), (-6, 32)), size=15, color=INK, depth=13, active=False),
                obj("Difficulty", [box(0, -TILE_H / 2 + 18, 120, 20),
                                   {"type": "UITable", "columns": 0, "pivot": "Center", "cellAlignment": "Center",
                                    "padding": [2, 0], "hideInactive": True}], skulls, active=False)],
               active=False)


def quick_select():
    me = QUICK
    ctl = "Vor_QuickSelectView"
    window = me + "/Window"
    table = window + "/Scroll/Table"
    return obj("QuickSelect", [full(), {"type": "UIPanel", "depth": 25, "alpha": 0},
                               {"type": "TweenAlpha", "enabled": False, "from": 0, "to": 1, "duration": 0.3},
                               {"type": ctl, "ScenarioController": SCEN, "LabelCurFilter": window + "/Sort/Label",
                                "FilterPopupList": window + "/Sort", "ScenarioViewPrefab": ROOT + "/Prefabs/ScenarioTile",
                                "ScrollView": window + "/Scroll", "TweenVisible": me, "ScenarioTable": table}],
               [sprite("Shade", full(), "Shade", depth=0, atlas=UI, extra=[{"type": "UICollider"}]),
                sprite("Window", box(0, 0, 1140, 640), "Panel", depth=1, children=[
                    label("Header", box(0, 280, 600, 44), "SETUP_ALL_SCENARIOS", size=28, color=GOLD, depth=3),
                    popup_list("Sort", box(390, 280, 300, 44), "UIPopupList", binding(me, ctl, "FilterChange"),
                               [label("Label", full(6), size=18, depth=4, text="UI_SORT_RELEASE",
                                      extra=[{"type": "LocalizedTextWidget", "LocalizeOnStart": True}])],
                               depth=3, extra={"items": SORT_KEYS, "isLocalized": True}),
                    obj("Scroll", [box(0, -20, 1060, 520), {"type": "UIPanel", "depth": 26, "clipping": "SoftClip",
                                                            "clipSoftness": [4, 8]},
                                   {"type": "UICollider"},
                                   {"type": "UIScrollView", "movement": "Vertical", "dragEffect": "MomentumAndSpring",
                                    "contentPivot": [0.5, 1], "measureContentRect": True, "content": table}],
                        # The tiles are laid out down from the table's origin, the top of the view.
                        [obj("Table", [rect((0.5, 1), (0.5, 1), (-520, -12), (520, -12)),
                                       {"type": "UITable", "columns": 4, "pivot": "Top", "cellAlignment": "Center",
                                        "padding": [10, 8]}])]),
                    button("Close", box(0, -295, 200, 44), "UI_CLOSE", binding(me, ctl, "Hide"), depth=3)])],
               active=False)


# --- the investigator page ------------------------------------------------------------------------

INV = ROOT + "/InvestigatorPage"
PAGE_W, PAGE_H = 1000, 400


def portrait_prefab():
    me = ROOT + "/Prefabs/Portrait"
    return obj("Portrait", [box(0, 0, 220, 190), {"type": "UICollider"},
                            {"type": "UIButton", "duration": 0, "hover": "#FFFFFF", "pressed": "#D0D0D0",
                             "onClick": binding(me, "InvestigatorSelectionSlot", "OnClicked")},
                            {"type": "InvestigatorSelectionSlot", "InvestigatorPortrait": me + "/Picture",
                             "InvestigatorFrame": me + "/Frame", "MyButton": me, "LabelName": me + "/Name"}],
               [sprite("Frame", box(0, 14, 130, 166), "Card", depth=11),
                obj("Picture", [box(0, 14, 114, 150), {"type": "UITexture", "depth": 12}]),
                label("Name", box(0, -82, 220, 26), size=16, depth=13)],
               active=False)


def party_slot(i):
    me = f"{INV}/Party/Slot{i + 1}"
    x = (i - (PARTY_SLOTS - 1) / 2) * 110
    return obj(f"Slot{i + 1}", [box(x, 0, 96, 96), {"type": "UICollider"},
                                {"type": "UIButton", "duration": 0, "hover": "#FFFFFF", "pressed": "#D0D0D0",
                                 "disabledColor": "#FFFFFF", "onClick": binding(me, "InvestigatorPartySlot", "OnClicked")},
                                {"type": "InvestigatorPartySlot", "InvestigatorIcon": me + "/Icon", "MyButton": me}],
               [sprite("Ring", full(), "PartySlot", depth=5, sliced=False),
                obj("Icon", [full(8), {"type": "UISprite", "depth": 6}])])


def investigator_page():
    me = INV
    ctl = "InvestigatorSelectionManager"
    portraits = me + "/Portraits"
    return obj("InvestigatorPage", [full(), {"type": "UIPanel", "depth": 14},
                                    {"type": "TweenAlpha", "enabled": False, "from": 1, "to": 0, "duration": 0.5},
                                    {"type": ctl, "PartyInvestigators": [f"{me}/Party/Slot{i + 1}" for i in range(PARTY_SLOTS)],
                                     "InvestigatorTweenPos": portraits, "PartyTweenPos": me + "/Party",
                                     "PanelTweenAlpha": me, "ButtonBack": me + "/Back", "ButtonNext": me + "/Next",
                                     "InvPageIndicator": portraits + "/Indicator",
                                     "InvSelectionSlotPrefab": ROOT + "/Prefabs/Portrait",
                                     "InvestigatorPagePrefab": ROOT + "/Prefabs/PortraitPage",
                                     "InvestigatorGridPrefab": ROOT + "/Prefabs/PageRow",
                                     "InvestigatorScrollView": portraits + "/Scroll",
                                     "ButtonLeft": portraits + "/Left", "ButtonRight": portraits + "/Right"}],
               [label("Header", box(0, -50, 900, 50, anchor=(0.5, 1)), "SETUP_CHOOSE_INVESTIGATORS", size=30,
                      color=GOLD),
                obj("Portraits", [full(), {"type": "TweenPosition", "enabled": False, "from": [1400, 0, 0],
                                           "to": [0, 0, 0], "duration": 0.6, "method": "EaseOut"}],
                    [obj("Scroll", [box(0, 70, PAGE_W, PAGE_H), {"type": "UIPanel", "depth": 15, "clipping": "SoftClip",
                                                                 "clipSoftness": [4, 4]},
                                    {"type": "UIScrollView", "movement": "Horizontal", "dragEffect": "MomentumAndSpring",
                                     "contentPivot": [0, 0.5], "showScrollBars": "OnlyIfNeeded"}]),
                     button("Left", box(-560, 70, 56, 56), None, binding(me, ctl, "PagePrev"), text="<"),
                     button("Right", box(560, 70, 56, 56), None, binding(me, ctl, "PageNext"), text=">"),
                     pips(portraits, ROOT + "/Prefabs/Pip", -140, [portraits + "/Left", portraits + "/Right"])]),
                # The party row's tween comes with the page; the page does not play it.
                obj("Party", [box(0, -215, PARTY_SLOTS * 110, 100),
                              {"type": "TweenPosition", "enabled": False, "from": [0, -300, 0], "to": [0, 0, 0],
                               "duration": 0.6}],
                    [label("Hint", box(0, 66, 600, 26), "SETUP_PARTY_HINT", size=16, color="#B8A888")] +
                    [party_slot(i) for i in range(PARTY_SLOTS)]),
                button("Back", box(130, 50, 200, 56, anchor=(0, 0)), "UI_BACK", wizard("BackFromInvestigator")),
                button("Next", box(-130, 50, 200, 56, anchor=(1, 0)), "UI_NEXT", wizard("ContinueFromInvestigator"))],
               active=False)


# --- the starting-items page ----------------------------------------------------------------------

ITEMS = ROOT + "/ItemsPage"


def card_prefab():
    me = ROOT + "/Prefabs/ItemCard"
    return obj("ItemCard", [box(0, 0, 170, 230), {"type": "TweenScale", "enabled": False, "from": [0.6, 0.6, 1],
                                                   "to": [1, 1, 1], "duration": 0.25, "method": "EaseOut"},
                            {"type": "StartingItem", "LabelTitle": me + "/Frame/Title", "LabelFrame": me + "/Frame",
                             "ItemImage": me + "/Image", "MyTweenScale": me}],
               [sprite("Card", full(), "Card", depth=11),
                obj("Image", [box(0, 22, 128, 128), {"type": "UISprite", "color": "#FFFFFF00", "depth": 12}]),
                sprite("Frame", rect((0, 0), (1, 0), (6, 8), (-6, 56)), "CommonTitle", depth=13,
                       children=[label("Title", full(4), size=16, depth=14, multi=True,
                                       extra=[{"type": "UILocalize", "key": ""}])])],
               active=False)


def items_page():
    me = ITEMS
    return obj("ItemsPage", [full(), {"type": "UIPanel", "depth": 14, "alpha": 0},
                             {"type": "TweenAlpha", "enabled": False, "from": 0, "to": 1, "duration": 0.6},
                             {"type": "SetupStartingItems", "PanelAlpha": me, "ClueTokenAlpha": me + "/ClueTokens",
                              "StartingItemPrefab": ROOT + "/Prefabs/ItemCard", "ItemsGrid": me + "/Cards",
                              "StartingClueTokens": me + "/ClueTokens", "ContinueButton": me + "/Continue"}],
               [label("Header", box(0, -50, 900, 50, anchor=(0.5, 1)), "SETUP_STARTING_ITEMS", size=30, color=GOLD),
                obj("Cards", [box(0, 60, 1100, 480), {"type": "UITable", "columns": 5, "pivot": "Center",
                                                      "cellAlignment": "Center", "padding": [14, 12]}]),
                label("ClueTokens", box(0, -215, 900, 36), size=24, color=GOLD,
                      extra=[{"type": "TweenAlpha", "enabled": False, "from": 0, "to": 1, "duration": 0.5},
                             {"type": "LocalizedTextWidget"}]),
                button("Continue", box(-130, 50, 200, 56, anchor=(1, 0)), "UI_CONTINUE",
                       wizard("TransitionToLoadingScreen"))],
               active=False)


def prefabs():
    return obj("Prefabs", [full()],
               [portrait_prefab(),
                obj("PortraitPage", [box(0, 0, PAGE_W, PAGE_H),
                                     {"type": "UITable", "columns": 4, "pivot": "Center", "cellAlignment": "Center",
                                      "padding": [10, 6]}], active=False),
                obj("PageRow", [box(0, 0, PAGE_W, PAGE_H),
                                # The first page on the row's origin, the centre of the scroll view.
                                {"type": "UIGrid", "arrangement": "Horizontal", "cellWidth": PAGE_W,
                                 "cellHeight": PAGE_H, "pivot": "Left"},
                                {"type": "UICenterOnChild", "nextPageThreshold": 40}], active=False),
                tile_prefab(), card_prefab(),
                obj("Pip", [box(0, 0, 12, 12), {"type": "UISprite", "atlas": UI, "spriteName": "Pip", "depth": 6}])],
               active=False)


def wizard_root():
    return obj(ROOT, [full(), {"type": "UIPanel", "depth": 12},
                      {"type": "UISprite", "atlas": SHEET, "spriteName": "White", "color": "#16141CF0"},
                      {"type": "UICollider"},
                      {"type": "SetupViewController", "BlockInput": ROOT + "/BlockInput", "PanelScenarioSelect": SCEN,
                       "PanelInvestigatorSelect": INV, "PanelStartingItems": ITEMS}],
               [scenario_page(), investigator_page(), items_page(), quick_select(), prefabs(),
                obj("BlockInput", [full(), {"type": "UIPanel", "depth": 50}, {"type": "UICollider"}], active=False)],
               active=False)


if __name__ == "__main__":
    text = ("// The new-game wizard, the title scene's setup view: the scenario page (with the scenario grid and\n"
            "// the required-product pop-up), the investigator page, the starting-items page, and the templates\n"
            "// the pages copy. Written by make_setup_template.py.\n")
    text += json.dumps({"objects": [wizard_root()]}, indent=1, ensure_ascii=False) + "\n"
    (HERE / "SetupWizard.template.json").write_text(text)

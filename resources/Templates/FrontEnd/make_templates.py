#!/usr/bin/env python3
"""Writes the title scene's collection menu, promotion menu and credits screen templates
(*.template.json beside this script). The three screens repeat the same buttons, labels and
panels, so they are described here once and written out; edit this script, not the JSON, and
run it again: python3 resources/Templates/FrontEnd/make_templates.py"""

import json
from pathlib import Path

HERE = Path(__file__).resolve().parent
SHEET = "Textures/FrontEnd/Sheet"
FONT = "Fonts/DejaVuSans"
INK = "#3C2C1E"
LIGHT = "#F0E6D2"


def rect(amin=(0.5, 0.5), amax=None, omin=(0, 0), omax=(0, 0)):
    return {"type": "UIRect", "anchorMin": list(amin), "anchorMax": list(amax or amin),
            "offsetMin": list(omin), "offsetMax": list(omax)}


def box(cx, cy, w, h, anchor=(0.5, 0.5)):
    """A rectangle of w x h centred at (cx, cy) from `anchor`."""
    return rect(anchor, anchor, (cx - w / 2, cy - h / 2), (cx + w / 2, cy + h / 2))


def full(inset=0):
    return rect((0, 0), (1, 1), (inset, inset), (-inset, -inset))


def obj(name, components, children=(), active=True):
    o = {"name": name}
    if not active:
        o["active"] = False
    o["components"] = components
    if children:
        o["children"] = list(children)
    return o


def label(name, where, key=None, size=22, color=INK, align="Center", depth=3, multi=False, extra=()):
    comps = [where, {"type": "UILabel", "text": key or "", "font": FONT, "fontSize": size, "alignment": align,
                     "verticalAlignment": "Middle", "multiLine": multi, "overflow": "ShrinkContent" if not multi
                     else "ClampContent", "color": color, "depth": depth}]
    if key:
        comps.append({"type": "UILocalize", "key": key})
    return obj(name, comps + list(extra))


def sprite(name, where, sprite_name, color="#FFFFFF", depth=0, children=(), active=True, extra=()):
    comps = [where, {"type": "UISprite", "atlas": SHEET, "spriteName": sprite_name, "spriteType": "Sliced",
                     "color": color, "depth": depth}]
    return obj(name, comps + list(extra), children, active)


def binding(path, component, method):
    return [{"object": path, "component": component, "method": method}]


def button(name, where, key, on_click, width_label=None, depth=1, text=None):
    comps = [where, {"type": "UISprite", "atlas": SHEET, "spriteName": "Button", "spriteType": "Sliced",
                     "color": "#FFFFFF", "depth": depth},
             {"type": "UICollider"},
             {"type": "UIButton", "duration": 0, "hover": "#FFF4DC", "pressed": "#C8B89C", "onClick": on_click}]
    lab = label("Label", full(4), key, size=20, color=LIGHT, depth=depth + 1)
    if text is not None:
        lab["components"][1]["text"] = text
    return obj(name, comps, [lab])


def write(name, root, comment):
    text = "// " + comment.replace("\n", "\n// ") + "\n// Written by make_templates.py.\n"
    text += json.dumps({"objects": [root]}, indent=1, ensure_ascii=False) + "\n"
    (HERE / f"{name}.template.json").write_text(text)


# --- the collection menu ------------------------------------------------------------------------

ROOT = "CollectionMenu"
TILE_W, TILE_H = 200, 170


def tile_prefab():
    base = ROOT + "/Prefabs/ProductTile"
    return obj("ProductTile", [box(0, 0, TILE_W, TILE_H),
                               {"type": "UICollider"},
                               {"type": "UIButton", "duration": 0, "hover": "#FFFFFF", "pressed": "#D0D0D0",
                                "onClick": binding(base, "CollectionProduct", "ProductTapped")},
                               {"type": "CollectionProduct", "OwnedGraphics": base + "/Owned",
                                "NotOwnedGraphics": base + "/NotOwned", "ProductImage": base + "/Image",
                                "ProductTitle": base + "/Title"}],
               [sprite("Frame", full(), "Paper", depth=1),
                obj("Image", [rect((0, 0), (1, 1), (12, 40), (-12, -12)), {"type": "UITexture", "depth": 2}]),
                label("Title", rect((0, 0), (1, 0), (8, 6), (-8, 36)), size=15, depth=3),
                sprite("Owned", rect((0, 0), (1, 1), (2, 2), (-2, -2)), "Stroke", "#4E9A4E", depth=4),
                sprite("NotOwned", rect((0, 0), (1, 1), (12, 40), (-12, -12)), "Shade", "#FFFFFF", depth=3)],
               active=False)


def page_prefab(name, columns, width, height):
    return obj(name, [box(0, 0, width, height),
                               {"type": "UITable", "columns": columns, "pivot": "Center", "cellAlignment": "Center",
                                "padding": [10, 8]}], active=False)


def pip_prefab():
    return obj("Pip", [box(0, 0, 12, 12), {"type": "UISprite", "atlas": SHEET, "spriteName": "Pip", "depth": 4}],
               active=False)


def display(name, path, line, per_page, page, cy, height):
    """One product line: a scroll view of pages, arrows and a page indicator."""
    width = 4 * (TILE_W + 20)
    me = f"{path}/{name}"
    pages = f"{me}/ScrollView/Pages"
    return obj(name, [box(0, cy, width + 160, height + 40),
                      {"type": "CollectionProductDisplay", "ProductMenu": ROOT + "/ProductMenu", "Line": line,
                       "ProductPrefab": ROOT + "/Prefabs/ProductTile", "PageGrid": pages,
                       "ButtonBack": me + "/Back", "ButtonNext": me + "/Next",
                       "ProductPageIndicator": me + "/Indicator", "ProductPagePrefab": ROOT + "/Prefabs/" + page,
                       "ProductScrollView": me + "/ScrollView", "ProductCenter": pages,
                       "DisplayNumPerPage": per_page}],
               [obj("ScrollView", [box(0, 10, width, height),
                                   {"type": "UIPanel", "depth": 12, "clipping": "SoftClip", "clipSoftness": [4, 4]},
                                   {"type": "UIScrollView", "movement": "Horizontal", "dragEffect": "MomentumAndSpring",
                                    "contentPivot": [0.5, 0.5], "showScrollBars": "OnlyIfNeeded"}],
                    [obj("Pages", [box(0, 0, width, height),
                                   {"type": "UIGrid", "arrangement": "Horizontal", "cellWidth": width,
                                    "cellHeight": height, "pivot": "Center"},
                                   {"type": "UICenterOnChild", "nextPageThreshold": 40}])]),
                button("Back", box(-(width / 2 + 45), 10, 60, 60), None,
                       binding(me, "CollectionProductDisplay", "PagePrev"), text="<"),
                button("Next", box(width / 2 + 45, 10, 60, 60), None,
                       binding(me, "CollectionProductDisplay", "PageNext"), text=">"),
                obj("Indicator", [box(0, -(height / 2) - 8, 200, 16),
                                  {"type": "PageIndicator", "IndicatorType": "Pips", "SpriteEmptyPrefab": ROOT + "/Prefabs/Pip",
                                   "SpriteHighlight": me + "/Indicator/Highlight", "IndicatorTable": me + "/Indicator/Pips",
                                   "PageArrows": [me + "/Back", me + "/Next"]}],
                    [obj("Pips", [box(0, 0, 200, 16), {"type": "UITable", "columns": 0, "pivot": "Center",
                                                       "cellAlignment": "Center", "padding": [4, 0]}]),
                     obj("Highlight", [box(0, 0, 12, 12),
                                       {"type": "UISprite", "atlas": SHEET, "spriteName": "PipHighlight", "depth": 5}])])])


def edition_page(name, title_key, sections):
    path = f"{ROOT}/{name}"
    children = [label("Title", box(0, -40, 900, 50, anchor=(0.5, 1)), title_key, size=30)]
    children += [display(*s[:1], path, *s[1:]) for s in sections]
    children.append(button("Back", box(110, 50, 180, 54, anchor=(0, 0)), "UI_BACK",
                           binding(ROOT, "MenuCollectionManager", "ShowMainMenu")))
    return obj(name, [full()], children, active=False)


def product_menu():
    me = ROOT + "/ProductMenu"
    win = me + "/Window"
    contents = win + "/Contents"

    def column(title_key, prefix, count, x):
        kids = [label("Header", box(0, 120, 250, 30), title_key, size=18, depth=12)]
        kids += [label(f"{prefix}{i + 1}", box(0, 86 - 30 * i, 250, 28), size=16, depth=12) for i in range(count)]
        return obj(prefix + "s", [box(x, 0, 250, 280)], kids)

    # The scenarios are a table laid out down from the column's top, so the shown ones close up.
    scen = column("UI_COLLECTION_SCENARIOS", "Scenario", 5, -260)
    scen["components"] = [box(-260, 135, 250, 0),
                          {"type": "UITable", "columns": 1, "pivot": "Top", "cellAlignment": "Top", "padding": [0, 1],
                           "hideInactive": True}]
    scen["children"].append(label("Variants", box(0, 0, 250, 28), "UI_COLLECTION_NO_SCENARIOS", size=16, depth=12))
    return obj("ProductMenu", [full(), {"type": "UIPanel", "depth": 20},
                               {"type": "CollectionProductMenu", "ProductImage": win + "/Image",
                                "ProductTitle": win + "/Title", "ColorStroke": win + "/Switch/Stroke",
                                "ButtonLabel": win + "/Switch/Label", "VariantsLabel": contents + "/Scenarios/Variants",
                                "ScenarioTable": contents + "/Scenarios",
                                "ScenarioLabels": [f"{contents}/Scenarios/Scenario{i + 1}" for i in range(5)],
                                "InvestigatorsLabels": [f"{contents}/Investigators/Investigator{i + 1}" for i in range(6)],
                                "MonstersLabels": [f"{contents}/Monsters/Monster{i + 1}" for i in range(6)],
                                "MapTilesLabel": win + "/Tiles/Count", "StoreButton": win + "/Store",
                                "TweenVisible": me + "/Window", "EnabledColor": "#4E9A4E", "DisabledColor": "#8C4A3C"}],
               [sprite("Shade", full(), "Shade", depth=0, extra=[{"type": "UICollider"}]),
                sprite("Window", box(0, 0, 1000, 600), "Paper", depth=10,
                       extra=[{"type": "TweenScale", "from": [0.85, 0.85, 1], "to": [1, 1, 1], "duration": 0.25,
                               "enabled": False}],
                       children=[
                           label("Title", box(0, 255, 900, 50), size=30, depth=12),
                           obj("Image", [box(-330, 120, 240, 180), {"type": "UITexture", "depth": 11}]),
                           obj("Tiles", [box(-330, -10, 240, 30)],
                               [label("Header", box(-40, 0, 160, 30), "UI_COLLECTION_MAP_TILES", size=16, depth=12),
                                label("Count", box(80, 0, 60, 30), size=16, depth=12)]),
                           obj("Contents", [box(120, 40, 760, 300)],
                               [scen, column("UI_COLLECTION_INVESTIGATORS", "Investigator", 6, 0),
                                column("UI_COLLECTION_MONSTERS", "Monster", 6, 260)]),
                           obj("Switch", [box(-330, -200, 220, 56), {"type": "UICollider"},
                                          {"type": "UIButton", "duration": 0, "hover": "#FFFFFF", "pressed": "#D0D0D0",
                                           "onClick": binding(me, "CollectionProductMenu", "ToggleProduct")}],
                               [sprite("Stroke", full(), "Stroke", depth=11),
                                label("Label", full(6), size=22, depth=12)]),
                           button("Store", box(0, -200, 240, 56), "UI_COLLECTION_STORE",
                                  binding(me, "CollectionProductMenu", "OnWebstoreClicked"), depth=11),
                           button("Close", box(330, -200, 200, 56), "UI_CLOSE",
                                  binding(me, "CollectionProductMenu", "Hide"), depth=11)])],
               active=False)


def collection_menu():
    main = obj("MainMenu", [full()],
               [label("Title", box(0, -60, 900, 60, anchor=(0.5, 1)), "UI_COLLECTION", size=36),
                label("Hint", box(0, -120, 900, 40, anchor=(0.5, 1)), "UI_COLLECTION_HINT", size=18),
                button("Edition2nd", box(0, 40, 420, 64), "UI_COLLECTION_2ND_EDITION",
                       binding(ROOT, "MenuCollectionManager", "ShowEdition2ndMenu")),
                button("Edition1st", box(0, -50, 420, 64), "UI_COLLECTION_1ST_EDITION",
                       binding(ROOT, "MenuCollectionManager", "ShowEdition1stMenu")),
                button("Back", box(110, 50, 180, 54, anchor=(0, 0)), "UI_BACK",
                       binding(ROOT, "MenuCollectionManager", "Hide"))], active=False)
    second = edition_page("Edition2ndMenu", "UI_COLLECTION_2ND_EDITION",
                          [("Boxes", "Vorrowmere2ndEd", 4, "PageOneRow", 130, TILE_H + 16),
                           ("Figures", "Figures", 4, "PageOneRow", -130, TILE_H + 16)])
    first = edition_page("Edition1stMenu", "UI_COLLECTION_1ST_EDITION",
                         [("Boxes", "Vorrowmere1stEd", 8, "PageTwoRows", 0, 2 * TILE_H + 32)])
    width = 4 * (TILE_W + 20)
    prefabs = obj("Prefabs", [full()], [tile_prefab(), page_prefab("PageOneRow", 4, width, TILE_H + 16),
                                        page_prefab("PageTwoRows", 4, width, 2 * TILE_H + 32), pip_prefab()],
                  active=False)
    return obj(ROOT, [full(), {"type": "UIPanel", "depth": 10},
                      {"type": "MenuCollectionManager", "MainMenu": ROOT + "/MainMenu",
                       "Edition2ndMenu": ROOT + "/Edition2ndMenu", "Edition1stMenu": ROOT + "/Edition1stMenu"}],
               [sprite("Background", full(), "Paper", depth=0), main, second, first, product_menu(), prefabs],
               active=False)


# --- the promotion menu ---------------------------------------------------------------------------

PROMOTED = ["LanternRoadApp", "TidewardApp", "EmberKeepApp", "StarfallApp",
            "IroncrownGame", "MistmoorGame", "SilverReachGame", "DeepwoodGame"]


def promotion_menu():
    root = "OtherApps"
    popup = root + "/Popup"
    items = []
    for i, name in enumerate(PROMOTED):
        x = -330 + 220 * (i % 4)
        y = 60 - 170 * (i // 4)
        me = f"{root}/Items/{name}"
        items.append(obj(name, [box(x, y, 192, 128), {"type": "UITexture", "depth": 2}, {"type": "UICollider"},
                                {"type": "UIButton", "duration": 0, "hover": "#FFFFFF", "pressed": "#C8C8C8",
                                 "onClick": binding(me, "StoreItem", "Clicked")},
                                {"type": "StoreItem", "MyStoreMenu": popup,
                                 "SmallImage": {"Path": f"Textures/Promotion/{name}_Small"},
                                 "LargeImage": {"Path": f"Textures/Promotion/{name}_Large"}, "MyID": name}],
                         [label("Name", box(0, -80, 200, 28), f"PROMOTION_{name.upper()}", size=16)]))
    window = popup + "/Window"
    pop = obj("Popup", [full(), {"type": "UIPanel", "depth": 20, "alpha": 0},
                        {"type": "TweenAlpha", "from": 0, "to": 1, "duration": 0.25, "enabled": False},
                        {"type": "StoreProductPopup", "TweenStoreAlpha": popup, "TweenStoreScale": window,
                         "MarketingImage": window + "/Image"}],
              [sprite("Shade", full(), "Shade", depth=0, extra=[{"type": "UICollider"}]),
               sprite("Window", box(0, 0, 720, 520), "Paper", depth=10,
                      extra=[{"type": "TweenScale", "from": [0.85, 0.85, 1], "to": [1, 1, 1], "duration": 0.25,
                              "enabled": False}],
                      children=[obj("Image", [box(0, 50, 640, 400), {"type": "UITexture", "depth": 11}]),
                                button("MoreInfo", box(-150, -210, 260, 56), "UI_MORE_INFO",
                                       binding(popup, "StoreProductPopup", "OnMoreInfoClicked"), depth=11),
                                button("Close", box(150, -210, 200, 56), "UI_CLOSE",
                                       binding(popup, "StoreProductPopup", "Hide"), depth=11)])],
              active=False)
    return obj(root, [full(), {"type": "UIPanel", "depth": 10}, {"type": "MenuOtherApps"}],
               [sprite("Background", full(), "Paper", depth=0),
                label("Title", box(0, -60, 900, 60, anchor=(0.5, 1)), "UI_OTHER_APPS", size=36),
                obj("Items", [box(0, 20, 900, 400)], items),
                button("Back", box(110, 50, 180, 54, anchor=(0, 0)), "UI_BACK", binding(root, "MenuOtherApps", "Hide")),
                pop], active=False)


# --- the credits ------------------------------------------------------------------------------------

CREDIT_LISTS = [
    ("Core", "CREDITS_TITLE_TEAM", ["CREDITS_TEAM"], -520),
    ("Software", "CREDITS_TITLE_SOFTWARE", ["CREDITS_SOFTWARE"], -900),
    ("Fonts", "CREDITS_TITLE_FONTS", ["CREDITS_FONTS"], -260),
]


def credits_screen():
    root = "Credits"
    content = root + "/Window/Clip/Content"
    lists = []
    for name, title_key, keys, scroll_end in CREDIT_LISTS:
        lists.append(obj(name, [rect((0, 1), (1, 1), (0, -1200), (0, 0)),
                                {"type": "Vor_CreditList", "CreditNameKey": title_key, "ScrollEnd": scroll_end}],
                         [label(f"Text{i + 1}", rect((0, 1), (1, 1), (20, -1200), (-20, 0)), key, size=20, multi=True,
                                align="Center", depth=12) for i, key in enumerate(keys)], active=False))
    # The labels are laid out from the top: the text's first line sits at the top of the clip.
    for l in lists:
        l["children"][0]["components"][1]["verticalAlignment"] = "Top"
    window = root + "/Window"
    return obj(root, [full(), {"type": "UIPanel", "depth": 10},
                      {"type": "TweenAlpha", "from": 0, "to": 1, "duration": 0.25, "enabled": False},
                      {"type": "Credits", "PanelClip": window + "/Clip", "ScrollSpeed": 30,
                       "ScrollView": window + "/Clip", "TweenVisible": root, "ScrollBegin": 0,
                       "CreditName": window + "/Name", "CreditLists": [f"{content}/{n}" for n, *_ in CREDIT_LISTS]}],
               [sprite("Background", full(), "Paper", depth=0),
                obj("Window", [full()],
                    [label("Name", box(0, -60, 700, 60, anchor=(0.5, 1)), size=32, depth=12),
                     obj("Clip", [box(0, -10, 900, 520), {"type": "UIPanel", "depth": 11, "clipping": "SoftClip",
                                                           "clipSoftness": [0, 24]},
                                  {"type": "UICollider"},
                                  {"type": "UIScrollView", "movement": "Vertical", "dragEffect": "Momentum",
                                   "restrictWithinPanel": False, "contentPivot": [0.5, 1], "measureContentRect": True,
                                   "content": content}],
                         [obj("Content", [rect((0, 1), (1, 1), (0, -1200), (0, 0))], lists)]),
                     button("Left", box(80, 0, 70, 70, anchor=(0, 0.5)), None,
                            binding(root, "Credits", "ButtonLeft"), text="<"),
                     button("Right", box(-80, 0, 70, 70, anchor=(1, 0.5)), None,
                            binding(root, "Credits", "ButtonRight"), text=">"),
                     button("Back", box(110, 50, 180, 54, anchor=(0, 0)), "UI_BACK",
                            binding(root, "Credits", "Hide"))])],
               active=False)


def version_label():
    return label("Version", box(-90, 20, 170, 24, anchor=(1, 0)), size=14, color="#B8AC94", align="Right",
                 extra=[{"type": "UIVersion", "isUpdateLabel": False}])


if __name__ == "__main__":
    write("CollectionMenu", collection_menu(),
          "The collection menu: a start page, the pages of the two editions' product lines (the\n"
          "second edition's with its figure packs), the product pop-up, and the tile and page templates.")
    write("OtherApps", promotion_menu(),
          "The promotion menu: the maker's other products as buttons, and the pop-up of the chosen one.")
    write("Credits", credits_screen(), "The credits screen: one list at a time, scrolling up by itself.")
    write("VersionLabel", version_label(), "The version label of the main menu, at the bottom right.")

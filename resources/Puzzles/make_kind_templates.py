#!/usr/bin/env python3
"""Writes the templates of the slide, rotate, pipe and tower puzzles: each kind's view (the frame,
counters, ability icon and close control the code and lock views have too) and its boards (the
slide grids 3 x 3, 3 x 2 and 4 x 2, the dial set, the pipe board, the tower boards of heights 4, 5
and 6). The pieces of a board are many and regular, so they are written from here; run it again
after changing a size."""
import json
import math
from pathlib import Path

HERE = Path(__file__).resolve().parent
KINDS = "Puzzles/Sheets/Kinds"
SHEET = "Puzzles/Sheets/Puzzles"
FONT = "Fonts/DejaVuSans"


def rect(x, y, w, h):
    """A rectangle of w x h centred on (x, y) of its parent's centre."""
    return {"type": "UIRect", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
            "offsetMin": [x - w / 2, y - h / 2], "offsetMax": [x + w / 2, y + h / 2]}


def stretch():
    return {"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [0, 0], "offsetMax": [0, 0]}


def obj(name, components, children=None, active=True):
    o = {"name": name}
    if not active:
        o["active"] = False
    o["components"] = components
    if children:
        o["children"] = children
    return o


def label(name, x0, y0, x1, y1, size, color, text=None, key=None, font=FONT):
    comps = [{"type": "UIRect", "anchorMin": [0, 1], "anchorMax": [0, 1], "offsetMin": [x0, y0], "offsetMax": [x1, y1]},
             {"type": "UILabel", "font": font, "fontSize": size, "alignment": "Left" if font == FONT else "Center",
              "verticalAlignment": "Middle", "color": color, "depth": 3}]
    if text is not None:
        comps[1]["text"] = text
    if key:
        comps.append({"type": "UILocalize", "key": key})
    return obj(name, comps)


def button(name, x, y, glyph, root, view, method, w=72, h=56):
    return obj(name, [
        rect(x, y, w, h),
        {"type": "UISprite", "atlas": SHEET, "spriteName": "Button", "spriteType": "Sliced", "depth": 3},
        {"type": "UICollider"},
        {"type": "UIButton", "duration": 0, "hover": "#FFFFFF", "pressed": "#C0C0C0",
         "onClick": [{"object": root, "component": view, "method": method}]}],
        [obj("Glyph", [stretch(), {"type": "UILabel", "font": FONT, "fontSize": 32, "alignment": "Center",
                                   "verticalAlignment": "Middle", "text": glyph, "color": "#FFFFFF", "depth": 4}])])


def view(root, view_type, fields, extra_children=(), turn_buttons=False):
    """A kind's view: the dimmed cover, the frame with counters, ability and close control."""
    frame_children = [
        label("Ability", 24, -84, 84, -24, 52, "#F2D27A", font="Fonts/PuzzleIcons"),
        label("MovesCaption", 24, -130, 104, -98, 20, "#D8C8A8", key="UI_PUZZLE_MOVES"),
        label("CurMoves", 24, -164, 104, -132, 26, "#FFFFFF", text="0"),
        label("TotalCaption", 24, -204, 104, -172, 20, "#D8C8A8", key="UI_PUZZLE_TOTAL"),
        label("TotalMoves", 24, -238, 104, -206, 26, "#FFFFFF", text="0"),
        obj("Close", [
            {"type": "UIRect", "anchorMin": [1, 1], "anchorMax": [1, 1], "offsetMin": [-80, -80], "offsetMax": [-24, -24]},
            {"type": "UISprite", "atlas": SHEET, "spriteName": "Button", "spriteType": "Sliced", "depth": 3},
            {"type": "UICollider"},
            {"type": "UIButton", "duration": 0, "hover": "#FFFFFF", "pressed": "#C0C0C0",
             "onClick": [{"object": root, "component": view_type, "method": "Hide"}]}],
            [obj("Cross", [stretch(), {"type": "UILabel", "font": FONT, "fontSize": 30, "alignment": "Center",
                                       "verticalAlignment": "Middle", "text": "\u00d7", "color": "#FFFFFF", "depth": 4}])]),
    ]
    if turn_buttons:
        # Left turn (counter-clockwise) and right turn (clockwise), bottom left of the frame.
        frame_children.append(button("RotateLeft", -396, -270, "\u21ba", root, view_type, "OnRotateLeftClicked"))
        frame_children.append(button("RotateRight", -396, -190, "\u21bb", root, view_type, "OnRotateRightClicked"))
    v = {"type": view_type, "ViewTween": root, "PuzzleCompletedPrefab": "Puzzles/PuzzleCompleted",
         "LabelCurMoves": f"{root}/Frame/CurMoves", "LabelTotalMoves": f"{root}/Frame/TotalMoves",
         "LabelAbilityType": f"{root}/Frame/Ability"}
    v.update(fields)
    return {"objects": [obj(root, [
        stretch(), {"type": "UIPanel", "depth": 50},
        {"type": "TweenPosition", "enabled": False, "from": [0, -720, 0], "to": [0, 0, 0], "duration": 0.35}, v], [
        obj("Cover", [{"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [0, -720], "offsetMax": [0, 720]},
                      {"type": "UISprite", "atlas": SHEET, "spriteName": "White", "color": "#000000B0", "depth": 0},
                      {"type": "UICollider"}]),
        obj("Frame", [rect(0, 0, 920, 680),
                      {"type": "UISprite", "atlas": SHEET, "spriteName": "Panel", "spriteType": "Sliced", "depth": 1}],
            frame_children),
        *extra_children])]}


def dump(value, indent=0):
    """JSON with one object a line at most: components on a line each, objects nested by indent."""
    pad = " " * indent
    if isinstance(value, dict) and ("components" in value or "objects" in value):
        parts = []
        for k, v in value.items():
            if k in ("components", "children", "objects"):
                items = [pad + "  " + (dump(x, indent + 2) if k != "components" else json.dumps(x, ensure_ascii=False))
                         for x in v]
                parts.append(f'"{k}": [\n' + ",\n".join(items) + "\n" + pad + "]")
            else:
                parts.append(f'"{k}": ' + json.dumps(v, ensure_ascii=False))
        return "{" + ", ".join(parts) + "}"
    return json.dumps(value, ensure_ascii=False)


def glow_animator(root, clips, length):
    """The completion animation: the board's glow rises and settles by "SkinType" (value: clip, peak)."""
    def track(keys):
        return [{"target": f"{root}/Glow", "property": "alpha", "interpolation": "Linear" if len(keys) > 1 else "Step",
                 "keys": [{"time": k, "value": v} for k, v in keys]}]
    return {"type": "Animator", "selectBy": "SkinType", "defaultClip": "Idle",
            "parameters": [{"name": "SkinType", "type": "Int", "value": 0}],
            "cases": [{"value": value, "clip": name} for value, (name, _) in clips.items()],
            "clips": [{"name": "Idle", "tracks": track([(0, 0)])}] +
                     [{"name": name, "tracks": track([(0, 0), (0.4, peak), (length, 0.45)])} for name, peak in clips.values()]}


def write(path, comment, data):
    text = "".join(f"// {line}\n" for line in comment.split("\n")) + dump(data) + "\n"
    (HERE / path).parent.mkdir(parents=True, exist_ok=True)
    (HERE / path).write_text(text)


BOARD_X = 50  # boards sit right of the counters


def slide_grid(name, cols, rows, pitch):
    tiles = []
    for k in range(cols * rows):
        c, r = k % cols, k // cols
        x = BOARD_X + (c - (cols - 1) / 2) * pitch
        y = ((rows - 1) / 2 - r) * pitch
        tiles.append(obj(f"Tile{k}", [
            rect(x, y, pitch - 4, pitch - 4),
            {"type": "UITexture", "material": "Puzzles/Materials/Opaque",
             "uvRect": [c / cols, 1 - (r + 1) / rows, 1 / cols, 1 / rows], "depth": 2},
            {"type": "UICollider"},
            {"type": "TweenPosition", "enabled": False, "duration": 0.15},
            {"type": "PicturePuzzlePiece", "TileMesh": f"{name}/Tile{k}", "TweenPos": f"{name}/Tile{k}",
             "panelRegion": name}]))
    w, h = cols * pitch, rows * pitch
    # The view puts the board at its own centre: the pieces carry the offset right of the counters.
    board = obj(name, [stretch(), {"type": "UIPanel", "depth": 55},
                       {"type": "PicturePuzzleManager", "PuzzlePieces": [f"{name}/Tile{k}" for k in range(cols * rows)],
                        "PuzzleMatOpaque": "Puzzles/Materials/Opaque", "PuzzleMatTransparent": "Puzzles/Materials/Held",
                        "CompletedImage": f"{name}/Completed", "CompletedTween": f"{name}/Completed",
                        "_swapHighlight": f"{name}/SwapHighlight"}], [
        obj("Frame", [rect(BOARD_X, 0, w + 24, h + 24),
                      {"type": "UISprite", "atlas": SHEET, "spriteName": "Cell", "spriteType": "Sliced", "depth": 0}]),
        *tiles,
        obj("SwapHighlight", [rect(BOARD_X, 0, pitch + 4, pitch + 4),
                              {"type": "UISprite", "atlas": KINDS, "spriteName": "SwapHighlight", "spriteType": "Sliced", "depth": 8}],
            active=False),
        obj("Completed", [rect(BOARD_X, 0, w, h), {"type": "UITexture", "material": "Puzzles/Materials/Opaque", "depth": 20},
                          {"type": "TweenRotation", "enabled": False, "from": [0, 90, 0], "to": [0, 0, 0], "duration": 1.0}],
            active=False)])
    write(f"Slide/{name}.template.json",
          f"The slide puzzle's grid of {cols} x {rows}: tile k shows the part of the picture of position k (its\n"
          "uvRect); the whole picture turns into view when the puzzle is solved.", {"objects": [board]})


def dial(name, index, radius, path, children, x=0):
    sym_r = radius - 38 if index > 0 else 40
    symbols = []
    for i in range(6):
        a = math.radians(90 - 60 * i)
        symbols.append(obj(f"Symbol{i}", [
            rect(round(math.cos(a) * sym_r, 2), round(math.sin(a) * sym_r, 2), 38, 72),
            {"type": "UISprite", "atlas": KINDS, "spriteName": "Rotate_Stone_0", "depth": 10 + index}],
            ))
        symbols[-1]["transform"] = {"euler": [0, 0, -60 * i]}
    me = f"{path}/{name}"
    return obj(name, [
        rect(x, 0, radius * 2, radius * 2), {"type": "UICollider"},
        {"type": "RotatePuzzleDial", "DialTexture": f"{me}/Face", "TweenRot": f"{me}/Face",
         "Symbols": [f"{me}/Face/Symbol{i}" for i in range(6)], "AltSkinTexture": "Puzzles/Sheets/RotateMetalDial",
         "isCenterDial": index == 0}], [
        obj("Face", [stretch(), {"type": "UITexture", "texture": "Puzzles/Sheets/RotateStoneDial", "depth": 1 + (3 - index)},
                     {"type": "TweenRotation", "enabled": False, "duration": 0.3}], symbols),
        *children])


def rotate():
    root = "DialSet"
    centre = dial("Center", 0, 75, f"{root}/Outer/Middle/Inner", [])
    inner = dial("Inner", 1, 150, f"{root}/Outer/Middle", [centre])
    middle = dial("Middle", 2, 225, f"{root}/Outer", [inner])
    outer = dial("Outer", 3, 300, root, [middle], x=BOARD_X + 20)
    board = obj(root, [stretch(), {"type": "UIPanel", "depth": 55},
                       {"type": "RotatePuzzleManager",
                        "PuzzleDials": [f"{root}/Outer/Middle/Inner/Center", f"{root}/Outer/Middle/Inner",
                                        f"{root}/Outer/Middle", f"{root}/Outer"],
                        "CompletionAnimator": root},
                       glow_animator(root, {1: ("Stone", 0.8), 2: ("Metal", 1.0)}, 1.2)],
                [outer, obj("Glow", [rect(BOARD_X + 20, 0, 640, 640), {"type": "UISprite", "atlas": KINDS, "spriteName": "Glow",
                                                           "color": "#FFFFFF00", "depth": 30}])])
    write("Rotate/DialSet.template.json",
          "The rotate puzzle's four dials, nested from the outer ring in to the centre (a press off a dial's\n"
          "disc goes on to the dial around it); each face turns with its six symbols. The glow plays when\n"
          "the lock opens, by skin (SkinType 1 stone, 2 metal).", {"objects": [board]})
    write("RotatePuzzle.template.json",
          "The rotate puzzle's view: the dial set is made under it when the puzzle opens; the two buttons\n"
          "turn the picked dial one sector.",
          view("RotatePuzzle", "RotatePuzzleView", {"RotatePuzzlePrefab": "Puzzles/Rotate/DialSet"}, turn_buttons=True))


def pipe():
    root = "PipeBoard"
    pitch, size = 120, 112
    tiles = []
    for i in range(9):
        x, y = BOARD_X + (i % 3 - 1) * pitch, (1 - i // 3) * pitch
        me = f"{root}/Tile{i}"
        tiles.append(obj(f"Tile{i}", [
            rect(x, y, size, size), {"type": "UICollider"},
            {"type": "TweenPosition", "enabled": False, "duration": 0.15},
            {"type": "PipePuzzlePiece", "TileSprite": f"{me}/Sprite", "TweenRot": f"{me}/Sprite", "TweenPos": me,
             "panelRegion": root}],
            [obj("Sprite", [stretch(), {"type": "UISprite", "atlas": KINDS, "spriteName": "Wires_Cross_Piece", "depth": -1},
                            {"type": "TweenRotation", "enabled": False, "duration": 0.2}])]))
    decor = lambda name, color: obj(name, [rect(BOARD_X, 0, 3 * pitch + 28, 3 * pitch + 28),
                                           {"type": "UISprite", "atlas": SHEET, "spriteName": "Cell", "spriteType": "Sliced",
                                            "color": color, "depth": -3}], active=False)
    board = obj(root, [stretch(), {"type": "UIPanel", "depth": 55},
                       {"type": "PipePuzzleManager", "PuzzlePieces": [f"{root}/Tile{i}" for i in range(9)],
                        "PipeAssets": [f"{root}/PipeFrame"], "WireAssets": [f"{root}/WireFrame"],
                        "CompletionAnimator": root, "SpriteStart": f"{root}/Start", "SpriteEnd": f"{root}/End",
                        "_swapHighlight": f"{root}/SwapHighlight"},
                       glow_animator(root, {1: ("Pipes", 0.9), 2: ("Wires", 0.9)}, 2.0)], [
        decor("PipeFrame", "#8A8F96"), decor("WireFrame", "#C98A46"),
        *tiles,
        obj("Start", [rect(BOARD_X - pitch - 119, 0, 40, 40), {"type": "UISprite", "atlas": KINDS, "spriteName": "PipeArrow", "depth": 0}]),
        obj("End", [rect(BOARD_X + pitch + 119, 0, 40, 40), {"type": "UISprite", "atlas": KINDS, "spriteName": "PipeArrow", "depth": 0}]),
        obj("SwapHighlight", [rect(BOARD_X, 0, size + 8, size + 8),
                              {"type": "UISprite", "atlas": KINDS, "spriteName": "SwapHighlight", "spriteType": "Sliced", "depth": 2}],
            active=False),
        obj("Glow", [rect(BOARD_X, 0, 3 * pitch + 60, 3 * pitch + 60),
                     {"type": "UISprite", "atlas": KINDS, "spriteName": "Glow", "color": "#FFFFFF00", "depth": 8}])])
    write("Pipe/Board.template.json",
          "The pipe puzzle's board: nine tiles, cells 0 to 8 row by row from the top left, 120 units apart;\n"
          "the entry and exit arrows, each skin's frame, and the glow that plays on the solve (SkinType 1\n"
          "pipes, 2 wires).", {"objects": [board]})
    write("PipePuzzle.template.json",
          "The pipe puzzle's view: the board is made under it when the puzzle opens; the two buttons turn\n"
          "the last touched tile a quarter.",
          view("PipePuzzle", "PipePuzzleView", {"PipePuzzlePrefab": "Puzzles/Pipe/Board"}, turn_buttons=True))


ZONE_X = [BOARD_X - 260, BOARD_X, BOARD_X + 260]  # 250 units wide each, inside the frame


def tower():
    steps = {4: 96, 5: 77, 6: 66}
    for height, step in steps.items():
        root = f"Tower{height}"
        blocks = []
        for n in range(height):
            w = 110 + 26 * n
            me = f"{root}/Block{n}"
            blocks.append(obj(f"Block{n}", [
                rect(0, 0, w, step - 6),
                {"type": "UITexture", "material": "Puzzles/Materials/Opaque", "depth": 4},
                {"type": "UICollider"},
                {"type": "TweenPosition", "enabled": False, "duration": 0.15},
                {"type": "TowerPuzzlePiece", "TileMesh": me, "TweenPos": me, "TowerPieceNum": n, "panelRegion": root}],
                [obj("Number", [stretch(), {"type": "UILabel", "font": FONT, "fontSize": 28, "alignment": "Center",
                                            "verticalAlignment": "Middle", "text": str(n + 1), "color": "#FFF4DC",
                                            "depth": 5}])]))
        board = obj(root, [stretch(), {"type": "UIPanel", "depth": 55}, {"type": "TowerPuzzleManager", "BlockTexture": "Puzzles/Sheets/TowerBlock",
                                       "PuzzleMatOpaque": "Puzzles/Materials/Opaque",
                                       "PuzzleMatTransparent": "Puzzles/Materials/Held",
                                       "PuzzlePieces": [f"{root}/Block{n}" for n in range(height)]}], blocks)
        write(f"Tower/{root}.template.json",
              f"The tower puzzle's {height} blocks, by number (block n is 110 + 26 n units wide); the manager\n"
              f"stacks them on the view's zones, {step} units a block.", {"objects": [board]})
    zones = []
    for i, x in enumerate(ZONE_X):
        zones.append(obj(f"Zone{i + 1}", [
            rect(x, -10, 250, 460), {"type": "UICollider"},
            {"type": "TowerPuzzleZone", "BottomPieceLocation": f"TowerPuzzle/Zone{i + 1}/Bottom",
             "SpriteHighlight": f"TowerPuzzle/Zone{i + 1}/Highlight"}], [
            obj("Peg", [rect(0, 0, 16, 440), {"type": "UISprite", "atlas": KINDS, "spriteName": "Peg", "spriteType": "Sliced",
                                             "depth": 2}]),
            obj("Base", [rect(0, -222, 244, 14), {"type": "UISprite", "atlas": KINDS, "spriteName": "Peg", "spriteType": "Sliced",
                                                 "depth": 2}]),
            obj("Highlight", [stretch(), {"type": "UISprite", "atlas": KINDS, "spriteName": "ZoneHighlight",
                                          "spriteType": "Sliced", "depth": 3}], active=False),
            obj("Bottom", [rect(0, -215, 0, 0)])]))
    write("TowerPuzzle.template.json",
          "The tower puzzle's view with its three zones; the board of blocks of the record's height is made\n"
          "under it when the puzzle opens and stacked on the zones.",
          view("TowerPuzzle", "TowerPuzzleView",
               {"TowerPrefab_4Height": "Puzzles/Tower/Tower4", "TowerPrefab_5Height": "Puzzles/Tower/Tower5",
                "TowerPrefab_6Height": "Puzzles/Tower/Tower6",
                "Zones": [f"TowerPuzzle/Zone{i + 1}" for i in range(3)]}, extra_children=zones))


def main():
    slide_grid("Grid3x3", 3, 3, 160)
    slide_grid("Grid3x2", 3, 2, 160)
    slide_grid("Grid4x2", 4, 2, 140)
    write("PicturePuzzle.template.json",
          "The slide puzzle's view: the grid of the record's size is made under it when the puzzle opens.",
          view("PicturePuzzle", "PicturePuzzleView", {"PicturePuzzle3x3Prefab": "Puzzles/Slide/Grid3x3",
                                                      "PicturePuzzle3x2Prefab": "Puzzles/Slide/Grid3x2",
                                                      "PicturePuzzle4x2Prefab": "Puzzles/Slide/Grid4x2"}))
    rotate()
    pipe()
    tower()


if __name__ == "__main__":
    main()

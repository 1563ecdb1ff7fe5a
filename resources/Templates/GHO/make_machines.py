#!/usr/bin/env python3
"""Writes the machines of Greyhallow Orchard from one description (the story of
content/scenarios/Greyhallow_v1.plan.md): the story machine, the nodes' machines, the story
events' and the mythos manager's machines into the scene content/scenarios/Greyhallow_v1.scene.json
(each replaces the machine of its object's StateMachine component, nothing else of the scene
changes), and the machine templates beside this file (the mythos events', the monsters' tests and
attacks, the monster turn's activation), which the content database names.

Run from anywhere: python3 resources/Templates/GHO/make_machines.py; the content check of the build
then checks the result."""

import json
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
ROOT = HERE.parents[2]
SCENE = ROOT / "content" / "scenarios" / "Greyhallow_v1.scene.json"
TEMPLATES = "Templates/GHO/"

# The press's lock: the numbers on its dials, and the symbol indexes the puzzle takes (dial n is
# symbol n - 1 of the combination-lock skin).
PRESS_CODE_SHOWN = "3 1 4 2"
PRESS_CODE = "".join(str(int(n) - 1) for n in PRESS_CODE_SHOWN.split())


# --- the description's vocabulary ---

def machine(name, states, variables=()):
    m = {"name": name}
    if variables:
        m["variables"] = list(variables)
    m["states"] = states
    return m


def state(name, actions=(), **on):
    """A state; keyword arguments are its transitions, event name to state (events whose names
    are not Python names come as **{"NODE CLICKED": ...})."""
    s = {"name": name}
    if actions:
        s["actions"] = list(actions)
    if on:
        s["transitions"] = [{"event": e, "to": t} for e, t in on.items()]
    return s


def transitions(name, actions, table):
    """A state whose transitions come as a table, event name to state."""
    s = state(name, actions)
    s["transitions"] = [{"event": e, "to": t} for e, t in table.items()]
    return s


def obj(name, path):
    return {"name": name, "type": "gameObject", "value": path}


def var(name):
    return {"var": name}


def glob(name):
    return {"global": name}


def packet(key, *inserts):
    return {"Key": key, "Inserts": list(inserts)} if inserts else key


def insert(kind, **fields):
    return dict({"Filter": kind}, **fields)


def a(kind, **fields):
    return dict({"type": kind}, **fields)


def sound(name, variant=1):
    return a("PlaySound", Clip="Audio/Single/GHO/%s_%02d" % (name, variant))


def message(key, source=None, *inserts):
    """A plain message at the node in the variable `source`, or in the middle of the screen."""
    fields = {"Message": packet(key, *inserts), "Pivot": "Porthole" if source else "Center"}
    if source:
        fields["MessageSource"] = var(source)
    return a("DisplayMessage", **fields)


def flare(room):
    return a("SetRoomFlare", Room=room, SetCurrentFlareAlso=True, Value=True)


def reveal_tile(var_name):
    # The camera stays on the whole map (it shows every tile at its start), so taps land where
    # the map was drawn before.
    return a("RevealTile", Tile=var(var_name), FocusCamera=False)


def reveal_node(var_name):
    return a("RevealNode", Node=var(var_name), Highlight=False)


def drawer(key, *inserts, menu="Monster"):
    return a("ShowMenuMessage", Message=packet(key, *inserts), Menu=menu, LockMenu=True)


def choice(key, event, flag=True):
    return {"Localization": key, "Event": event, "Variable": flag}


NODES = "Map/Nodes/"
TILES = "Map/Tiles/"


def node_vars(node, *more):
    return [obj("Self", NODES + node)] + list(more)


def tapped(first):
    return state("Waiting", **{"NODE CLICKED": first})


# --- the scene's machines ---
# A save finds a machine by its name: the names stay as saves of earlier versions have them.

def story():
    return machine("Greyhallow Story", [
        state("Waiting", **{"BEGIN SCENARIO": "Begin"}),
        state("Begin", [
            sound("Gate"),
            reveal_tile("OrchardRowA"),
            reveal_node("GateBox"),
            reveal_node("Lane"),
            reveal_node("Scarecrow"),
            a("IncreaseThreat", value=2),
            a("AddStoryEvent", StoryEventObject=var("BellTolls")),
            a("SetGameOver", EndCutscene="GHO_BadEnding", IsForManualQuit=True),
        ], FINISHED="Greeting"),
        state("Greeting", [a("DisplayMessageAndReveal", Message="GHO_WREN_GREETING", Pivot="OutsideIcon",
                             MessageSource=var("Wren"))], NEXT="Objective"),
        state("Objective", [a("SetGameObjective", Objective="GHO_OBJECTIVE", ShowMessage=True,
                              WinConditionEnabled=True, WinCutscene="GHO_GoodEnding")], NEXT="EndSetup"),
        state("EndSetup", [a("ForceEndCurrentPhase")], FINISHED="Playing"),
        state("Playing", **{"GHO/PRESS_STOPPED": "PressStopped"}),
        state("PressStopped", [
            sound("PressStops"),
            reveal_tile("CellarStairs"),
            flare("Room_Cellar"),
            reveal_node("Chalk"),
            reveal_node("Barrel"),
            a("RevealNamedMonster", UseMostRecent=False, MonsterNode=var("Wraith"), MonsterName="GHO_WRAITH_NAME"),
        ], FINISHED="Wraith"),
        state("Wraith", [sound("Whisper"), message("GHO_WRAITH_REVEAL", "Wraith")], NEXT="Playing"),
    ], [
        obj("Wren", NODES + "Person_Wren"),
        obj("GateBox", NODES + "Search_OrchardRowA"),
        obj("Lane", NODES + "Explore_OrchardRowA"),
        obj("Scarecrow", NODES + "Monster_OrchardScarecrow"),
        obj("Wraith", NODES + "Monster_CellarWraith"),
        obj("Chalk", NODES + "Search_CellarStairs"),
        obj("Barrel", NODES + "Explore_CellarStairs"),
        obj("OrchardRowA", TILES + "OrchardRowA"),
        obj("CellarStairs", TILES + "CellarStairs"),
        obj("BellTolls", "Mythos/The Bell Tolls"),
    ])


def wren():
    ask = transitions("Ask", [
        flare("Room_OrchardRow"),
        a("DisplayMessageMultipleChoiceWithFlags", Message="GHO_WREN_QUESTION", Pivot="Porthole",
          MessageSource=var("Self"),
          Choices=[choice("GHO_WREN_ASK_MARROWS", "GHO/MARROWS"),
                   choice("GHO_WREN_ASK_PRESS", "GHO/PRESS"),
                   choice("GHO_WREN_ASK_LEDGER", "GHO/LEDGER", glob("GHO/LEDGER_READ")),
                   choice("GHO_WREN_LEAVE", "GHO/LEAVE")],
          CancelChoice={"Localization": "GHO_WREN_SAY_NOTHING", "Event": "GHO/NOTHING"}),
    ], {"GHO/MARROWS": "Marrows", "GHO/PRESS": "Press", "GHO/LEDGER": "Ledger", "GHO/LEAVE": "Leave",
        "GHO/NOTHING": "Waiting"})
    return machine("Person Wren", [
        tapped("Ask"),
        ask,
        state("Marrows", [message("GHO_WREN_MARROWS", "Self", insert("RandomInvestigator"))],
              NEXT="Waiting"),
        state("Press", [message("GHO_WREN_PRESS", "Self")], NEXT="Waiting"),
        state("Ledger", [message("GHO_WREN_LEDGER", "Self")], NEXT="Waiting"),
        transitions("Leave", [a("DisplayMessageCancelConfirm", Message="GHO_LEAVE_CONFIRM", Pivot="Porthole",
                                MessageSource=var("Self"), ConfirmLabel="GHO_LEAVE_YES",
                                CancelLabel="GHO_LEAVE_NO")],
                    {"CONFIRM": "Lost", "CANCEL": "Waiting"}),
        state("Lost", [a("SetGameOver", EndCutscene="GHO_BadEnding", IsForManualQuit=False, IsVictory=False)]),
    ], node_vars("Person_Wren"))


def gate_box():
    return machine("Search OrchardRowA", [
        tapped("Box"),
        state("Box", [
            flare("Room_OrchardRow"),
            a("SpawnItem", SpawnPoint=TILES + "OrchardRowA/SpawnPoint", Filter="Common_Items",
              ExcludeTraits=["Firearm"], Pivot="Porthole",
              Message=packet("GHO_GATE_BOX", insert("RandomInvestigator"), insert("MostRecentItem"))),
        ], NEXT="Empty"),
        state("Empty", **{"NODE CLICKED": "EmptyAgain"}),
        state("EmptyAgain", [message("GHO_GATE_EMPTY", "Self")], NEXT="Empty"),
    ], node_vars("Search_OrchardRowA"))


def lane():
    return machine("Explore OrchardRowA", [
        tapped("Ask"),
        transitions("Ask", [a("DisplayMessageCancelConfirm", Message="GHO_LANE_CONFIRM", Pivot="Porthole",
                              MessageSource=var("Self"), ConfirmLabel="GHO_LANE_GO", CancelLabel="GHO_LANE_WAIT")],
                    {"CONFIRM": "Reveal", "CANCEL": "Waiting"}),
        state("Reveal", [
            sound("PressTurning"),
            reveal_tile("OrchardRowB"),
            reveal_tile("PressHouse"),
            reveal_node("Windfalls"),
            reveal_node("CartTrack"),
            reveal_node("Press"),
            reveal_node("Vats"),
        ], FINISHED="Seen"),
        state("Seen", [message("GHO_LANE_REVEAL", "Press")], NEXT="Spawn"),
        state("Spawn", [a("SpawnMonster", Monster="Monster_Scarecrow", SpawnPoint=TILES + "OrchardRowB/SpawnPoint",
                          Pivot="Porthole", Message=packet("GHO_SCARECROW_SPAWN", insert("MostRecentMonster")))],
              NEXT="Done"),
        state("Done", [a("HideThisNode")]),
    ], node_vars("Explore_OrchardRowA",
                 obj("Windfalls", NODES + "Search_OrchardRowB"), obj("CartTrack", NODES + "Explore_OrchardRowB"),
                 obj("Press", NODES + "Search_PressHouse"), obj("Vats", NODES + "Explore_PressHouse"),
                 obj("OrchardRowB", TILES + "OrchardRowB"), obj("PressHouse", TILES + "PressHouse")))


def windfalls():
    return machine("Search OrchardRowB", [
        tapped("Challenge"),
        transitions("Challenge", [
            flare("Room_OrchardRow"),
            a("SetIntValue", intVariable=var("Successes"), intValue=0),
            a("DisplayMessageChallenge", Message="GHO_WINDFALLS_CHALLENGE", Pivot="Porthole",
              MessageSource=var("Self"), Sum=var("Successes"),
              ResultPairs=[{"Sum": 0, "Event": "GHO/NOTHING"}, {"Sum": 99, "Event": "GHO/FOUND"}]),
        ], {"GHO/NOTHING": "Nothing", "GHO/FOUND": "Found"}),
        state("Nothing", [message("GHO_WINDFALLS_NOTHING", "Self")], NEXT="Waiting"),
        state("Found", [a("DisplayMessageAndReveal", Message="GHO_LEDGER_FOUND", Pivot="OutsideIcon",
                          MessageSource=var("Ledger"))], NEXT="Collect"),
        state("Collect", [
            a("CollectItem", Item=var("Ledger")),
            a("SetItemInteraction", Item=var("Ledger"), Index=1, InteractionName="GHO_LEDGER_READ_OPTION",
              EventName="GHO/READ_LEDGER"),
            a("HideThisNode"),
        ]),
    ], node_vars("Search_OrchardRowB", obj("Ledger", NODES + "Item_OrchardLedger"),
                 {"name": "Successes", "type": "int", "value": 0}))


def ledger():
    return machine("Orchard Ledger", [
        state("Waiting", **{"GHO/READ_LEDGER": "Read"}),
        state("Read", [
            a("SetFlag", boolVariable=glob("GHO/LEDGER_READ"), boolValue=True),
            drawer("GHO_LEDGER_READ", insert("Variable_String", VariableString=var("Code")), menu="Item"),
        ], NEXT="Waiting"),
    ], [{"name": "Code", "type": "string", "value": PRESS_CODE_SHOWN}])


def cart_track():
    return machine("Explore OrchardRowB", [
        tapped("Go"),
        state("Go", [
            sound("Crows"),
            reveal_tile("Barn"),
            reveal_tile("Farmhouse"),
            reveal_node("Dog"), reveal_node("Hayloft"), reveal_node("Kitchen"), reveal_node("Note"),
            a("AddStoryEvent", StoryEventObject=var("RootsStir")),
        ], FINISHED="Seen"),
        state("Seen", [message("GHO_CART_TRACK", "Self")], NEXT="Spawn"),
        state("Spawn", [a("SpawnMonster", Monster="Monster_Scarecrow", SpawnPoint=TILES + "Barn/SpawnPoint",
                          Pivot="Porthole", Message=packet("GHO_SCARECROW_SPAWN", insert("MostRecentMonster")))],
              NEXT="Done"),
        state("Done", [a("HideThisNode")]),
    ], node_vars("Explore_OrchardRowB",
                 obj("Dog", NODES + "Search_Barn"), obj("Hayloft", NODES + "Explore_Barn"),
                 obj("Kitchen", NODES + "Search_Farmhouse"), obj("Note", NODES + "Explore_Farmhouse"),
                 obj("Barn", TILES + "Barn"), obj("Farmhouse", TILES + "Farmhouse"),
                 obj("RootsStir", "Mythos/The Roots Stir")))


def press():
    return machine("Search PressHouse", [
        tapped("Intro"),
        state("Intro", [flare("Room_PressHouse"), sound("PressTurning"), message("GHO_PRESS_INTRO", "Self")],
              NEXT="Puzzle"),
        transitions("Puzzle", [a("DisplayCodePuzzle", SolutionSize=4, SymbolSize=6, PuzzleSkin="CombinationLock",
                                 AbilityType="Observation", PredeterminedSolution=PRESS_CODE,
                                 CompletedEvent="GHO/SOLVED", FailEvent="GHO/ABANDONED")],
                    {"GHO/SOLVED": "Solved", "GHO/ABANDONED": "Abandoned"}),
        state("Abandoned", [message("GHO_PRESS_ABANDONED", "Self")], NEXT="Waiting"),
        state("Solved", [message("GHO_PRESS_STOPPED", "Self")], NEXT="Stopped"),
        state("Stopped", [a("ExecuteEvent", Target={"to": "object", "object": "Story"}, EventName="GHO/PRESS_STOPPED")],
              FINISHED="Still"),
        state("Still", **{"NODE CLICKED": "StillAgain"}),
        state("StillAgain", [message("GHO_PRESS_STILL", "Self")], NEXT="Still"),
    ], node_vars("Search_PressHouse"))


def says(name, node, room, key, *extra, inserts=()):
    """A node that says its piece, with `extra` actions first, on every tap."""
    return machine(name, [
        tapped("Speak"),
        state("Speak", [flare(room)] + list(extra) + [message(key, "Self", *inserts)], NEXT="Waiting"),
    ], node_vars(node))


def kitchen():
    return machine("Search Farmhouse", [
        tapped("First"),
        state("First", [flare("Room_Farmhouse"), a("IncreaseThreat", value=1), sound("Whisper"),
                        message("GHO_KITCHEN", "Self")], NEXT="Searched"),
        state("Searched", **{"NODE CLICKED": "Again"}),
        state("Again", [message("GHO_KITCHEN", "Self")], NEXT="Searched"),
    ], node_vars("Search_Farmhouse"))


def barrel():
    return machine("Explore CellarStairs", [
        tapped("Ask"),
        transitions("Ask", [flare("Room_Cellar"),
                            a("DisplayMessageCancelConfirm", Message="GHO_BARREL_CONFIRM", Pivot="Porthole",
                              MessageSource=var("Self"), ConfirmLabel="GHO_BARREL_BREAK",
                              CancelLabel="GHO_BARREL_WAIT")],
                    {"CONFIRM": "Won", "CANCEL": "Waiting"}),
        state("Won", [a("SetGameOver", EndCutscene="GHO_GoodEnding", IsForManualQuit=False, IsVictory=True)]),
    ], node_vars("Explore_CellarStairs"))


def placed_monster(name):
    # The death of a placed monster: the node leaves the board and the machine ends, so the
    # pending deaths go on.
    return machine(name, [
        state("Waiting", **{"MONSTER/DEATH/START": "Dying"}),
        state("Dying", [a("HideThisNode"), a("FinishFSM")]),
    ])


def story_event(name, key, *extra):
    return machine(name, [
        state("Waiting", BEGIN_MYTHOS="Run"),
        state("Run", list(extra) + [message(key)], NEXT="End"),
        state("End", [a("FinishMythosEvent")]),
    ])


def mythos_manager():
    return machine("Mythos Phase", [
        state("Waiting", INVESTIGATOR_PHASE_END="Events"),
        state("Events", [a("ExecuteMythosEvents")], FINISHED="Monsters"),
        state("Monsters", [a("DisplayMonsterActivations", fsmTemplateControl={"template": TEMPLATES + "MonsterActivation"},
                             finishEvent="NEXT")], NEXT="Deaths"),
        state("Deaths", [a("DisplayPendingDeaths")], FINISHED="Horror"),
        state("Horror", [a("SetFlag", boolVariable=glob("IsHorrorStep"), boolValue=True), message("GHO_HORROR_STEP")],
              NEXT="HorrorStep"),
        state("HorrorStep", MYTHOS_PHASE_END="RoundCheck"),
        transitions("RoundCheck", [
            a("SetFlag", boolVariable=glob("IsHorrorStep"), boolValue=False),
            a("CheckCondition", target="Round", conditionOperator="GreaterThanOrEqualTo", variable=4,
              trueEvent="GHO/ROUND_LIMIT", falseEvent="GHO/NEXT_ROUND"),
        ], {"GHO/ROUND_LIMIT": "RoundLimit", "GHO/NEXT_ROUND": "Waiting"}),
        state("RoundLimit", [message("GHO_ROUND_LIMIT")], NEXT="Lost"),
        state("Lost", [a("SetGameOver", EndCutscene="GHO_BadEnding", IsForManualQuit=False, IsVictory=False)]),
    ])


def scene_machines():
    return {
        "Story": story(),
        NODES + "Person_Wren": wren(),
        NODES + "Search_OrchardRowA": gate_box(),
        NODES + "Explore_OrchardRowA": lane(),
        NODES + "Search_OrchardRowB": windfalls(),
        NODES + "Explore_OrchardRowB": cart_track(),
        NODES + "Item_OrchardLedger": ledger(),
        NODES + "Search_PressHouse": press(),
        NODES + "Explore_PressHouse": says(
            "Explore PressHouse", "Explore_PressHouse", "Room_PressHouse", "GHO_VATS",
            inserts=(insert("RandomInvestigator"), insert("SpecificLocalizationKey", SpecificLocalizationKey="ROOM_PRESS_HOUSE"))),
        NODES + "Search_Farmhouse": kitchen(),
        NODES + "Explore_Farmhouse": says(
            "Explore Farmhouse", "Explore_Farmhouse", "Room_Farmhouse", "GHO_NOTE",
            inserts=(insert("SpecificLocalizationKey", SpecificLocalizationKey="ITEM_LANTERN"),)),
        NODES + "Search_Barn": says("Search Barn", "Search_Barn", "Room_Barn", "GHO_DOG",
                                    a("PlaySound", Clip="Audio/Single/NPC/Dog_01")),
        NODES + "Explore_Barn": says("Explore Barn", "Explore_Barn", "Room_Barn", "GHO_HAYLOFT"),
        NODES + "Search_CellarStairs": says("Search CellarStairs", "Search_CellarStairs", "Room_Cellar", "GHO_CHALK"),
        NODES + "Explore_CellarStairs": barrel(),
        NODES + "Monster_CellarWraith": placed_monster("Cellar Wraith"),
        NODES + "Monster_OrchardScarecrow": placed_monster("Orchard Scarecrow"),
        "Mythos": mythos_manager(),
        "Mythos/The Bell Tolls": story_event("The Bell Tolls", "GHO_EVENT_BELL", sound("Bell")),
        "Mythos/The Roots Stir": story_event("The Roots Stir", "GHO_EVENT_ROOTS", a("IncreaseThreat", value=1)),
    }


# --- the templates ---

def activation():
    # The monster turn runs this once per ready monster, with "NodeMonster" set to it.
    return machine("GHO Monster Activation", [
        state("Move", [a("DisplayMonsterMovementSequence", Monster=var("NodeMonster"))], FINISHED="Done"),
        state("Done", [a("FinishFSM")]),
    ], [{"name": "NodeMonster", "type": "object", "objectType": "Vor_NodeMonster"}])


def attack(name, key):
    return machine(name, [
        state("Waiting", **{"MONSTER/ATTACK/START": "Attack"}),
        state("Attack", [drawer(key)], NEXT="Done"),
        state("Done", [a("FinishFSM")]),
    ])


def evade():
    return machine("GHO Evade", [
        state("Waiting", **{"MONSTER/EVADE/START": "Test"}),
        transitions("Test", [a("ShowMenuMessageBinary", Message="GHO_EVADE", Menu="Monster", LockMenu=True,
                               OptionA="GHO_EVADE_CAUGHT", EventA="GHO/CAUGHT",
                               OptionB="GHO_EVADE_AWAY", EventB="GHO/AWAY")],
                    {"GHO/CAUGHT": "Caught", "GHO/AWAY": "Away"}),
        state("Caught", [drawer("GHO_EVADE_FAILED")], NEXT="Waiting"),
        state("Away", [drawer("GHO_EVADE_PASSED")], NEXT="Waiting"),
    ])


def horror():
    return machine("GHO Horror", [
        state("Waiting", **{"MONSTER/HORROR/START": "Test"}),
        transitions("Test", [
            a("SetIntValue", intVariable=var("Failed"), intValue=0),
            a("ShowMenuMessageChallenge", Message="GHO_HORROR", Menu="Monster", LockMenu=True, Sum=var("Failed"),
              ResultPairs=[{"Sum": 0, "Event": "GHO/NONE"}, {"Sum": 99, "Event": "GHO/SOME"}]),
        ], {"GHO/NONE": "None", "GHO/SOME": "Some"}),
        state("None", [drawer("GHO_HORROR_NONE")], NEXT="Waiting"),
        state("Some", [drawer("GHO_HORROR_SOME")], NEXT="Waiting"),
    ], [{"name": "Failed", "type": "int", "value": 0}])


def investigator_attack(name, strong_choice, strong_key, other_key):
    labels = ("GHO_ATTACK_BLADE", "GHO_ATTACK_SPELL", "GHO_ATTACK_UNARMED")
    choices = [{"Localization": k, "Event": "GHO/STRONG" if k == strong_choice else "GHO/OTHER"} for k in labels]
    return machine(name, [
        state("Waiting", **{"MONSTER/INVESTIGATOR_ATTACK/START": "How"}),
        transitions("How", [a("ShowMenuMessageMultipleChoice", Message="GHO_ATTACK_HOW", Menu="Monster",
                              LockMenu=True, Choices=choices)],
                    {"GHO/STRONG": "Strong", "GHO/OTHER": "Other"}),
        state("Strong", [drawer(strong_key)], NEXT="Waiting"),
        state("Other", [drawer(other_key)], NEXT="Waiting"),
    ])


def templates():
    return {
        "Mythos_SourWind": story_event("A sour wind", "GHO_MYTHOS_SOUR_WIND", sound("Whisper")),
        "Mythos_LateBell": story_event("The late bell", "GHO_MYTHOS_LATE_BELL", sound("Bell")),
        "Mythos_RotInTheRoots": story_event("Rot in the roots", "GHO_MYTHOS_ROT", a("IncreaseThreat", value=1)),
        "Mythos_CrowsGather": story_event("The crows gather", "GHO_MYTHOS_CROWS", sound("Crows")),
        "Mythos_FogRolls": story_event("The fog rolls in", "GHO_MYTHOS_FOG"),
        "Mythos_PressQuickens": story_event("The press quickens", "GHO_MYTHOS_PRESS_QUICKENS", sound("PressTurning")),
        "MonsterActivation": activation(),
        "Scarecrow_Attack": attack("GHO Scarecrow Attack", "GHO_SCARECROW_ATTACK"),
        "CiderWraith_Attack": attack("GHO Cider Wraith Attack", "GHO_WRAITH_ATTACK"),
        "Evade": evade(),
        "Horror": horror(),
        "Husk_InvestigatorAttack": investigator_attack("GHO Husk Investigator Attack", "GHO_ATTACK_BLADE",
                                                       "GHO_ATTACK_HUSK_BLADE", "GHO_ATTACK_HUSK_OTHER"),
        "Spirit_InvestigatorAttack": investigator_attack("GHO Spirit Investigator Attack", "GHO_ATTACK_SPELL",
                                                         "GHO_ATTACK_SPIRIT_SPELL", "GHO_ATTACK_SPIRIT_OTHER"),
    }


# --- writing ---

def find(objects, path):
    name, _, rest = path.partition("/")
    for o in objects:
        if o.get("name") == name:
            return find(o.get("children", []), rest) if rest else o
    sys.exit("make_machines: no object " + path + " in the scene")


def write_scene():
    lines = SCENE.read_text(encoding="utf-8").split("\n")
    header = [line for line in lines if line.startswith("//")]
    scene = json.loads("\n".join(line for line in lines if not line.startswith("//")))
    for path, m in scene_machines().items():
        target = find(scene["objects"], path)
        components = target.setdefault("components", [])
        fsm = next((c for c in components if c.get("type") == "StateMachine"), None)
        if fsm is None:
            # The machine comes first, so the component that takes it when it wakes finds it.
            fsm = {"type": "StateMachine"}
            components.insert(0, fsm)
        fsm["machine"] = m
    SCENE.write_text("\n".join(header) + "\n" + json.dumps(scene, indent=1, ensure_ascii=False) + "\n",
                     encoding="utf-8")


def write_templates():
    for name, m in templates().items():
        text = json.dumps({"type": "MachineTemplate", "machine": m}, indent=1, ensure_ascii=False)
        (HERE / (name + ".json")).write_text(
            "// Made by make_machines.py beside this file; change it there.\n" + text + "\n", encoding="utf-8")


if __name__ == "__main__":
    write_scene()
    write_templates()

// The .NET side of the interop tests: the same record classes as TestRecords.h, the same
// sample game, written and checked with the runtime's own BinaryFormatter.
//   mono VorGame.exe exchange DIR   checks DIR/ours-*.bin, then writes DIR/mono-*.bin
// Prints one "OK <file>" or "FAIL <file>: <reasons>" line per file it checks.
using System;
using System.Collections.Generic;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization.Formatters.Binary;

[assembly: AssemblyVersion("1.0.0.0")]

[Serializable]
public class GameDataModel {
    public int Round; public int TotalThreat; public int UnspentThreat; public bool IsSavedGame; public bool IsDebugGame;
    public int ScenarioId; public string VariantName; public string InvestigatorIds; public string ClientVersion;
}

namespace Qor.Common {
    [Serializable] public class SavedVariable { public string Name; }
    [Serializable] public class SavedFsmBool : SavedVariable { public bool Value; }
    [Serializable] public class SavedFsmInt : SavedVariable { public int Value; }
    [Serializable] public class SavedFsmString : SavedVariable { public string Value; }
    [Serializable] public class SavedFsm {
        public string Name; public string ActiveStateName; public int ActiveStateIndex = -1;
        public SavedFsmBool[] BoolVars; public SavedFsmInt[] IntVars; public SavedFsmString[] StringVars;
    }
    [Serializable] public class SavedNode {
        public string Name; public bool Visible; public bool Highlighted;
        public float WorldX; public float WorldY; public float WorldZ; public bool HasBeenRevealed;
    }
    [Serializable] public class SavedTile {
        [NonSerialized] public string Name;
        public bool Visible; public float WorldPosX; public float WorldPosY; public float WorldPosZ;
        public float WorldRotX; public float WorldRotY; public float WorldRotZ; public float WorldRotW;
    }
    public class GameSerializer {
        [Serializable] public class SerializedGame {
            public string SaveGUID; public long Timestamp;
            public Dictionary<string, SavedFsm[]> FSMSaveData;
            public Dictionary<string, SavedNode> NodeSaveData;
            public Dictionary<string, SavedTile> TileSaveData;
            public SavedFsm GlobalVariables; public string ScenarioName; public object GameSpecificData;
        }
    }
}

namespace Qor.Vor {
    using Qor.Common;
    public enum Phase { Investigator = 0, Mythos = 5, Monster = 7 }
    [Serializable] public class Vor_SavedNode : SavedNode { public int MonsterId; public Phase NodePhase; }
    [Serializable] public class Vor_Link { public string Label; public Vor_Link Next; }
    [Serializable] public class Vor_Numbers {
        public bool B; public byte U8; public sbyte I8; public short I16; public ushort U16; public int I32; public uint U32;
        public long I64; public ulong U64; public float F; public double D; public char C;
    }
    [Serializable] public class Vor_Game {
        [Serializable] public class Room { public string Id; public bool Explored; }
        public Phase CurrentPhase; public int Round;
        public List<string> RoomNames; public List<int> Threats; public List<SavedNode> Nodes;
        public Dictionary<Phase, int> PhaseCounts; public Dictionary<int, string> Names;
        public Phase[] Phases; public object[] Extras; public Room[] Rooms; public Room Entrance;
        public int[] Seeds; public string[] Notes; public Vor_Link Loop; public Vor_Numbers Numbers;
    }

    public static class Interop {
        static GameSerializer.SerializedGame MakeSample() {
            var g = new GameSerializer.SerializedGame();
            g.SaveGUID = "5f0c2a9e-guid";
            g.Timestamp = 637000000000000000L;
            g.ScenarioName = "Escape from Innsmouth \u2014 \u00e9t\u00e9";
            var b = new SavedFsmBool { Name = "DoorOpen", Value = true };
            var machine = new SavedFsm {
                Name = "Scenario", ActiveStateName = "Round 2", ActiveStateIndex = 3,
                BoolVars = new SavedFsmBool[] { b, null, b },
                IntVars = new SavedFsmInt[] { new SavedFsmInt { Name = "Clues", Value = -42 } },
                StringVars = new SavedFsmString[] { new SavedFsmString { Name = "Leader", Value = null } } };
            var idle = new SavedFsm { Name = "Idle", ActiveStateName = "" };
            g.FSMSaveData = new Dictionary<string, SavedFsm[]>();
            g.FSMSaveData["Board/Scenario"] = new SavedFsm[] { machine, idle };
            g.FSMSaveData["Board/Empty"] = new SavedFsm[0];
            var node = new Vor_SavedNode { Name = "Board/Hall", Visible = true, WorldX = 1.5f, WorldY = -2.25f,
                WorldZ = 0.125f, HasBeenRevealed = true, MonsterId = 17, NodePhase = Phase.Mythos };
            var plain = new SavedNode { Name = "Board/Door", Highlighted = true };
            g.NodeSaveData = new Dictionary<string, SavedNode>();
            g.NodeSaveData["Board/Hall"] = node;
            g.NodeSaveData["Board/Door"] = plain;
            g.NodeSaveData["Board/Gone"] = null;
            g.TileSaveData = new Dictionary<string, SavedTile>();
            g.GlobalVariables = machine;
            var game = new Vor_Game();
            game.CurrentPhase = Phase.Mythos;
            game.Round = 4;
            game.RoomNames = new List<string> { "Hall", "Cellar" };
            game.Threats = new List<int> { 3, 1, 4 };
            game.Nodes = new List<SavedNode> { node, plain, null };
            game.PhaseCounts = new Dictionary<Phase, int>();
            game.PhaseCounts[Phase.Monster] = 2;
            game.PhaseCounts[Phase.Investigator] = 9;
            game.Names = new Dictionary<int, string>();
            game.Names[7] = "seven";
            game.Names[-1] = null;
            game.Phases = new Phase[] { Phase.Mythos, Phase.Investigator };
            game.Extras = new object[] { 12, "loose", null, Phase.Monster, plain };
            var room = new Vor_Game.Room { Id = "R1", Explored = true };
            game.Rooms = new Vor_Game.Room[] { room, null, null, room };
            game.Entrance = new Vor_Game.Room { Id = "Front" };
            game.Seeds = new int[] { 1, -2, 2147483647 };
            game.Notes = new string[] { "a", null, "" };
            var first = new Vor_Link { Label = "first" };
            var second = new Vor_Link { Label = "second", Next = first };
            first.Next = second;
            game.Loop = first;
            game.Numbers = new Vor_Numbers { B = true, U8 = 250, I8 = -100, I16 = -30000, U16 = 60000, I32 = -2000000000,
                U32 = 4000000000u, I64 = -9000000000000000000L, U64 = 18000000000000000000UL, F = 3.5f, D = -1e300, C = '\u00e9' };
            g.GameSpecificData = game;
            return g;
        }

        static GameDataModel MakeSampleGameData() {
            return new GameDataModel { Round = 3, TotalThreat = 11, UnspentThreat = 2, IsSavedGame = true, ScenarioId = 1004,
                VariantName = "Hard", InvestigatorIds = "1,4,7", ClientVersion = null };
        }

        static List<string> s_failures;
        static void Expect(bool ok, string what) { if (!ok) s_failures.Add(what); }

        static void CheckSample(GameSerializer.SerializedGame g) {
            Expect(g.SaveGUID == "5f0c2a9e-guid", "SaveGUID");
            Expect(g.Timestamp == 637000000000000000L, "Timestamp");
            Expect(g.ScenarioName == "Escape from Innsmouth \u2014 \u00e9t\u00e9", "ScenarioName");
            var keys = new List<string>(g.FSMSaveData.Keys);
            Expect(keys.Count == 2 && keys[0] == "Board/Scenario" && keys[1] == "Board/Empty", "FSMSaveData keys");
            var machines = g.FSMSaveData["Board/Scenario"];
            var m = machines[0];
            Expect(m.Name == "Scenario" && m.ActiveStateName == "Round 2" && m.ActiveStateIndex == 3, "machine");
            Expect(m.BoolVars.Length == 3 && m.BoolVars[0].Name == "DoorOpen" && m.BoolVars[0].Value, "BoolVars[0]");
            Expect(m.BoolVars[1] == null && Object.ReferenceEquals(m.BoolVars[0], m.BoolVars[2]), "BoolVars shared and null");
            Expect(m.IntVars.Length == 1 && m.IntVars[0].Name == "Clues" && m.IntVars[0].Value == -42, "IntVars");
            Expect(m.StringVars.Length == 1 && m.StringVars[0].Name == "Leader" && m.StringVars[0].Value == null, "StringVars");
            Expect(machines[1].Name == "Idle" && machines[1].ActiveStateName == "" && machines[1].ActiveStateIndex == -1
                   && machines[1].BoolVars.Length == 0, "idle machine");
            Expect(g.FSMSaveData["Board/Empty"].Length == 0, "empty machine list");
            Expect(Object.ReferenceEquals(g.GlobalVariables, m), "GlobalVariables shared");
            var hall = g.NodeSaveData["Board/Hall"] as Vor_SavedNode;
            Expect(hall != null, "Hall is a Vor_SavedNode");
            if (hall != null) {
                Expect(hall.Name == "Board/Hall" && hall.Visible && !hall.Highlighted && hall.WorldX == 1.5f && hall.WorldY == -2.25f
                       && hall.WorldZ == 0.125f && hall.HasBeenRevealed && hall.MonsterId == 17 && hall.NodePhase == Phase.Mythos, "Hall");
            }
            var door = g.NodeSaveData["Board/Door"];
            Expect(door.GetType() == typeof(SavedNode) && door.Highlighted, "Door");
            Expect(g.NodeSaveData.ContainsKey("Board/Gone") && g.NodeSaveData["Board/Gone"] == null, "Gone");
            Expect(g.TileSaveData != null && g.TileSaveData.Count == 0, "TileSaveData empty");
            var game = g.GameSpecificData as Vor_Game;
            Expect(game != null, "GameSpecificData is a Vor_Game");
            if (game == null) return;
            Expect(game.CurrentPhase == Phase.Mythos && game.Round == 4, "phase and round");
            Expect(game.RoomNames.Count == 2 && game.RoomNames[0] == "Hall" && game.RoomNames[1] == "Cellar", "RoomNames");
            Expect(game.Threats.Count == 3 && game.Threats[0] == 3 && game.Threats[1] == 1 && game.Threats[2] == 4, "Threats");
            Expect(game.Nodes.Count == 3 && Object.ReferenceEquals(game.Nodes[0], hall) && Object.ReferenceEquals(game.Nodes[1], door)
                   && game.Nodes[2] == null, "Nodes");
            var phases = new List<Phase>(game.PhaseCounts.Keys);
            Expect(phases.Count == 2 && phases[0] == Phase.Monster && game.PhaseCounts[Phase.Investigator] == 9, "PhaseCounts");
            Expect(game.Names.Count == 2 && game.Names[7] == "seven" && game.Names[-1] == null, "Names");
            Expect(game.Phases.Length == 2 && game.Phases[0] == Phase.Mythos && game.Phases[1] == Phase.Investigator, "Phases");
            var x = game.Extras;
            Expect(x.Length == 5 && x[0] is int && (int)x[0] == 12 && (string)x[1] == "loose" && x[2] == null
                   && x[3] is Phase && (Phase)x[3] == Phase.Monster && Object.ReferenceEquals(x[4], door), "Extras");
            Expect(game.Rooms.Length == 4 && game.Rooms[0].Id == "R1" && game.Rooms[0].Explored && game.Rooms[1] == null
                   && game.Rooms[2] == null && Object.ReferenceEquals(game.Rooms[3], game.Rooms[0]), "Rooms");
            Expect(game.Entrance != null && game.Entrance.Id == "Front" && !game.Entrance.Explored, "Entrance");
            Expect(game.Seeds.Length == 3 && game.Seeds[0] == 1 && game.Seeds[1] == -2 && game.Seeds[2] == 2147483647, "Seeds");
            Expect(game.Notes.Length == 3 && game.Notes[0] == "a" && game.Notes[1] == null && game.Notes[2] == "", "Notes");
            Expect(game.Loop.Label == "first" && game.Loop.Next.Label == "second" && Object.ReferenceEquals(game.Loop.Next.Next, game.Loop), "Loop");
            var n = game.Numbers;
            Expect(n.B && n.U8 == 250 && n.I8 == -100 && n.I16 == -30000 && n.U16 == 60000 && n.I32 == -2000000000
                   && n.U32 == 4000000000u && n.I64 == -9000000000000000000L && n.U64 == 18000000000000000000UL
                   && n.F == 3.5f && n.D == -1e300 && n.C == '\u00e9', "Numbers");
        }

        static void CheckSampleGameData(GameDataModel m) {
            Expect(m.Round == 3 && m.TotalThreat == 11 && m.UnspentThreat == 2 && m.IsSavedGame && !m.IsDebugGame
                   && m.ScenarioId == 1004 && m.VariantName == "Hard" && m.InvestigatorIds == "1,4,7" && m.ClientVersion == null,
                   "GameDataModel");
        }

        static void Check(string dir, string file, Action<object> check) {
            s_failures = new List<string>();
            try {
                using (var f = File.OpenRead(Path.Combine(dir, file))) check(new BinaryFormatter().Deserialize(f));
            } catch (Exception e) {
                s_failures.Add(e.GetType().Name + ": " + e.Message.Replace('\n', ' '));
            }
            Console.WriteLine(s_failures.Count == 0 ? "OK " + file : "FAIL " + file + ": " + string.Join("; ", s_failures));
        }

        static void Write(string dir, string file, object graph) {
            using (var f = File.Create(Path.Combine(dir, file))) new BinaryFormatter().Serialize(f, graph);
        }

        public static int Main(string[] args) {
            if (args.Length != 2 || args[0] != "exchange") {
                Console.Error.WriteLine("usage: VorGame.exe exchange DIR");
                return 2;
            }
            string dir = args[1];
            Check(dir, "ours-game.bin", o => CheckSample((GameSerializer.SerializedGame)o));
            Check(dir, "ours-gamedata.bin", o => CheckSampleGameData((GameDataModel)o));
            Write(dir, "mono-game.bin", MakeSample());
            Write(dir, "mono-gamedata.bin", MakeSampleGameData());
            return 0;
        }
    }
}

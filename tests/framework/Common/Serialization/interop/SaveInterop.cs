// The .NET side of the save interop test: the save's record classes as the runtime declares them,
// read and written with the runtime's own BinaryFormatter (the records are in SaveRecords.cs).
//   mono VorGame.exe exchange DIR TICKS
// checks DIR/ours-save.bin (whose Timestamp must be TICKS) and DIR/ours-gamedata.bin, then writes
// DIR/mono-save.bin and DIR/mono-gamedata.bin. Prints "OK <file>" or "FAIL <file>: <reasons>".
using System;
using System.Collections.Generic;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization.Formatters.Binary;

namespace Qor.Tests {
    using Qor.Common;
    [Serializable] public class TestSavedNode : SavedNode { public int MonsterId; }

    public static class SaveInterop {
        static List<string> s_failures;
        static void Expect(bool ok, string what) { if (!ok) s_failures.Add(what); }

        static void CheckOurSave(GameSerializer.SerializedGame g, long ticks) {
            Expect(g.SaveGUID == "0000000000000000000000000000001" && g.ScenarioName == "", "identity");
            Expect(g.Timestamp == ticks, "Timestamp " + g.Timestamp);
            Expect(g.FSMSaveData.Count == 1 && g.FSMSaveData.ContainsKey("Board/Scenario"), "FSMSaveData keys");
            var m = g.FSMSaveData["Board/Scenario"][0];
            Expect(m.Name == "Story" && m.ActiveStateName == "Round 2" && m.ActiveStateIndex == 3, "machine");
            Expect(m.BoolVars.Length == 1 && m.BoolVars[0].Name == "DoorOpen" && m.BoolVars[0].Value, "BoolVars");
            Expect(m.IntVars.Length == 1 && m.IntVars[0].Name == "Clues" && m.IntVars[0].Value == -4, "IntVars");
            Expect(m.StringVars.Length == 1 && m.StringVars[0].Name == "Leader" && m.StringVars[0].Value == null, "StringVars");
            var hall = g.NodeSaveData["Board/Hall"] as TestSavedNode;
            Expect(hall != null && hall.MonsterId == 17 && hall.Name == "Board/Hall" && hall.Visible && hall.WorldX == 1.5f,
                   "Board/Hall");
            var tile = g.TileSaveData["Board/Tiles/T1"];
            Expect(tile.GetType() == typeof(SavedTile) && tile.Name == null && tile.Visible && tile.WorldPosX == 2f
                   && tile.WorldRotW == 1f, "Board/Tiles/T1");
            var v = g.GlobalVariables;
            Expect(v.BoolVars.Length == 1 && v.BoolVars[0].Name == "IsHorrorStep" && v.BoolVars[0].Value, "global bools");
            Expect(v.IntVars.Length == 2 && v.IntVars[0].Name == "Round" && v.IntVars[0].Value == 3
                   && v.IntVars[1].Name == "TotalThreat" && v.IntVars[1].Value == 7, "global ints");
            Expect(v.StringVars.Length == 1 && v.StringVars[0].Value == "Ann", "global strings");
            var data = g.GameSpecificData as TestGameData;
            Expect(data != null && data.Phase == 2 && data.Objective == "Find the key", "GameSpecificData");
        }

        static void CheckOurGameData(GameDataModel m) {
            Expect(m.Round == 3 && m.TotalThreat == 11 && m.UnspentThreat == 2 && !m.IsSavedGame && m.IsDebugGame
                   && m.ScenarioId == 1004 && m.VariantName == "Hard" && m.InvestigatorIds == "1,4,7" && m.ClientVersion == null,
                   "GameDataModel");
        }

        static GameSerializer.SerializedGame MakeSave() {
            var g = new GameSerializer.SerializedGame();
            g.SaveGUID = "mono-guid";
            g.Timestamp = 636000000000000000L;
            g.ScenarioName = "R\u00fcckkehr \u2014 \u591c";
            var machine = new SavedFsm { Name = "Story", ActiveStateName = "Hunt", ActiveStateIndex = 1,
                IntVars = new SavedFsmInt[] { new SavedFsmInt { Name = "Clues", Value = 12 } } };
            g.FSMSaveData["Board/Scenario"] = new SavedFsm[] { machine };
            g.NodeSaveData["Board/Hall"] = new TestSavedNode { Name = "Board/Hall", Highlighted = true, WorldZ = -0.5f, MonsterId = 23 };
            g.TileSaveData["Board/Tiles/T1"] = new SavedTile { Name = "dropped", WorldRotW = 0.5f };
            g.GlobalVariables.IntVars = new SavedFsmInt[] { new SavedFsmInt { Name = "Round", Value = 5 } };
            g.GameSpecificData = new TestGameData { Phase = 3 };
            return g;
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
            if (args.Length != 3 || args[0] != "exchange") {
                Console.Error.WriteLine("usage: VorGame.exe exchange DIR TICKS");
                return 2;
            }
            string dir = args[1];
            long ticks = long.Parse(args[2]);
            Check(dir, "ours-save.bin", o => CheckOurSave((GameSerializer.SerializedGame)o, ticks));
            Check(dir, "ours-gamedata.bin", o => CheckOurGameData((GameDataModel)o));
            Write(dir, "mono-save.bin", MakeSave());
            Write(dir, "mono-gamedata.bin", new GameDataModel { Round = 4, ScenarioId = 7, VariantName = "Easy" });
            return 0;
        }
    }
}

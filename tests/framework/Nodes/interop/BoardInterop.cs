// The .NET side of the board save interop test: the save's record classes as the runtime declares
// them, read with the runtime's own BinaryFormatter and printed one line per record.
//   mono VorGame.exe dump FILE
// prints "FSM <object> <index> <name> <state> <state index> b:<name>=<value>... i:... s:...",
// "NODE <object> <name> <visible> <highlighted> <x> <y> <z> <revealed>" and
// "TILE <object> <name or -> <visible> <px> <py> <pz> <rx> <ry> <rz> <rw>", objects in name order.
using System;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Linq;
using System.Reflection;
using System.Runtime.Serialization.Formatters.Binary;

[assembly: AssemblyVersion("1.0.0.0")]

namespace Qor.Common {
    [Serializable] public class SavedVariable { public string Name; }
    [Serializable] public class SavedFsmBool : SavedVariable { public bool Value; }
    [Serializable] public class SavedFsmInt : SavedVariable { public int Value; }
    [Serializable] public class SavedFsmString : SavedVariable { public string Value; }
    [Serializable] public class SavedFsm {
        public string Name; public string ActiveStateName; public int ActiveStateIndex;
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
    public abstract class GameSerializer {
        [Serializable] public class SerializedGame {
            public string SaveGUID; public long Timestamp;
            public Dictionary<string, SavedFsm[]> FSMSaveData;
            public Dictionary<string, SavedNode> NodeSaveData;
            public Dictionary<string, SavedTile> TileSaveData;
            public SavedFsm GlobalVariables; public string ScenarioName; public object GameSpecificData;
        }
    }
}

namespace Qor.Tests {
    using Qor.Common;
    [Serializable] public class TestGameData { public int Phase; public string Objective; }

    public static class BoardInterop {
        static string F(float f) { return f.ToString("0.###", CultureInfo.InvariantCulture); }
        static string B(bool b) { return b ? "1" : "0"; }
        static string Vars<T>(string kind, T[] vars, Func<T, string> show) {
            return vars == null ? kind + ":null" : kind + ":" + string.Join(",", vars.Select(show));
        }

        public static int Main(string[] args) {
            if (args.Length != 2 || args[0] != "dump") {
                Console.Error.WriteLine("usage: VorGame.exe dump FILE");
                return 2;
            }
            GameSerializer.SerializedGame g;
            using (var f = File.OpenRead(args[1])) g = (GameSerializer.SerializedGame)new BinaryFormatter().Deserialize(f);
            foreach (var e in g.FSMSaveData.OrderBy(e => e.Key, StringComparer.Ordinal))
                for (int i = 0; i < e.Value.Length; ++i) {
                    var m = e.Value[i];
                    Console.WriteLine("FSM " + e.Key + " " + i + " " + m.Name + " " + m.ActiveStateName + " " + m.ActiveStateIndex + " "
                        + Vars("b", m.BoolVars, v => v.Name + "=" + B(v.Value)) + " "
                        + Vars("i", m.IntVars, v => v.Name + "=" + v.Value) + " "
                        + Vars("s", m.StringVars, v => v.Name + "=" + v.Value));
                }
            foreach (var e in g.NodeSaveData.OrderBy(e => e.Key, StringComparer.Ordinal)) {
                var n = e.Value;
                Console.WriteLine("NODE " + e.Key + " " + n.Name + " " + B(n.Visible) + " " + B(n.Highlighted) + " " + F(n.WorldX) + " "
                    + F(n.WorldY) + " " + F(n.WorldZ) + " " + B(n.HasBeenRevealed));
            }
            foreach (var e in g.TileSaveData.OrderBy(e => e.Key, StringComparer.Ordinal)) {
                var t = e.Value;
                Console.WriteLine("TILE " + e.Key + " " + (t.Name ?? "-") + " " + B(t.Visible) + " " + F(t.WorldPosX) + " " + F(t.WorldPosY)
                    + " " + F(t.WorldPosZ) + " " + F(t.WorldRotX) + " " + F(t.WorldRotY) + " " + F(t.WorldRotZ) + " " + F(t.WorldRotW));
            }
            return 0;
        }
    }
}

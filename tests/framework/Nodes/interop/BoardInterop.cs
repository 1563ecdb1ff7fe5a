// The .NET side of the board save interop test: the save's record classes as the runtime declares
// them (SaveRecords.cs of the save interop test), read with the runtime's own BinaryFormatter and
// printed one line per record.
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

namespace Qor.Tests {
    using Qor.Common;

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

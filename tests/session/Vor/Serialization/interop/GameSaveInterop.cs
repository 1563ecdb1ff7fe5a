// The .NET side of the game-save interop test: the runtime's own BinaryFormatter reads a save of
// the game (records in SaveRecords.cs) and prints one line per game record; then it writes a save
// of an older version's kind (the mythos piles by asset names, no copy token, no lose ending).
//   mono VorGame.exe dump FILE OUT
using System;
using System.Collections.Generic;
using System.IO;
using System.Linq;
using System.Runtime.Serialization.Formatters.Binary;

namespace Qor.Tests {
    using Qor.Common;
    using Qor.Vor;

    public static class GameSaveInterop {
        static string S(string s) { return s == null ? "-" : s; }
        static string L<T>(IEnumerable<T> l) { return l == null ? "null" : string.Join(",", l.Select(x => x == null ? "-" : x.ToString())); }

        public static int Main(string[] args) {
            if (args.Length != 3 || args[0] != "dump") {
                Console.Error.WriteLine("usage: VorGame.exe dump FILE OUT");
                return 2;
            }
            GameSerializer.SerializedGame g;
            using (var f = File.OpenRead(args[1])) g = (GameSerializer.SerializedGame)new BinaryFormatter().Deserialize(f);
            var data = (Vor_GameSerializer.Vor_SerializedGame)g.GameSpecificData;
            Console.WriteLine("GAME " + data.CurrentPhase + " " + S(data.CurrentObjectiveKey) + " " + data.IsWinEnabled + " "
                              + data.WinCutsceneId + " " + data.LoseCutsceneId + " puzzles:" + data.PuzzleData.Length);
            Console.WriteLine("ROOMS " + string.Join(",", data.RoomData.Select(r => r.Id + (r.Current ? "*" : "")))
                              + " current:" + data.CurrentRoomData.Id);
            var deck = data.MythosData.Deck;
            Console.WriteLine("MYTHOS draw:" + L(deck.DrawIds) + " discard:" + L(deck.DiscardIds) + " queue:"
                              + L(data.MythosData.QueuedMythosFullObjectNames));
            foreach (var entry in g.NodeSaveData.OrderBy(e => e.Key, StringComparer.Ordinal)) {
                var m = entry.Value as Vor_SavedNodeMonster;
                var i = entry.Value as Vor_SavedNodeItem;
                if (m != null)
                    Console.WriteLine("MONSTER " + entry.Key + " " + m.Name + " " + m.DamageCount + "/" + m.MaxDamage + " cd:" + m.Cooldown
                                      + " gen:" + m.WasGenerated + " " + S(m.MonsterName) + " id:" + m.Id + " copy:" + m.CopyId
                                      + " visible:" + m.Visible);
                if (i != null)
                    Console.WriteLine("ITEM " + entry.Key + " gen:" + i.WasGenerated + " " + S(i.ItemName) + " id:" + i.Id + " collected:"
                                      + i.HasBeenCollected + " keys:" + L(i.InteractionKeys) + " events:" + L(i.EventNames));
            }
            foreach (var entry in g.TileSaveData.OrderBy(e => e.Key, StringComparer.Ordinal)) {
                var t = entry.Value as Vor_SavedTile;
                if (t != null && t.Visible) Console.WriteLine("TILE " + entry.Key + " current:" + t.Current);
            }

            var old = new GameSerializer.SerializedGame();
            var oldData = new Vor_GameSerializer.Vor_SerializedGame { CurrentPhase = GamePhase.Investigator, WinCutsceneId = 3 };
            oldData.MythosData = new SavedMythosManager();
            oldData.MythosData.Deck.DrawMythosNames = new List<string> { "Mythos_RotInTheRoots" };
            oldData.RoomData = new SavedRoom[] { new SavedRoom { RoomName = "ROOM_BARN" } };
            old.GameSpecificData = oldData;
            old.NodeSaveData["Monsters/MONSTER_ROOT_HUSK"] = new Vor_SavedNodeMonster {
                Name = "Monsters/MONSTER_ROOT_HUSK", Visible = true, WasGenerated = true, MonsterName = "MONSTER_ROOT_HUSK",
                DamageCount = 1, MaxDamage = 4 };
            using (var f = File.Create(args[2])) new BinaryFormatter().Serialize(f, old);
            return 0;
        }
    }
}

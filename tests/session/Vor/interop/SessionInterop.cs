// The .NET side of the session record interop test: reads a "GameData.dat" with the runtime's own
// BinaryFormatter (the record class is in the framework's SaveRecords.cs) and prints its members.
//   mono VorGame.exe FILE
// Prints one line "Round=..|TotalThreat=..|..." with null strings as "<null>", or "FAIL <reason>".
using System;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;

namespace Qor.Tests {
    public static class SessionInterop {
        static string Text(string s) { return s == null ? "<null>" : s; }

        public static int Main(string[] args) {
            if (args.Length != 1) {
                Console.Error.WriteLine("usage: VorGame.exe FILE");
                return 2;
            }
            try {
                using (var f = File.OpenRead(args[0])) {
                    var m = (GameDataModel)new BinaryFormatter().Deserialize(f);
                    Console.WriteLine("Round=" + m.Round + "|TotalThreat=" + m.TotalThreat + "|UnspentThreat=" + m.UnspentThreat
                        + "|IsSavedGame=" + m.IsSavedGame + "|IsDebugGame=" + m.IsDebugGame + "|ScenarioId=" + m.ScenarioId
                        + "|VariantName=" + Text(m.VariantName) + "|InvestigatorIds=" + Text(m.InvestigatorIds)
                        + "|ClientVersion=" + Text(m.ClientVersion));
                }
            } catch (Exception e) {
                Console.WriteLine("FAIL " + e.GetType().Name + ": " + e.Message.Replace('\n', ' '));
            }
            return 0;
        }
    }
}

// The BinaryFormatter side of bench/nrbf.cpp: the same 2,000-record save, serialized and
// deserialized in memory; prints the median time of each. Run by bench/nrbf_mono.sh.
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;

namespace Bench {
    [Serializable] public class Record {
        public string Name; public string State; public int Index; public int Value; public bool Visible; public bool Revealed;
        public List<string> Tags; public List<int> Numbers;
    }
    [Serializable] public class Save { public string Guid; public long Timestamp; public Dictionary<string, Record> Records; }

    public static class Program {
        static Save MakeSave(int count) {
            var save = new Save { Guid = "0000000000000000000000000000001", Timestamp = 638000000000000000L,
                                  Records = new Dictionary<string, Record>() };
            for (int i = 0; i < count; ++i) {
                var r = new Record { Name = "Board/Room_" + (i / 20) + "/Node_" + i, State = "State " + (i % 7), Index = i,
                                     Value = i * 31 % 1000, Visible = i % 2 == 0, Revealed = i % 3 == 0,
                                     Tags = new List<string> { "tag" + (i % 5), "room" + (i / 20), "kind" + (i % 3) },
                                     Numbers = new List<int> { i, i + 1, i * 2, -i } };
                save.Records.Add(r.Name, r);
            }
            return save;
        }

        static double Median(List<double> xs) { xs.Sort(); return xs[xs.Count / 2]; }

        public static int Main(string[] args) {
            int count = args.Length > 0 ? int.Parse(args[0]) : 2000;
            int runs = args.Length > 1 ? int.Parse(args[1]) : 50;
            var save = MakeSave(count);
            var formatter = new BinaryFormatter();
            byte[] bytes = null;
            var write = new List<double>();
            var read = new List<double>();
            for (int i = 0; i < runs + 5; ++i) {  // the first 5 warm the JIT up
                var sw = Stopwatch.StartNew();
                using (var ms = new MemoryStream()) { formatter.Serialize(ms, save); bytes = ms.ToArray(); }
                double w = sw.Elapsed.TotalMilliseconds;
                sw.Restart();
                using (var ms = new MemoryStream(bytes)) { var back = (Save)formatter.Deserialize(ms); if (back.Records.Count != count) return 1; }
                double r = sw.Elapsed.TotalMilliseconds;
                if (i >= 5) { write.Add(w); read.Add(r); }
            }
            Console.WriteLine("BinaryFormatter (mono {0}), {1} records, {2} bytes, median of {3} runs:", Environment.Version, count, bytes.Length, runs);
            Console.WriteLine("  write {0:F3} ms", Median(write));
            Console.WriteLine("  read  {0:F3} ms", Median(read));
            return 0;
        }
    }
}

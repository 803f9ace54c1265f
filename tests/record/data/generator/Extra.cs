// Writes the extra reference streams of the progress record kept beside the progress tests:
// encodings the default settings never produce, written by the reference serializer itself.
//
//   mcs -out:Moonward.exe Extra.cs && mono Moonward.exe ..
//   mcs -define:OTHER -out:Stardust.exe Extra.cs && mono Stardust.exe ..
using System;
using System.Collections.Generic;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization.Formatters;
using System.Runtime.Serialization.Formatters.Binary;

#if OTHER
[assembly: AssemblyVersion("2.3.4.5")]
#else
[assembly: AssemblyVersion("1.0.0.0")]
#endif

[Serializable]
public class MoneyAndStuff
{
    public int total_money;
    public Dictionary<int, bool> skines;
    public double exp;
}

public static class Extra
{
    static void Write(string dir, string name, object o, FormatterTypeStyle style)
    {
        var f = new BinaryFormatter();
        f.TypeFormat = style;
        using (var ms = new MemoryStream())
        {
            f.Serialize(ms, o);
            File.WriteAllBytes(Path.Combine(dir, name + ".bin"), ms.ToArray());
            Console.WriteLine("{0,-20} {1,5} bytes", name, ms.Length);
        }
    }

    public static int Main(string[] args)
    {
        string dir = args.Length > 0 ? args[0] : ".";
        Console.WriteLine("assembly: " + typeof(MoneyAndStuff).Assembly.FullName);
        var r = new MoneyAndStuff();
        r.total_money = 7;
        r.skines = new Dictionary<int, bool>();
        r.skines.Add(3, true);
        r.skines.Add(1, false);
        r.exp = 2.5;
#if OTHER
        Write(dir, "other_library", r, FormatterTypeStyle.TypesAlways);
#else
        Write(dir, "types_when_needed", r, FormatterTypeStyle.TypesWhenNeeded);
        Write(dir, "false_value", r, FormatterTypeStyle.TypesAlways);

        var empty = new MoneyAndStuff();
        empty.total_money = 12;
        empty.skines = new Dictionary<int, bool>();
        Write(dir, "empty_map", empty, FormatterTypeStyle.TypesAlways);

        var emptied = new MoneyAndStuff();
        emptied.skines = new Dictionary<int, bool>();
        emptied.skines.Add(0, true);
        emptied.skines.Add(1, true);
        emptied.skines.Remove(0);
        emptied.skines.Remove(1);
        Write(dir, "emptied_map", emptied, FormatterTypeStyle.TypesAlways);

        var nullMap = new MoneyAndStuff();
        nullMap.total_money = 3;
        nullMap.exp = 1.0;
        Write(dir, "null_map", nullMap, FormatterTypeStyle.TypesAlways);
#endif
        return 0;
    }
}

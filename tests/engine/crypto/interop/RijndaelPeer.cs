// The .NET side of the Rijndael interop test: RijndaelManaged and Rfc2898DeriveBytes
// as a .NET program would use them to keep a text under a pass phrase.
//
// Reads one request a line from the file named by the first argument and writes one
// answer a line to standard output, in the same order. Fields are tab-separated;
// bytes are hexadecimal, pass phrases are UTF-16 code units as 4 hex digits each (so
// lone surrogates survive the trip), plain texts are UTF-8 bytes in hex.
//
//   cbc <block bits> <key> <iv> <plain>   -> <cipher>   (CBC, PKCS7)
//   encrypt <pass phrase> <plain>         -> <Base64 text>
//   decrypt <pass phrase> <Base64 text>   -> <plain>, or "error <exception type>"

using System;
using System.IO;
using System.Security.Cryptography;
using System.Text;

static class RijndaelPeer
{
    const int Keysize = 256;
    const int DerivationIterations = 1000;

    static byte[] FromHex(string hex)
    {
        var bytes = new byte[hex.Length / 2];
        for (int i = 0; i < bytes.Length; ++i)
            bytes[i] = Convert.ToByte(hex.Substring(2 * i, 2), 16);
        return bytes;
    }

    static string ToHex(byte[] bytes)
    {
        var text = new StringBuilder(bytes.Length * 2);
        foreach (var b in bytes)
            text.Append(b.ToString("x2"));
        return text.ToString();
    }

    static string FromUnits(string hex)
    {
        var units = new char[hex.Length / 4];
        for (int i = 0; i < units.Length; ++i)
            units[i] = (char)Convert.ToUInt16(hex.Substring(4 * i, 4), 16);
        return new string(units);
    }

    static RijndaelManaged Cipher(int blockBits, byte[] key, byte[] iv)
    {
        var cipher = new RijndaelManaged();
        cipher.BlockSize = blockBits;
        cipher.KeySize = key.Length * 8;
        cipher.Mode = CipherMode.CBC;
        cipher.Padding = PaddingMode.PKCS7;
        cipher.Key = key;
        cipher.IV = iv;
        return cipher;
    }

    static byte[] Cbc(int blockBits, byte[] key, byte[] iv, byte[] plain)
    {
        using (var cipher = Cipher(blockBits, key, iv))
        using (var encryptor = cipher.CreateEncryptor())
            return encryptor.TransformFinalBlock(plain, 0, plain.Length);
    }

    static string Encrypt(string plainText, string passPhrase)
    {
        var salt = new byte[Keysize / 8];
        var iv = new byte[Keysize / 8];
        using (var random = RandomNumberGenerator.Create())
        {
            random.GetBytes(salt);
            random.GetBytes(iv);
        }
        using (var derive = new Rfc2898DeriveBytes(passPhrase, salt, DerivationIterations))
        {
            var body = Cbc(Keysize, derive.GetBytes(Keysize / 8), iv, Encoding.UTF8.GetBytes(plainText));
            var all = new byte[salt.Length + iv.Length + body.Length];
            salt.CopyTo(all, 0);
            iv.CopyTo(all, salt.Length);
            body.CopyTo(all, salt.Length + iv.Length);
            return Convert.ToBase64String(all);
        }
    }

    static string Decrypt(string cipherText, string passPhrase)
    {
        var all = Convert.FromBase64String(cipherText);
        var salt = new byte[Keysize / 8];
        var iv = new byte[Keysize / 8];
        Array.Copy(all, 0, salt, 0, salt.Length);
        Array.Copy(all, salt.Length, iv, 0, iv.Length);
        int offset = salt.Length + iv.Length;
        using (var derive = new Rfc2898DeriveBytes(passPhrase, salt, DerivationIterations))
        using (var cipher = Cipher(Keysize, derive.GetBytes(Keysize / 8), iv))
        using (var decryptor = cipher.CreateDecryptor())
            return Encoding.UTF8.GetString(decryptor.TransformFinalBlock(all, offset, all.Length - offset));
    }

    static string Answer(string[] f)
    {
        switch (f[0])
        {
            case "cbc":
                return ToHex(Cbc(int.Parse(f[1]), FromHex(f[2]), FromHex(f[3]), FromHex(f[4])));
            case "encrypt":
                return Encrypt(Encoding.UTF8.GetString(FromHex(f[2])), FromUnits(f[1]));
            case "decrypt":
                try
                {
                    return ToHex(Encoding.UTF8.GetBytes(Decrypt(f[2], FromUnits(f[1]))));
                }
                catch (Exception e)
                {
                    return "error " + e.GetType().Name;
                }
            default:
                throw new ArgumentException("unknown request " + f[0]);
        }
    }

    static int Main(string[] args)
    {
        var output = new StreamWriter(Console.OpenStandardOutput(), new UTF8Encoding(false));
        output.NewLine = "\n";
        foreach (var line in File.ReadAllLines(args[0]))
        {
            var fields = line.Split('\t');
            output.WriteLine(Answer(fields));
        }
        output.Flush();
        return 0;
    }
}

// Every stream is hostile: malformed, truncated, oversized, cyclic and deep streams end in an
// Error with an offset, never a crash, a hang or a huge allocation.

#include <gtest/gtest.h>

#include <random>

#include "Helpers.h"
#include "engine/nrbf/Reader.h"
#include "engine/nrbf/Writer.h"

namespace {

using namespace engine::nrbf;
using nrbf_test::Bytes;
using Game = Qor::Common::GameSerializer::SerializedGame;

// One malformed stream. The name only labels failures, and message has to occur somewhere in the
// error text, so the fixed part of a message is enough.
struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* message;  // part of the expected error message
};

// Each class record has one member, whose value is the next class record, and a null fills the
// innermost. A level costs 14 bytes, so 5000 levels are a stream of about 70 kB that a reader
// without a depth bound would follow by 5000 nested calls or frames.
std::vector<std::uint8_t> deepNesting(int depth) {
    Bytes b;
    b.header(1);
    for (int i = 1; i <= depth; ++i) b.objectClass(i, "C", {"a"});
    b.null();
    return b.end().b;
}

// One wide class, then records of it nested inside its first member: each costs nine bytes but
// opens every member of the class. The innermost one's nulls keep the bytes left above the width.
std::vector<std::uint8_t> wideNesting(int members, int depth) {
    Bytes b;
    b.header(1);
    // Only this first record spells out the class and its member names. The later ones refer to
    // its id 1.
    b.u8(4).i32(1).str("W").i32(members);
    for (int i = 0; i < members; ++i) b.str("m" + std::to_string(i));
    // Type code 2 declares each member as Object, which allows a whole class record to stand in
    // the first one.
    for (int i = 0; i < members; ++i) b.u8(2);
    // Record type 1 takes its layout from an earlier record: one byte of type, four of its own id
    // and four of the id that holds the metadata. The ids start at 2 because 1 is taken by the
    // full class record.
    for (int i = 2; i <= depth; ++i) b.u8(1).i32(i).i32(1);
    for (int i = 0; i < members; ++i) b.null();
    return b.end().b;
}

TEST(NrbfHostile, MalformedStreamsAreErrors) {
    // Streams that lack end() must fail before their missing tail matters, because running out of
    // bytes gives another message. In the string length case FF FF FF FF 07 carries four groups of
    // seven one bits and then 111, which makes 2147483647. The null run case claims as many slots
    // in 32 bytes, so the count has to be refused before memory is set aside for it. The wide case
    // opens 20000 members in 120 records, 2.4 million slots from about 170 kB, and stays under the
    // depth bound of 128 so that the member bound is what stops it.
    const Case cases[] = {
        {"empty", {}, "stream ends inside a record"},
        {"no header", Bytes{}.end().b, "does not start with a serialization header"},
        {"version 2.0", Bytes{}.u8(0).i32(1).i32(-1).i32(2).i32(0).end().b, "unsupported format version 2.0"},
        {"no end record", Bytes{}.header().string(1, "a").b, "stream ends inside a record"},
        {"bytes after the end", Bytes{}.header().string(1, "a").end().u8(0).b,
         "1 bytes follow the end record"},
        {"unknown record type", Bytes{}.header().u8(0x20).b, "record type 32"},
        {"method call", Bytes{}.header().u8(21).b, "record type 21"},
        {"reference at top level", Bytes{}.header().ref(1).end().b, "is not allowed at the top level"},
        {"string longer than the stream", Bytes{}.header().u8(6).i32(1).raw({0xFF, 0xFF, 0xFF, 0xFF, 0x07}).b,
         "string length 2147483647 exceeds"},
        {"string length of six bytes", Bytes{}.header().u8(6).i32(1).raw({0xFF, 0xFF, 0xFF, 0xFF, 0x7F}).b,
         "not a valid 7-bit encoded Int32"},
        {"invalid UTF-8", Bytes{}.header().u8(6).i32(1).raw({0x02, 0xC3, 0x28}).end().b, "not valid UTF-8"},
        {"member count beyond the stream", Bytes{}.header().u8(4).i32(1).str("C").i32(0x7FFFFFFF).b,
         "member count"},
        {"billions of null slots",
         Bytes{}.header().u8(16).i32(1).i32(0x7FFFFFFF).u8(14).i32(0x7FFFFFFF).end().b,
         "exceeds what a stream of this size may hold"},
        {"primitive array beyond the stream", Bytes{}.header().u8(15).i32(1).i32(1000).u8(8).b,
         "exceeds the bytes left"},
        {"negative array length", Bytes{}.header().u8(17).i32(1).i32(-1).b, "negative array length"},
        {"duplicate id", Bytes{}.header().string(1, "a").string(1, "b").end().b, "duplicate object id 1"},
        {"id zero", Bytes{}.header().string(0, "a").end().b, "object id 0"},
        {"metadata used before definition", Bytes{}.header().u8(1).i32(1).i32(5).end().b,
         "class metadata 5 is used before it is defined"},
        {"library used before definition", Bytes{}.header().u8(5).i32(1).str("C").i32(0).i32(3).end().b,
         "library 3 is used before it is defined"},
        {"duplicate library", Bytes{}.header().library(2).library(2).b, "duplicate library id 2"},
        {"dangling reference", Bytes{}.header().objectClass(1, "C", {"a"}).ref(9).end().b,
         "reference to object 9 that the stream never defines"},
        {"root never defined", Bytes{}.header(5).string(1, "a").end().b, "root object 5 is not defined"},
        {"null run outside an array", Bytes{}.header().objectClass(1, "C", {"a"}).u8(13).u8(1).b,
         "outside an array"},
        {"null run past the array's end", Bytes{}.header().u8(16).i32(1).i32(2).u8(13).u8(3).b,
         "does not fit"},
        {"Boolean byte 2", Bytes{}.header().u8(4).i32(1).str("C").i32(1).str("b").u8(0).u8(1).u8(2).end().b,
         "Boolean byte"},
        {"boxed String primitive", Bytes{}.header().objectClass(1, "C", {"a"}).u8(8).u8(18).b,
         "invalid primitive type 18"},
        {"string where a class is declared",
         Bytes{}.header().u8(4).i32(1).str("C").i32(1).str("m").u8(3).str("X").string(2, "s").end().b,
         "does not fit the declared type SystemClass (member 'm' of class 'C')"},
        {"array where a string is declared",
         Bytes{}.header().u8(4).i32(1).str("C").i32(1).str("m").u8(1).u8(17).i32(2).i32(0).end().b,
         "does not fit the declared type String"},
        {"two-dimensional array", Bytes{}.header().u8(7).i32(1).u8(2).i32(2).i32(1).i32(1).u8(2).b,
         "only single-dimension arrays"},
        {"member named twice", Bytes{}.header().objectClass(1, "C", {"a", "a"}).b, "names member 'a' twice"},
        {"class without a name", Bytes{}.header().objectClass(1, "", {}).b, "without a class name"},
        {"nesting deeper than the bound", deepNesting(5000), "records nested deeper than 128"},
        {"wide class records nested in each other", wideNesting(20000, 120),
         "class members exceed what a stream of this size may hold"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = parse(c.bytes);
        // ASSERT ends the whole test here, because error() is only meaningful on a failed result.
        // Cases after the first one that parses are not run.
        ASSERT_FALSE(r.ok());
        EXPECT_NE(r.error().message.find(c.message), std::string::npos) << r.error().message;
        // The offset may equal the size, since a stream that stops too early is at fault at its
        // very end. For the empty stream only 0 is left.
        EXPECT_LE(r.error().offset, c.bytes.size());
    }
}

TEST(NrbfHostile, ErrorOffsetsPointAtTheFaultyRecord) {
    const std::vector<std::uint8_t> dangling = Bytes{}.header().objectClass(1, "C", {"a"}).ref(9).end().b;
    auto r = parse(dangling);
    ASSERT_FALSE(r.ok());
    // The stream ends with the reference, one type byte and four id bytes, and then the one-byte
    // end record, which makes six. A reference may come before its target, so the fault is certain
    // only once the stream has been read, yet the error must still give the place of the
    // reference.
    EXPECT_EQ(r.error().offset, dangling.size() - 6);  // the MemberReference record
    EXPECT_EQ(r.error().describe(), "reference to object 9 that the stream never defines at byte " +
                                        std::to_string(dangling.size() - 6));
}

TEST(NrbfHostile, EveryTruncationOfAValidStreamIsAnError) {
    // The sample's game record holds every kind of record; alone it keeps this test quick.
    Game sample = nrbf_test::makeSample();
    nrbf_test::Released freeSample{sample};
    // Writes only the record inside GameSpecificData. The loop below parses each prefix from the
    // start, so its cost grows with the square of the stream's length.
    auto bytes = nrbf_test::formatter().write(*sample.GameSpecificData.shared<Qor::Vor::Vor_Game>());
    ASSERT_TRUE(bytes.ok());
    // Runs from the empty prefix up to one byte short, since the full stream is valid.
    for (std::size_t n = 0; n < bytes->size(); ++n) {
        // The span only views the first n bytes, so no prefix is copied.
        auto r = parse(std::span(bytes->data(), n));
        ASSERT_FALSE(r.ok()) << "prefix of " << n << " bytes";
        EXPECT_LE(r.error().offset, n);
    }
}

// Mutates a valid stream, which gets deeper into the reader than random bytes would. Each mutant
// may fail to parse or to map, but whatever parses must also survive being written and parsed
// again.
TEST(NrbfHostile, CorruptedStreamsNeverCrashAndWhatParsesRewrites) {
    Game sample = nrbf_test::makeSample();
    nrbf_test::Released freeSample{sample};
    auto bytes = nrbf_test::formatter().write(sample);
    ASSERT_TRUE(bytes.ok());
    // A fixed seed gives the same mutations on each run, so a failure can be repeated.
    std::mt19937 random(20240611);
    int parsed = 0;
    for (int i = 0; i < 3000; ++i) {
        std::vector<std::uint8_t> b = *bytes;
        // One to four bytes are overwritten. A new byte can equal the old one, so a mutant may
        // also be the unchanged stream.
        const int flips = 1 + static_cast<int>(random() % 4);
        for (int k = 0; k < flips; ++k) b[random() % b.size()] = static_cast<std::uint8_t>(random());
        auto graph = parse(b);
        if (!graph.ok()) continue;
        ++parsed;
        // A graph that parse accepted must serialize to a stream that parse accepts too, however
        // odd its contents are.
        auto again = parse(serialize(*graph));
        ASSERT_TRUE(again.ok()) << again.error().describe();
        // Mapping may fail, because a graph can be well formed and still not fit Game. When it
        // succeeds, the links may still form a cycle, so the game has to be released.
        auto game = nrbf_test::formatter().fromGraph<Game>(*graph);
        if (game.ok()) nrbf_test::release(*game);
    }
    // Without this check the test would pass even if all mutants were refused and the rewrite had
    // not run at all.
    EXPECT_GT(parsed, 0);  // some mutations only change values
}

// A record that holds records of its own class by value.
struct Tree {
    std::vector<Tree> Children;
};
void describe(ClassDef<Tree>& c) {
    c.name("Tree").member("Children", &Tree::Children);
}

TEST(NrbfHostile, CyclesAndChainsAreBoundedWhenMappedToStructs) {
    Formatter f;
    f.add<Tree>();
    {
        SCOPED_TRACE("a tree that contains itself by value");
        Graph g;
        ClassLayout l{"Tree",
                      g.addLibrary(Formatter::kDefaultLibrary),
                      {"Children"},
                      {{BinaryType::Class, PrimitiveType::Null, "Tree[]", 0}}};
        g.root = g.addClass(g.addLayout(l));
        // A one-slot array of Tree. The next two lines make its element the root and the root's
        // Children this array, which closes the loop.
        const ObjectIndex children =
            g.addArray(g.addElementType({BinaryType::Class, PrimitiveType::Null, "Tree", 0}), 1);
        g.slots(children)[0] = Value::reference(g.root);
        g.slots(g.root)[0] = Value::reference(children);
        // As a graph the loop is finite, two objects that refer to each other. Tree holds its
        // children by value, so mapping would copy the root into itself without end, and only the
        // depth bound stops it.
        auto r = f.read<Tree>(serialize(g));
        ASSERT_FALSE(r.ok());
        EXPECT_NE(r.error().message.find("records nested deeper than 128"), std::string::npos)
            << r.error().message;
    }
    {
        SCOPED_TRACE("a shared cycle reads back as a cycle; a long chain hits the depth bound");
        auto& tf = nrbf_test::formatter();
        auto head = std::make_shared<Qor::Vor::Vor_Link>();
        auto link = head;
        // The assignment runs from right to left: the new link is stored in the current one's
        // Next, and then link moves on to it. After 300 rounds the chain has 301 links with head.
        for (int i = 0; i < 300; ++i) link = link->Next = std::make_shared<Qor::Vor::Vor_Link>();
        auto bytes = tf.write(*head);
        // Writing has no trouble with the long chain; the default depth bound strikes when it is
        // read.
        ASSERT_TRUE(bytes.ok());
        auto r = tf.read<Qor::Vor::Vor_Link>(*bytes);
        ASSERT_FALSE(r.ok());
        EXPECT_NE(r.error().message.find("nested deeper"), std::string::npos);
        ReadLimits deeper;
        // Above the 301 links, so the same bytes now read back. This shows that the bound refused
        // them before and not a fault in the stream.
        deeper.maxDepth = 1000;
        auto ok = tf.read<Qor::Vor::Vor_Link>(*bytes, deeper);
        EXPECT_TRUE(ok.ok());
        // Free the chains front to back: their destructors would otherwise recurse 300 deep.
        for (auto* chain : {&head, ok.ok() ? &ok->Next : nullptr}) {
            // Next is moved out before the old link is dropped, so each link dies with an empty
            // Next.
            for (auto l = chain ? std::move(*chain) : nullptr; l;) l = std::move(l->Next);
        }
    }
}

TEST(NrbfHostile, ASmallStreamCannotExpandIntoHugeStructs) {
    // 20,000 references to one 10,000-character string: a 110 kB stream that would copy out
    // to 200 MB of strings.
    Graph g;
    // The layout stores only Notes. The other members of Vor_Game are absent and take their
    // defaults.
    ClassLayout l{
        "Qor.Vor.Vor_Game", g.addLibrary(Formatter::kDefaultLibrary), {"Notes"}, {{BinaryType::StringArray}}};
    g.root = g.addClass(g.addLayout(l));
    const ObjectIndex text = g.addString(std::string(10000, 'x'));
    // Each slot becomes a five-byte reference, so the 20,000 slots take 100 kB and the text,
    // stored once, adds 10 kB.
    const ObjectIndex notes = g.addArray(g.addElementType({BinaryType::String}), 20000);
    for (Value& v : g.slots(notes)) v = Value::reference(text);
    g.slots(g.root)[0] = Value::reference(notes);
    auto r = nrbf_test::formatter().read<Qor::Vor::Vor_Game>(serialize(g));
    ASSERT_FALSE(r.ok());
    // The message must come from the bound on expanded size. The graph itself is small and valid,
    // and the cost appears only when each reference becomes a std::string of its own.
    EXPECT_NE(r.error().message.find("expands"), std::string::npos) << r.error().message;
}

TEST(NrbfHostile, OversizedStreamIsRefusedUpFront) {
    ReadLimits small;
    // Even the header is longer than this, at one type byte and four Int32 values, 17 bytes in
    // all.
    small.maxStreamSize = 16;
    auto r = parse(Bytes{}.header().string(1, "longer than sixteen").end().b, small);
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error().message.find("exceeds the limit"), std::string::npos);
}

}  // namespace

/*
 * Checks that object streams are read into a Graph, written back, and refused with a reason when
 * they are malformed. Most input is built by hand with NrbfBuilder, so a test controls the exact
 * bytes; one test damages a sample file instead. The rich stream is shared by the reader test,
 * which checks its values one by one, and by the writer test, which sends it through two rounds of
 * writing. A failed read is recognised by an empty graph together with a text in error, and the
 * tests look for both.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/storage/nrbf/reader.h"
#include "platform/storage/nrbf/type_names.h"
#include "platform/storage/nrbf/writer.h"
#include "platform/storage/nrbf_builder.h"

namespace mw::nrbf {
namespace {

using test::NrbfBuilder;

// A file that cannot be opened gives an empty vector, not an error, so the caller has to check the
// size.
std::vector<uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Follows a reference to its string. Anything else gives a marker text, so a wrong value shows up
// as a readable mismatch rather than a null dereference.
std::string textOf(const Graph& g, const Value& v) {
    const Object* o = g.deref(v);
    return o && o->asString() ? o->asString()->text : "<not a string>";
}

// One stream with most of what a stream may hold: every kind of member value, a string written
// once and referenced again, forward references, a run of null members, the three short array
// forms, a class without member types, a class repeating another's metadata, a rectangular
// array, and junk after the end record.
std::vector<uint8_t> richStream() {
    NrbfBuilder b;
    b.header(1).library(2, "Parts, Version=9.9.9.9");
    // Record 5 is a class with member types and a library: object id 1, twelve members. The names
    // come first, then one kind byte for each, then the extra type details, then the library id,
    // and only after that the values. Adding a member means extending all of these in the same
    // order.
    b.u8(5).i32(1).str("Thing").i32(12);
    for (const char* m : {"b", "n", "d", "c", "s1", "s2", "o", "part", "nums", "gap1", "gap2", "late"})
        b.str(m);
    b.u8(0).u8(0).u8(0).u8(0).u8(1).u8(1).u8(2).u8(4).u8(7).u8(2).u8(2).u8(2);  // member kinds
    // Only some kinds carry extra details: the four primitives give their type codes here, part
    // gives a class name and library, and nums its element type. Strings and plain objects add
    // nothing.
    b.u8(1).u8(9).u8(6).u8(3);                                                  // b n d c
    b.str("Part").i32(2);                                               // part: class Part in library 2
    b.u8(8);                                                            // nums: Int32[]
    b.i32(2);                                                           // Thing's library
    // Members with a declared primitive type hold bare values with no record byte. The char is
    // written as UTF-8, so this one takes two bytes.
    b.u8(1).i64(-2).f64(0.5).u8(0xc3).u8(0xa9);                         // b n d c
    b.u8(6).i32(3).str("hi");                                           // s1: a string record
    b.u8(9).i32(3);                                                     // s2: the same string
    // The member is declared as a plain object, so the Int32 must bring its own tag: record 8,
    // type code 8, then the value 42.
    b.u8(8).u8(8).i32(42);                                              // o: a typed Int32
    b.u8(9).i32(4);                                                     // part: defined further on
    b.u8(9).i32(5);                                                     // nums: also further on
    // One record fills two members. The reader has to carry the rest of the run over to the next
    // member instead of reading a new record for it.
    b.u8(13).u8(2);                                                     // gap1, gap2: null run
    // The library record stands between two member values, and the class after it has a negative
    // id and no members. The reader has to take in the library and still use the class as the
    // value of late.
    b.library(10, "Late").u8(5).i32(-20).str("Inline").i32(0).i32(10);  // late: inline, after its library
    // Four elements from three records: the string "x", a run of two nulls, and a reference to
    // string 3, which was defined inside the root.
    b.u8(17).i32(6).i32(4).u8(6).i32(7).str("x").u8(13).u8(2).u8(9).i32(3);  // an unreferenced string[]
    // Record 3 names its members but not their types, so the value of v needs a tag: type code 7
    // is Int16, and the bytes 02 01 make 0x0102. This is object 4, which the root has already
    // referred to.
    b.u8(3).i32(4).str("Part").i32(1).str("v").i32(2).u8(8).u8(7).u8(0x02).u8(0x01);  // no member types
    b.u8(15).i32(5).i32(3).u8(8).i32(1).i32(2).i32(3);
    // Record 1 gives a new object id, 8, and the id of the object whose class description it
    // shares, 4. No names follow, only the value, an Int16 of 5.
    b.u8(1).i32(8).i32(4).u8(8).u8(7).u8(5).u8(0);  // another Part, reusing id 4's metadata
    // Kind 2 is rectangular. Then come rank 2, the lengths 2 and 2, and the element type Double,
    // so 2 x 2 = 4 values follow without tags.
    b.u8(7).i32(9).u8(2).i32(2).i32(2).i32(2).u8(0).u8(6).f64(1).f64(2).f64(3).f64(4);
    b.end().u8(0xde).u8(0xad);
    return b.bytes();
}

TEST(NrbfReader, ReadsEveryKindOfValueAndResolvesReferencesInAnyOrder) {
    auto bytes = richStream();
    ReadResult r = readStream(bytes);
    ASSERT_TRUE(r.graph) << r.error;
    // Reading stops right after the end record, so the two junk bytes are neither consumed nor
    // treated as an error.
    EXPECT_EQ(r.consumed, bytes.size() - 2);
    const Graph& g = *r.graph;
    const ClassObject* root = g.classOf(g.root);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->name(), "Thing");
    EXPECT_EQ(root->layout->library, "Parts, Version=9.9.9.9");
    EXPECT_TRUE(root->member("b")->primitive().asBool());
    EXPECT_EQ(root->member("n")->primitive().asInt64(), -2);
    EXPECT_EQ(root->member("d")->primitive().asDouble(), 0.5);
    EXPECT_EQ(root->member("c")->primitive().text, "\xc3\xa9");
    EXPECT_EQ(textOf(g, *root->member("s1")), "hi");
    // Compares the references themselves, not the text: a string written once must stay one shared
    // object.
    EXPECT_EQ(root->member("s1")->object(), root->member("s2")->object());
    EXPECT_EQ(root->member("o")->primitive().type, PrimitiveType::Int32);
    EXPECT_EQ(root->member("o")->primitive().asInt32(), 42);
    EXPECT_TRUE(root->member("gap1")->isNull());
    EXPECT_TRUE(root->member("gap2")->isNull());
    // An unknown name gives a null pointer, while a member that holds null gives a Value whose
    // isNull is true. The other lookups here dereference the pointer directly and so rely on the
    // name being right.
    EXPECT_EQ(root->member("nope"), nullptr);
    const Object* late = g.deref(*root->member("late"));
    ASSERT_TRUE(late && late->asClass());
    EXPECT_TRUE(late->inlineValue);
    EXPECT_EQ(late->asClass()->layout->library, "Late");

    const ClassObject* part = g.classOf(*root->member("part"));
    ASSERT_TRUE(part);
    EXPECT_EQ(part->member("v")->primitive().type, PrimitiveType::Int16);
    // The raw bits show that the two bytes were joined low byte first.
    EXPECT_EQ(part->member("v")->primitive().bits, 0x0102u);

    const ArrayObject* nums = g.arrayOf(*root->member("nums"));
    ASSERT_TRUE(nums);
    ASSERT_EQ(nums->elements.size(), 3u);
    EXPECT_EQ(nums->elements[2].primitive().asInt32(), 3);

    // Nothing in the root refers to these objects, so they can only be found by walking all the
    // objects of the graph. The counters prove that the checks inside the loop really ran.
    int strings = 0, rectangles = 0, parts = 0;
    for (const auto& o : g.objects) {
        if (const auto* a = o.asArray(); a && a->element.kind == BinaryType::String) {
            ++strings;
            ASSERT_EQ(a->elements.size(), 4u);
            EXPECT_EQ(textOf(g, a->elements[0]), "x");
            EXPECT_TRUE(a->elements[1].isNull() && a->elements[2].isNull());
            EXPECT_EQ(textOf(g, a->elements[3]), "hi");
        }
        if (const auto* a = o.asArray(); a && a->shape == ArrayShape::Rectangular) {
            ++rectangles;
            EXPECT_EQ(a->lengths, (std::vector<int32_t>{2, 2}));
            EXPECT_EQ(a->elements[3].primitive().asDouble(), 4.0);
        }
        if (const auto* c = o.asClass(); c && c->name() == "Part") ++parts;
    }
    EXPECT_EQ(strings, 1);
    EXPECT_EQ(rectangles, 1);
    // Objects 4 and 8: the second repeats the class description by id and must still come out
    // under the same name.
    EXPECT_EQ(parts, 2);
}

TEST(NrbfReader, UntaggedMembersTakeTheirTypesFromAKnownShape) {
    NrbfBuilder b;
    b.header(1).library(2, "L");
    // Neither member has a type in the stream. The full generic name includes library details,
    // while the shape below uses the bare name, so the match depends on those details being
    // dropped first.
    b.u8(3).i32(1).str("Gen`1[[Sys.Int32, corelib, Version=1.0]]").i32(2).str("count").str("rest").i32(2);
    // The 77 is four bare bytes with no tag. The shape covers only count, so rest is still read as
    // an ordinary record, here the null record 10.
    b.i32(77).u8(10).end();
    ReadOptions options;
    options.shapes = {{"Gen`1[[Sys.Int32]]", {{"count", PrimitiveType::Int32}}}};
    ReadResult r = readStream(b.bytes(), options);
    ASSERT_TRUE(r.graph) << r.error;
    const ClassObject* root = r.graph->classOf(r.graph->root);
    EXPECT_EQ(root->member("count")->primitive().asInt32(), 77);
    EXPECT_TRUE(root->member("rest")->isNull());

    // Without the shape the untagged Int32 is not a record at all.
    EXPECT_FALSE(readStream(b.bytes()).graph);
}

TEST(NrbfReader, NullRootReadsAsANullGraph) {
    // The header names root id 1, yet the stream holds only a null record. That is accepted as a
    // null root, and writing it gives back the very same bytes.
    auto bytes = NrbfBuilder().header().u8(10).end().bytes();
    ReadResult r = readStream(bytes);
    ASSERT_TRUE(r.graph) << r.error;
    EXPECT_TRUE(r.graph->root.isNull());
    EXPECT_EQ(writeStream(*r.graph).bytes, bytes);
}

TEST(NrbfReader, BareTypeNamesDropLibraryQualifications) {
    // A comma followed by library details is cut up to the closing bracket of its argument, at any
    // nesting depth. Commas between arguments and those inside array brackets such as [,] stay.
    // With no closing bracket, as in the last case, the cut runs to the end of the text.
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"MoneyAndStuff", "MoneyAndStuff"},
        {"D`2[[System.Int32, mscorlib, Version=4.0.0.0],[System.Boolean, System.Private.CoreLib]]",
         "D`2[[System.Int32],[System.Boolean]]"},
        {"P`2[[A, x],[B, y]][]", "P`2[[A],[B]][]"},
        {"L`1[[N`1[[C, lib, V=1]], lib2]]", "L`1[[N`1[[C]]]]"},
        {"L`1[[System.Int32[,], mscorlib]]", "L`1[[System.Int32[,]]]"},
        {"Broken[[A, x", "Broken[[A"},
    };
    for (const auto& c : cases) EXPECT_EQ(bareTypeName(c.in), c.out) << c.in;
}

TEST(NrbfWriter, RewritesWhatItReadsToAFixedPoint) {
    ReadResult first = readStream(richStream());
    ASSERT_TRUE(first.graph) << first.error;
    // The first rewrite need not match the input, which uses record forms and ids the writer may
    // choose differently and ends in junk. From then on the output has to be stable, so the second
    // rewrite is compared with the first.
    WriteResult once = writeStream(*first.graph);
    ASSERT_TRUE(once.ok()) << once.error;
    ReadResult second = readStream(once.bytes);
    ASSERT_TRUE(second.graph) << second.error;
    WriteResult twice = writeStream(*second.graph);
    EXPECT_EQ(once.bytes, twice.bytes);

    const Graph& g = *second.graph;
    const ClassObject* root = g.classOf(g.root);
    ASSERT_TRUE(root);
    // Equal bytes alone would also pass if both rewrites lost the same data, so the values and the
    // shared string are checked again on the reread graph.
    EXPECT_EQ(root->member("s1")->object(), root->member("s2")->object());
    EXPECT_EQ(root->member("o")->primitive().asInt32(), 42);
    EXPECT_EQ(g.classOf(*root->member("part"))->member("v")->primitive().bits, 0x0102u);
    EXPECT_EQ(g.arrayOf(*root->member("nums"))->elements.size(), 3u);
}

TEST(NrbfWriter, RefusesValuesThatDoNotFitTheirTypes) {
    Graph g;
    auto layout = std::make_shared<const ClassLayout>(
        ClassLayout{"C", {}, true, {{"x", TypeInfo::ofPrimitive(PrimitiveType::Int32)}}});
    Object o;
    // The layout declares x as Int32 but the value is a Double. The writer must refuse, since
    // untagged values would be read back by the declared type.
    o.body = ClassObject{layout, {Value::of(Primitive::ofDouble(1.0))}};
    g.root = Value::ref(g.add(std::move(o)));
    EXPECT_FALSE(writeStream(g).ok());

    Object bad;
    // Same layout with one member, but no value for it: the counts differ, so this is refused too.
    bad.body = ClassObject{layout, {}};
    Graph g2;
    g2.root = Value::ref(g2.add(std::move(bad)));
    EXPECT_FALSE(writeStream(g2).ok());
}

// Adds no end record, so the body has to be refused for its own content before the reader runs out
// of bytes.
std::vector<uint8_t> withHeader(const std::vector<uint8_t>& body) {
    return NrbfBuilder().header().raw(body).bytes();
}

TEST(NrbfReader, RefusesHostileStreamsWithAReason) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    // A class "C" with one member "m" of the given kind, as a record start.
    auto oneMember = [](uint8_t kind) {
        return NrbfBuilder().header().u8(4).i32(1).str("C").i32(1).str("m").u8(kind);
    };
    auto nested = [] {
        NrbfBuilder b;
        b.header();
        // Each class has one object member whose value is the next class, so a reader that
        // recurses goes one level deeper every time. The stream also lacks its end, so the depth
        // limit has to strike first.
        for (int i = 0; i < 100; ++i) b.u8(4).i32(i + 1).str("N").i32(1).str("n").u8(2);
        return b.bytes();
    }();
    // Many streams here would also fail later for lack of an end record, so the expected reason
    // shows that the intended check came first. Some numbers: the prefix ff 7f claims 16383 bytes
    // of text with none following, and three lengths of 0x10000 multiply to 2^48 elements, more
    // than 32 bits can count. The two null runs of 0x7fffffff take only a few bytes, so a check
    // against the bytes left would not catch them.
    std::vector<Case> cases = {
        {"empty", {}, "stream ends inside the header"},
        {"no header", NrbfBuilder().u8(5).bytes(), "no stream header"},
        {"version 2.0", NrbfBuilder().u8(0).i32(1).i32(-1).i32(2).i32(0).end().bytes(), "format version 2.0"},
        {"no end record", NrbfBuilder().header().bytes(), "no end record"},
        {"unknown record", withHeader({0x55}), "unexpected record type 85"},
        {"remote call", withHeader({0x15}), "remote method records"},
        {"string length past the end", NrbfBuilder().header().u8(6).i32(1).u8(0xff).u8(0x7f).bytes(),
         "exceeds"},
        {"string length of six bytes",
         NrbfBuilder().header().u8(6).i32(1).u8(0xff).u8(0xff).u8(0xff).u8(0xff).u8(0xff).u8(1).bytes(),
         "bad length prefix"},
        {"huge member count", NrbfBuilder().header().u8(4).i32(1).str("C").i32(0x7fffffff).bytes(),
         "member count 2147483647 exceeds"},
        {"negative member count", NrbfBuilder().header().u8(4).i32(1).str("C").i32(-1).bytes(),
         "negative member count"},
        {"huge primitive array", NrbfBuilder().header().u8(15).i32(1).i32(0x10000000).u8(8).bytes(),
         "too many values"},
        {"primitive array past the end", NrbfBuilder().header().u8(15).i32(1).i32(1000).u8(9).i64(0).bytes(),
         "exceeds the bytes left"},
        {"nulls past the cap",
         NrbfBuilder().header().u8(16).i32(1).i32(0x7fffffff).u8(14).i32(0x7fffffff).bytes(),
         "too many values"},
        {"negative array length", NrbfBuilder().header().u8(16).i32(1).i32(-5).bytes(),
         "negative array length"},
        {"rank 1000", NrbfBuilder().header().u8(7).i32(1).u8(2).i32(1000).bytes(), "bad array rank 1000"},
        {"lengths overflow",
         NrbfBuilder().header().u8(7).i32(1).u8(2).i32(3).i32(0x10000).i32(0x10000).i32(0x10000).bytes(),
         "array too large"},
        {"bad array kind", NrbfBuilder().header().u8(7).i32(1).u8(9).bytes(), "bad array kind 9"},
        {"bad member kind", oneMember(9).bytes(), "bad member type 9"},
        {"bad primitive type", NrbfBuilder(oneMember(0)).u8(4).bytes(), "bad primitive type 4"},
        {"string as primitive type", NrbfBuilder(oneMember(0)).u8(18).bytes(), "bad primitive type 18"},
        {"unknown library", NrbfBuilder().header().u8(5).i32(1).str("C").i32(0).i32(7).end().bytes(),
         "unknown library id 7"},
        {"library defined twice", NrbfBuilder().header().library(2, "a").library(2, "b").bytes(),
         "library id 2 defined twice"},
        {"unknown metadata", NrbfBuilder().header().u8(1).i32(1).i32(5).end().bytes(), "unknown metadata 5"},
        {"id defined twice", NrbfBuilder().header().u8(6).i32(1).str("a").u8(6).i32(1).str("b").end().bytes(),
         "object id 1 defined twice"},
        {"id zero", NrbfBuilder().header().u8(6).i32(0).str("a").end().bytes(), "object id 0"},
        {"dangling reference", NrbfBuilder(oneMember(2)).u8(9).i32(9).end().bytes(),
         "reference to object 9, which the stream does not hold"},
        {"root not in stream", NrbfBuilder().header(3).u8(6).i32(1).str("a").end().bytes(), "root object 3"},
        {"objects after a null root", NrbfBuilder().header().u8(10).u8(6).i32(1).str("a").end().bytes(),
         "objects after a null root"},
        {"second null", NrbfBuilder().header().u8(6).i32(1).str("a").u8(10).end().bytes(),
         "null record outside any member"},
        {"null run too long", NrbfBuilder(oneMember(2)).u8(13).u8(2).end().bytes(), "null run longer"},
        {"empty null run", NrbfBuilder(oneMember(2)).u8(14).i32(0).end().bytes(), "empty null run"},
        {"negative null run", NrbfBuilder(oneMember(2)).u8(14).i32(-3).end().bytes(), "negative null run"},
        {"array inside a member", NrbfBuilder(oneMember(2)).u8(16).i32(2).i32(0).end().bytes(),
         "record type 16 cannot stand in a member"},
        {"typed primitive in a class member",
         NrbfBuilder(oneMember(3)).str("D").u8(8).u8(8).i32(1).end().bytes(), "a typed primitive"},
        {"bad char", NrbfBuilder(oneMember(0)).u8(3).u8(0xff).end().bytes(), "bad UTF-8 char"},
        {"nested too deeply", nested, "nested too deeply"},
    };
    for (const auto& c : cases) {
        ReadResult r = readStream(c.bytes);
        EXPECT_FALSE(r.graph) << c.name;
        // A part of the message is enough, so wording around the reason may change without
        // breaking the table.
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << c.name << ": " << r.error;
    }
}

TEST(NrbfReader, EveryTruncationAndByteFlipOfASampleIsHandled) {
    auto bytes = readFile(std::string(MOONWARD_SAMPLES_DIR) + "/typical.bin");
    // The exact size also catches a missing file, which reads as empty and would make both loops
    // pass over nothing.
    ASSERT_EQ(bytes.size(), 1782u);
    // Starts with the empty stream and stops one byte short of the whole. Even that last cut must
    // fail, because it loses the end record.
    for (size_t n = 0; n < bytes.size(); ++n) {
        std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
        ReadResult r = readStream(cut);
        EXPECT_FALSE(r.graph) << "prefix " << n;
        EXPECT_FALSE(r.error.empty());
    }
    // A changed byte may still leave a valid stream; it must just never go wrong.
    int refused = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Flips the lowest bit, the top bit and all bits in turn, to hit small counts, signs and
        // length prefixes, and type codes: 1782 x 3 = 5346 reads.
        for (uint8_t flip : {0x01, 0x80, 0xff}) {
            auto changed = bytes;
            changed[i] ^= flip;
            ReadResult r = readStream(changed);
            if (!r.graph) {
                ++refused;
                EXPECT_FALSE(r.error.empty());
            } else {
                // Whatever the reader accepts, the writer must be able to write, so the reader may
                // not let through a graph that breaks the writer's rules.
                EXPECT_TRUE(writeStream(*r.graph).ok()) << "byte " << i;
            }
        }
    }
    EXPECT_GT(refused, 0);
}

TEST(NrbfReader, CapsBoundWhatAStreamMayAskFor) {
    // Nulls cost five bytes for any number of elements: the value cap stops them.
    auto bytes = NrbfBuilder().header().u8(16).i32(1).i32(5000).u8(14).i32(5000).end().bytes();
    EXPECT_TRUE(readStream(bytes).graph);
    ReadOptions tight;
    // One below the 5000 elements of the array, so the test sits right on the edge of the cap.
    tight.limits.maxValues = 4999;
    ReadResult r = readStream(bytes, tight);
    EXPECT_FALSE(r.graph);
    EXPECT_NE(r.error.find("too many values"), std::string::npos);
}

}  // namespace
}  // namespace mw::nrbf

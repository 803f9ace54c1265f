/*
 * Checks the binary form of the progress record against sample files, byte for byte, and against
 * streams put together by hand. Samples are decoded, compared with their JSON and encoded again;
 * other tests reorder, renumber or rebuild the stream's objects to show that the decoder follows
 * ids and member names rather than positions. The last test edits a valid object graph, writes it
 * out and expects a refusal with a given reason. In between, the record's own rules for coins and
 * starting skins are checked.
 */
#include "record/money_and_stuff.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "platform/storage/nrbf/reader.h"
#include "platform/storage/nrbf/writer.h"
#include "platform/storage/nrbf_builder.h"
#include "record/money_and_stuff_json.h"

namespace mw {
namespace {

using test::NrbfBuilder;

// A file that cannot be opened fails the test but does not stop it; the result is then empty, and
// later comparisons fail too.
std::vector<uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Drops line ends at the end of the file, which the JSON printer does not write, so that the text
// can be compared directly.
std::string readText(const std::string& path) {
    auto bytes = readFile(path);
    std::string s(bytes.begin(), bytes.end());
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    return s;
}

std::string sample(const std::string& name) {
    return std::string(MOONWARD_SAMPLES_DIR) + "/" + name;
}
std::string extra(const std::string& name) {
    return std::string(MOONWARD_SOURCE_DIR) + "/tests/record/data/" + name;
}

// The status check does not stop the test: after a failure the caller still gets whatever record
// the result holds, and d.error says why.
MoneyAndStuff decoded(const std::vector<uint8_t>& bytes) {
    DecodedProgress d = decodeProgress(bytes);
    EXPECT_EQ(d.status, DecodedProgress::Status::Record) << d.error;
    return d.record;
}

// Starts from a default record and not from makeNew(), which already holds skins 0 and 1. Keys are
// added in the order given, and that order shows in the encoded bytes.
MoneyAndStuff recordOf(int32_t money, std::initializer_list<int32_t> keys, double exp) {
    MoneyAndStuff r;
    r.total_money = money;
    for (int32_t k : keys) r.skines.add(k);
    r.exp = exp;
    return r;
}

TEST(ProgressRecord, SamplesDecodeToTheirJsonAndRoundTripByteForByte) {
    for (const char* name : {"new_record", "typical", "many_skins", "negative_money"}) {
        SCOPED_TRACE(name);
        auto bytes = readFile(sample(std::string(name) + ".bin"));
        MoneyAndStuff record = decoded(bytes);
        EXPECT_EQ(progressJson(record), readText(sample(std::string(name) + ".json")));
        // Encoding what was just decoded must give the file back, so details the JSON does not
        // show, such as the map's version and hash size, have to survive as well.
        EXPECT_EQ(encodeProgress(record), bytes);
    }
    // A stream whose root is null is valid but holds no record; it has its own status and its own
    // encoder.
    auto nullRoot = readFile(sample("null_root.bin"));
    EXPECT_EQ(decodeProgress(nullRoot).status, DecodedProgress::Status::NoRecord);
    EXPECT_EQ(readText(sample("null_root.json")), noProgressJson());
    EXPECT_EQ(encodeNoProgress(), nullRoot);
}

// Nothing is decoded here: the map's version and hash size come from the add calls alone, and both
// are part of the stream. Adding skins must therefore leave the same counters as the samples
// carry, up to the thirty skins of many_skins.
TEST(ProgressRecord, RecordsBuiltInTheGameWriteTheSamplesBytes) {
    EXPECT_EQ(encodeProgress(MoneyAndStuff::makeNew()), readFile(sample("new_record.bin")));
    EXPECT_EQ(encodeProgress(recordOf(137, {0, 1, 2, 5, 9}, 123.4)), readFile(sample("typical.bin")));
    EXPECT_EQ(encodeProgress(recordOf(-5, {0, 1}, -0.0)), readFile(sample("negative_money.bin")));
    MoneyAndStuff many;
    many.total_money = 2147483647;
    for (int k = 0; k < 30; ++k) many.skines.add(k);
    many.exp = 1e6 + 0.25;
    EXPECT_EQ(encodeProgress(many), readFile(sample("many_skins.bin")));
}

// Streams the reference serializer wrote with other settings, other library names, a false
// value, and empty, emptied and null maps.
TEST(ProgressRecord, ReadsOtherEncodingsOfTheReferenceSerializer) {
    const std::string json = R"({"total_money":7,"skines":[3,1],"values":[true,false],"exp":2.5})";
    auto plain = readFile(extra("false_value.bin"));
    for (const char* name : {"false_value.bin", "types_when_needed.bin", "other_library.bin"}) {
        SCOPED_TRACE(name);
        MoneyAndStuff record = decoded(readFile(extra(name)));
        EXPECT_EQ(progressJson(record), json);
        EXPECT_EQ(record.skines.version(), 2);
        EXPECT_EQ(record.skines.hashSize(), 3);
        // The three files differ in how they were written, yet encode to one and the same form.
        EXPECT_EQ(encodeProgress(record), plain);
    }
    struct Case {
        const char* name;
        const char* json;
        int32_t version, hashSize;
    } cases[] = {
        {"empty_map.bin", R"({"total_money":12,"skines":[],"exp":0.0})", 0, 0},
        {"emptied_map.bin", R"({"total_money":0,"skines":[],"exp":0.0})", 4, 3},
        {"null_map.bin", R"({"total_money":3,"skines":null,"exp":1.0})", 0, 0},
    };
    // An empty map is not the same as an emptied one: the latter keeps version 4 and hash size 3
    // from its earlier use. Decoding must not reset them, or the bytes below would differ.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto bytes = readFile(extra(c.name));
        MoneyAndStuff record = decoded(bytes);
        EXPECT_EQ(progressJson(record), c.json);
        EXPECT_EQ(record.skines.version(), c.version);
        EXPECT_EQ(record.skines.hashSize(), c.hashSize);
        EXPECT_EQ(encodeProgress(record), bytes);
    }
}

// The amount is 64 bits wide and the total 32, so the sum has to be clamped and not wrapped:
// 2147483640 + 15 would be 2147483655 and stays at 2147483647. Going down, -2147483647 - 50 stops
// at -2147483648.
TEST(ProgressRecord, CoinsSaturateAtBothEndsOfTheirRange) {
    struct Case {
        int32_t from;
        int64_t add;
        int32_t to;
    } cases[] = {
        {0, 1, 1},
        {2147483646, 1, 2147483647},
        {2147483647, 1, 2147483647},
        {2147483640, 15, 2147483647},
        {100, -50, 50},
        {-2147483647, -50, -2147483647 - 1},
    };
    for (const auto& c : cases) {
        MoneyAndStuff r;
        r.total_money = c.from;
        r.addCoins(c.add);
        EXPECT_EQ(r.total_money, c.to) << c.from << " + " << c.add;
    }
}

TEST(ProgressRecord, ARecordWithoutSkinsGetsTheStartingSkinsBack) {
    for (const char* name : {"empty_map.bin", "null_map.bin"}) {
        MoneyAndStuff record = decoded(readFile(extra(name)));
        // The result tells whether the record was changed. A null map has to become a real one
        // first; after two adds either map has hash size 3.
        EXPECT_TRUE(giveStartingSkins(record));
        EXPECT_TRUE(record.skines.contains(0) && record.skines.contains(1));
        EXPECT_FALSE(record.skines.isNull());
        EXPECT_EQ(record.skines.hashSize(), 3);
    }
    MoneyAndStuff full = decoded(readFile(sample("typical.bin")));
    // A record that has its skins is left alone, down to the map's version, as the equal bytes
    // show.
    EXPECT_FALSE(giveStartingSkins(full));
    EXPECT_EQ(encodeProgress(full), readFile(sample("typical.bin")));
}

// Byte offsets of the top-level records in typical.bin (see the samples' notes).
constexpr size_t kLibrary = 0x11, kRoot = 0x56, kMap = 0x182, kComparer = 0x42a, kPairs = 0x4c6;

// Overwrites four bytes in the host's byte order. The stream is little-endian, so the host must be
// too, and b must reach at least to at + 4.
void putI32(std::vector<uint8_t>& b, size_t at, int32_t v) {
    std::memcpy(&b[at], &v, 4);
}

TEST(ProgressRecord, ReadsRecordsInAnyOrderUnderAnyIds) {
    auto bytes = readFile(sample("typical.bin"));
    auto slice = [&](size_t from, size_t to) {
        return std::vector<uint8_t>(bytes.begin() + static_cast<std::ptrdiff_t>(from),
                                    bytes.begin() + static_cast<std::ptrdiff_t>(to));
    };
    // The pairs array first and the record itself last.
    NrbfBuilder reordered;
    // The header and library stay in front. The slice from kPairs stops one byte early to leave
    // out the end record, which would otherwise end the stream before the other objects; end()
    // writes it again at the very end.
    reordered.raw(slice(0, kRoot)).raw(slice(kPairs, bytes.size() - 1)).raw(slice(kComparer, kPairs));
    reordered.raw(slice(kMap, kComparer)).raw(slice(kRoot, kMap)).end();
    MoneyAndStuff expected = decoded(bytes);
    EXPECT_EQ(decoded(reordered.bytes()), expected);

    // Every object under another id: the root 50, the map 7, the comparer 900, the array -3.
    auto renumbered = bytes;
    // Each id is changed in two places, where the object is defined (one byte into its record,
    // after the record type) and where it is referred to: the header for the root, the root for
    // the map, the map for the comparer and the array. Changing only one of the two would leave a
    // dangling reference.
    putI32(renumbered, 1, 50);
    putI32(renumbered, kRoot + 1, 50);
    putI32(renumbered, 0x176, 7);
    putI32(renumbered, kMap + 1, 7);
    putI32(renumbered, 0x41d, 900);
    putI32(renumbered, kComparer + 1, 900);
    putI32(renumbered, 0x426, -3);
    putI32(renumbered, kPairs + 1, -3);
    EXPECT_EQ(decoded(renumbered), expected);
    static_assert(kLibrary < kRoot);
}

TEST(ProgressRecord, ReadsTrailingBytesStringsAndNullRuns) {
    // Old tail bytes behind the end record, as a file rewritten in place used to leave them.
    auto typical = readFile(sample("typical.bin"));
    auto many = readFile(sample("many_skins.bin"));
    auto tailed = typical;
    // many_skins.bin is the longer file, so its bytes from typical.size() on are what a shorter
    // save written over it would leave behind. The decoder has to stop at the end record.
    tailed.insert(tailed.end(), many.begin() + static_cast<std::ptrdiff_t>(typical.size()), many.end());
    EXPECT_EQ(decoded(tailed), decoded(typical));

    // A record of a later version with string members (one written once and referenced again)
    // and members in another order; the map is null and two object members after it are null
    // too, written as one run of three. Nothing carries member types.
    NrbfBuilder b;
    b.header(1).library(2, "Moonward, Version=2.0.0.0, Culture=neutral, PublicKeyToken=null");
    b.u8(3).i32(1).str("MoneyAndStuff").i32(7);
    for (const char* m : {"exp", "name", "nick", "skines", "pet", "hat", "total_money"}) b.str(m);
    b.i32(2);
    // Values in member order: exp, then name as string object 3, nick as a reference to 3, one
    // null run of three for skines, pet and hat, and total_money. exp and total_money are bare
    // bytes, so the reader must know their types to find where the next value starts.
    b.f64(9.75).u8(6).i32(3).str("Ana").u8(9).i32(3).u8(13).u8(3).i32(-40).end();
    MoneyAndStuff r = decoded(b.bytes());
    EXPECT_EQ(progressJson(r), R"({"total_money":-40,"skines":null,"exp":9.75})");
}

TEST(ProgressRecord, ReadsAMapWrittenWithoutMemberTypes) {
    NrbfBuilder b;
    b.header(1).library(2, "Moonward");
    b.u8(3).i32(1).str("MoneyAndStuff").i32(3).str("total_money").str("skines").str("exp").i32(2);
    // total_money is 5, skines refers to object 3, the map below, and exp is 1.5.
    b.i32(5).u8(9).i32(3).f64(1.5);
    b.u8(2).i32(3).str(
        "System.Collections.Generic.Dictionary`2[[System.Int32, netstandard],[System.Boolean, netstandard]]");
    b.i32(4).str("Version").str("Comparer").str("HashSize").str("KeyValuePairs");
    // Version 9, no comparer, HashSize 4, and the pairs in object 4.
    b.i32(9).u8(10).i32(4).u8(9).i32(4);
    b.u8(16).i32(4).i32(2);  // an object array of boxed pairs
    const char* pair =
        "System.Collections.Generic.KeyValuePair`2[[System.Int32, netstandard],[System.Boolean, "
        "netstandard]]";
    // The first pair spells out its class, key 8 and value true. The second one, object 6, only
    // names object 5 as the source of its layout and adds its values, 0 and true.
    b.u8(2).i32(5).str(pair).i32(2).str("key").str("value").i32(8).u8(1);
    b.u8(1).i32(6).i32(5).i32(0).u8(1);
    b.end();
    MoneyAndStuff r = decoded(b.bytes());
    EXPECT_EQ(progressJson(r), R"({"total_money":5,"skines":[8,0],"exp":1.5})");
    // The version is taken from the stream; counting the two entries would give 2.
    EXPECT_EQ(r.skines.version(), 9);
    EXPECT_EQ(r.skines.hashSize(), 7);  // 4 rounds up to the map's next prime
}

// Graph edits on a typical record, each making it something that is not a progress record.
TEST(ProgressRecord, RefusesStreamsThatAreNotAProgressRecord) {
    using namespace nrbf;
    // The graph of a typical record as the game writes it.
    auto base = [] {
        return *readStream(encodeProgress(recordOf(1, {0, 1}, 2.0)), progressReadOptions()).graph;
    };
    auto rootOf = [](Graph& g) -> ClassObject& {
        return std::get<ClassObject>(g.objects[g.root.object()].body);
    };
    // An object holds its layout through a shared pointer, so the edit goes to a copy and other
    // holders keep theirs. The edit also gets the values, because members and values have to stay
    // in step.
    auto relayout = [](ClassObject& c, auto edit) {
        auto layout = std::make_shared<ClassLayout>(*c.layout);
        edit(*layout, c.values);
        c.layout = layout;
    };
    // Values go by position: in the root 0 is total_money, 1 skines and 2 exp; in the map 2 is
    // HashSize and 3 KeyValuePairs.
    auto mapOf = [&](Graph& g) -> ClassObject& {
        return std::get<ClassObject>(g.objects[rootOf(g).values[1].object()].body);
    };
    struct Case {
        const char* name;
        std::function<void(Graph&)> edit;
        const char* reason;
    };
    std::vector<Case> cases = {
        {"another class",
         [&](Graph& g) { relayout(rootOf(g), [](ClassLayout& l, auto&) { l.name = "Coins"; }); },
         "holds a Coins, not a MoneyAndStuff"},
        {"root is a string",
         [](Graph& g) {
             Object s;
             s.body = StringObject{"MoneyAndStuff"};
             g.root = Value::ref(g.add(std::move(s)));
         },
         "root is not a class object"},
        {"money as Int64",
         [&](Graph& g) {
             // Type and value change together, so the graph can still be written and only the
             // record's own check can object.
             relayout(rootOf(g), [](ClassLayout& l, std::vector<Value>& v) {
                 l.members[0].type = TypeInfo::ofPrimitive(PrimitiveType::Int64);
                 v[0] = Value::of(Primitive::ofInt64(1));
             });
         },
         "total_money is not an Int32"},
        {"no exp",
         [&](Graph& g) {
             relayout(rootOf(g), [](ClassLayout& l, std::vector<Value>& v) {
                 l.members.pop_back();
                 v.pop_back();
             });
         },
         "MoneyAndStuff has no member exp"},
        {"skins are a string",
         [&](Graph& g) {
             Object s;
             s.body = StringObject{"0,1"};
             rootOf(g).values[1] = Value::ref(g.add(std::move(s)));
         },
         "skines is not a map from Int32 to Boolean"},
        {"map of strings",
         [&](Graph& g) {
             relayout(mapOf(g), [](ClassLayout& l, auto&) {
                 l.name =
                     "System.Collections.Generic.Dictionary`2[[System.String, mscorlib],[System.Boolean, "
                     "mscorlib]]";
             });
         },
         "skines is not a map from Int32 to Boolean"},
        {"negative HashSize", [&](Graph& g) { mapOf(g).values[2] = Value::of(Primitive::ofInt32(-1)); },
         "negative HashSize -1"},
        {"a key twice",
         [&](Graph& g) {
             auto& pairs = std::get<ArrayObject>(g.objects[mapOf(g).values[3].object()].body);
             // Both slots now refer to the pair for skin 0.
             pairs.elements[1] = pairs.elements[0];
         },
         "skin 0 listed twice"},
        {"a null pair",
         [&](Graph& g) {
             std::get<ArrayObject>(g.objects[mapOf(g).values[3].object()].body).elements[1] = Value::null();
         },
         "an entry that is not an Int32 and Boolean pair"},
        {"pairs are a number",
         [&](Graph& g) {
             relayout(mapOf(g), [](ClassLayout& l, std::vector<Value>& v) {
                 // The member is declared as a plain object so that a number may stand where the
                 // array was.
                 l.members[3].type = TypeInfo::ofObject();
                 v[3] = Value::of(Primitive::ofInt32(3));
             });
         },
         "KeyValuePairs is not a list"},
    };
    for (const auto& c : cases) {
        // A fresh graph for each case, so that no edit carries over to the next.
        Graph g = base();
        c.edit(g);
        WriteResult written = writeStream(g);
        // The edited graph must still be a well-formed stream; otherwise the refusal below could
        // come from broken bytes and say nothing about the record's rules.
        ASSERT_TRUE(written.ok()) << c.name << ": " << written.error;
        DecodedProgress d = decodeProgress(written.bytes);
        EXPECT_EQ(d.status, DecodedProgress::Status::Invalid) << c.name;
        EXPECT_NE(d.error.find(c.reason), std::string::npos) << c.name << ": " << d.error;
    }
}

}  // namespace
}  // namespace mw

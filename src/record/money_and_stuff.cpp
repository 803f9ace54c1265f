/*
 * Converts the progress record to and from its binary object stream and implements the record's
 * few operations. Decoding goes through a general object graph: decodeProgress has the bytes read
 * into one, and RecordReader then checks and copies it member by member, stopping at the first
 * mismatch. Encoding builds no graph for a real record; ProgressStream writes the stream's parts
 * in a fixed order with fixed ids. Class and member names appear in the reader, in the shapes of
 * progressReadOptions and in the writer, so a change to one has to be made in the others too.
 */
#include "record/money_and_stuff.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string_view>

#include "platform/storage/nrbf/byte_out.h"
#include "platform/storage/nrbf/type_names.h"
#include "platform/storage/nrbf/writer.h"

namespace mw {
namespace {

using nrbf::ClassLayout;
using nrbf::Graph;
using nrbf::Object;
using nrbf::Primitive;
using nrbf::PrimitiveType;
using nrbf::TypeInfo;
using nrbf::Value;

// Joined to the literals around it when they are compiled, which only a macro can do; it is
// undefined again once the names are built.
#define MW_CORLIB "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089"
// These full names, with the assembly details, are what ProgressStream writes. The reader never
// compares against them.
constexpr const char* kMapClass =
    "System.Collections.Generic.Dictionary`2[[System.Int32, " MW_CORLIB "],[System.Boolean, " MW_CORLIB "]]";
constexpr const char* kComparerClass =
    "System.Collections.Generic.GenericEqualityComparer`1[[System.Int32, " MW_CORLIB "]]";
constexpr const char* kPairClass = "System.Collections.Generic.KeyValuePair`2[[System.Int32, " MW_CORLIB
                                   "],[System.Boolean, " MW_CORLIB "]]";
#undef MW_CORLIB

// The reader compares these with what bareTypeName returns, and progressReadOptions uses them as
// keys for its shapes.
constexpr const char* kMapBare = "System.Collections.Generic.Dictionary`2[[System.Int32],[System.Boolean]]";
constexpr const char* kPairBare =
    "System.Collections.Generic.KeyValuePair`2[[System.Int32],[System.Boolean]]";

// Reading the graph back: each step names what is wrong.
class RecordReader {
public:
    // Only a reference is kept, so the graph must outlive the reader.
    explicit RecordReader(const Graph& graph) : graph_(graph) {}

    // A null root is a valid answer of its own, NoRecord, and is tested first so that it is not
    // reported as a damaged stream.
    DecodedProgress read() {
        DecodedProgress out;
        if (graph_.root.isNull()) {
            out.status = DecodedProgress::Status::NoRecord;
            return out;
        }
        const nrbf::ClassObject* root = graph_.classOf(graph_.root);
        if (!root) return invalid("the stream's root is not a class object");
        if (root->name() != kProgressClass)
            return invalid("the stream holds a " + root->name() + ", not a " + kProgressClass);
        // The checks stop at the first one that fails, so error_ holds the reason for exactly that
        // member.
        if (!int32Member(*root, "total_money", out.record.total_money) ||
            !doubleMember(*root, "exp", out.record.exp) || !skinsMember(*root, out.record.skines))
            return invalid(error_);
        // No level is ever reached with such experience, and its bar would read "nan/500".
        if (!std::isfinite(out.record.exp)) return invalid("exp is not a finite number");
        // The status starts out as Invalid and changes only here, after every check has passed.
        out.status = DecodedProgress::Status::Record;
        return out;
    }

private:
    const Graph& graph_;
    std::string error_;

    // Starts from a fresh result, so members already copied before the failure do not reach the
    // caller.
    static DecodedProgress invalid(std::string error) {
        DecodedProgress out;
        out.status = DecodedProgress::Status::Invalid;
        out.error = std::move(error);
        return out;
    }

    // Returns false so that a failing step can record its reason and leave in one statement.
    bool fail(std::string error) {
        error_ = std::move(error);
        return false;
    }

    // Null means the member is absent and the reason is already recorded. Otherwise the pointer
    // leads into the graph.
    const Value* member(const nrbf::ClassObject& object, const char* name) {
        const Value* v = object.member(name);
        if (!v) fail(object.name() + " has no member " + name);
        return v;
    }

    // The type has to match exactly: an Int32 stored where a Double is wanted is refused, not
    // converted. `out` is set only on success.
    bool primitiveMember(const nrbf::ClassObject& object, const char* name, PrimitiveType type,
                         const Primitive*& out) {
        const Value* v = member(object, name);
        if (!v) return false;
        if (!v->isPrimitive() || v->primitive().type != type)
            return fail(std::string(name) + " is not " + (type == PrimitiveType::Int32 ? "an " : "a ") +
                        nrbf::primitiveName(type));
        out = &v->primitive();
        return true;
    }

    bool int32Member(const nrbf::ClassObject& object, const char* name, int32_t& out) {
        const Primitive* p = nullptr;
        if (!primitiveMember(object, name, PrimitiveType::Int32, p)) return false;
        out = p->asInt32();
        return true;
    }

    bool doubleMember(const nrbf::ClassObject& object, const char* name, double& out) {
        const Primitive* p = nullptr;
        if (!primitiveMember(object, name, PrimitiveType::Double, p)) return false;
        out = p->asDouble();
        return true;
    }

    // Tells three cases apart: a null map stays null, a map without pairs is restored from its two
    // numbers alone, and a map with pairs is checked pair by pair first.
    bool skinsMember(const nrbf::ClassObject& root, SkinMap& out) {
        const Value* v = member(root, "skines");
        if (!v) return false;
        if (v->isNull()) {
            out = SkinMap::null();
            return true;
        }
        const nrbf::ClassObject* map = graph_.classOf(*v);
        if (!map || nrbf::bareTypeName(map->name()) != kMapBare)
            return fail("skines is not a map from Int32 to Boolean");
        // Both numbers are kept because the writer puts them back into the stream. The map's
        // Comparer member is not looked at.
        int32_t version = 0, hashSize = 0;
        if (!int32Member(*map, "Version", version) || !int32Member(*map, "HashSize", hashSize)) return false;

        std::vector<SkinMap::Entry> pairs;
        // Looked up directly and not through member(), because a missing list is no error here:
        // the writer leaves it out for a map whose hash size is 0.
        const Value* pairsValue = map->member("KeyValuePairs");
        if (pairsValue && !pairsValue->isNull()) {
            const nrbf::ArrayObject* array = graph_.arrayOf(*pairsValue);
            // A single length means a one-dimensional array, the only shape accepted.
            if (!array || array->lengths.size() != 1) return fail("the map's KeyValuePairs is not a list");
            pairs.reserve(array->elements.size());
            for (const Value& element : array->elements) {
                const nrbf::ClassObject* pair = graph_.classOf(element);
                if (!pair || nrbf::bareTypeName(pair->name()) != kPairBare)
                    return fail("the map holds an entry that is not an Int32 and Boolean pair");
                SkinMap::Entry entry{};
                const Primitive* flag = nullptr;
                if (!int32Member(*pair, "key", entry.key) ||
                    !primitiveMember(*pair, "value", PrimitiveType::Boolean, flag))
                    return false;
                entry.value = flag->asBool();
                pairs.push_back(entry);
            }
        }
        std::string error;
        // The last word on whether the numbers and pairs fit together is restore's, and its
        // message is passed on. `out` is touched only when it succeeds.
        auto restored = SkinMap::restore(version, hashSize, pairs, &error);
        if (!restored) return fail(error);
        out = std::move(*restored);
        return true;
    }
};

}  // namespace

MoneyAndStuff MoneyAndStuff::makeNew() {
    MoneyAndStuff record;
    record.skines.add(0);
    record.skines.add(1);
    return record;
}

void MoneyAndStuff::addCoins(int64_t coins) {
    // Summed in 64 bits so the clamp sees the true total: 2,147,483,600 plus 100 gives
    // 2,147,483,700, which is stored as 2,147,483,647.
    const int64_t sum = static_cast<int64_t>(total_money) + coins;
    total_money = static_cast<int32_t>(
        std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

bool giveStartingSkins(MoneyAndStuff& record) {
    bool added = record.skines.add(0);
    // The call stands to the left of || so that it runs even when skin 0 was just added; the other
    // way round, skin 1 would be skipped.
    added = record.skines.add(1) || added;
    return added;
}

DecodedProgress progressFromGraph(const nrbf::Graph& graph) {
    return RecordReader(graph).read();
}

const nrbf::ReadOptions& progressReadOptions() {
    // Built on the first call and shared afterwards, so the returned reference stays valid between
    // calls.
    static const nrbf::ReadOptions options = [] {
        nrbf::ReadOptions o;
        // Lists only the primitive members; skines, Comparer and KeyValuePairs hold objects and
        // are left out.
        o.shapes = {
            {kProgressClass, {{"total_money", PrimitiveType::Int32}, {"exp", PrimitiveType::Double}}},
            {kMapBare, {{"Version", PrimitiveType::Int32}, {"HashSize", PrimitiveType::Int32}}},
            {kPairBare, {{"key", PrimitiveType::Int32}, {"value", PrimitiveType::Boolean}}},
        };
        return o;
    }();
    return options;
}

namespace {

// The progress file's stream as the reference serializer lays it out, written straight into a
// kept buffer: a save (each coin makes one) builds no graph and, once the buffer has grown to a
// record's size, allocates nothing. The walk is the graph writer's: the record (id 1) after its
// library (id 2), then the map (3), its comparer (4) and its pairs (5), each pair inline with
// the next negative id, the first one carrying the pair's members and the rest pointing at it.
class ProgressStream : nrbf::ByteOut {
public:
    // Clearing drops the previous bytes but keeps the vector's capacity.
    explicit ProgressStream(std::vector<uint8_t>& out) : ByteOut(out) { out.clear(); }

    void write(const MoneyAndStuff& progress) {
        const SkinMap& skins = progress.skines;
        // A map with hash size 0 has no KeyValuePairs member at all. The flag changes the member
        // count, the names, the types and the values, so map() must apply it to all four alike.
        const bool withPairs = !skins.isNull() && skins.hashSize() != 0;
        record(nrbf::RecordType::SerializedStreamHeader);
        // The root object's id, the header id, then format version 1.0. The root id must be the id
        // given to the progress class below.
        i32(1);
        i32(-1);
        i32(1);
        i32(0);

        record(nrbf::RecordType::BinaryLibrary);
        i32(2);
        string(kProgressLibrary);
        record(nrbf::RecordType::ClassWithMembersAndTypes);
        i32(1);
        string(kProgressClass);
        // The member count. The names, the types and later the values must agree with it and with
        // each other in order.
        i32(3);
        string("total_money");
        string("skines");
        string("exp");
        // All the kinds come first, then the extra detail for each in the same order: a
        // primitive's type or a class's name.
        types({nrbf::BinaryType::Primitive, nrbf::BinaryType::SystemClass, nrbf::BinaryType::Primitive});
        primitiveType(PrimitiveType::Int32);
        string(kMapClass);
        primitiveType(PrimitiveType::Double);
        // Refers to the library declared above as id 2; the member values follow directly.
        i32(2);
        i32(progress.total_money);
        if (skins.isNull()) {
            record(nrbf::RecordType::ObjectNull);
        } else {
            record(nrbf::RecordType::MemberReference);
            // A forward reference: the map itself is written after this record, under the same id
            // 3.
            i32(3);
        }
        // The double goes out as its bit pattern, so nothing is rounded and negative zero keeps
        // its sign.
        raw(std::bit_cast<uint64_t>(progress.exp), 8);
        if (!skins.isNull()) map(skins, withPairs);
        record(nrbf::RecordType::MessageEnd);
    }

private:
    void primitiveType(PrimitiveType t) { u8(static_cast<uint8_t>(t)); }
    void types(std::initializer_list<nrbf::BinaryType> kinds) {
        for (nrbf::BinaryType k : kinds) u8(static_cast<uint8_t>(k));
    }
    // The pairs member's type: the pair's class name with "[]".
    void pairArrayName() {
        const std::string_view pair = kPairClass;
        // The length prefix covers both pieces, the name and the two characters of "[]", so no
        // joined string has to be built.
        length(pair.size() + 2);
        chars(pair);
        chars("[]");
    }

    // A system class names no library, so the values follow the types at once, in the order of the
    // names: version, comparer reference, hash size and, if present, pairs reference.
    void map(const SkinMap& skins, bool withPairs) {
        record(nrbf::RecordType::SystemClassWithMembersAndTypes);
        i32(3);
        string(kMapClass);
        i32(withPairs ? 4 : 3);
        string("Version");
        string("Comparer");
        string("HashSize");
        if (withPairs) string("KeyValuePairs");
        types({nrbf::BinaryType::Primitive, nrbf::BinaryType::SystemClass, nrbf::BinaryType::Primitive});
        // Works as a separate call because the kinds are plain consecutive bytes; this one becomes
        // the fourth.
        if (withPairs) types({nrbf::BinaryType::SystemClass});
        primitiveType(PrimitiveType::Int32);
        string(kComparerClass);
        primitiveType(PrimitiveType::Int32);
        if (withPairs) pairArrayName();
        i32(skins.version());
        record(nrbf::RecordType::MemberReference);
        i32(4);
        i32(skins.hashSize());
        if (withPairs) {
            record(nrbf::RecordType::MemberReference);
            i32(5);
        }

        record(nrbf::RecordType::SystemClassWithMembersAndTypes);
        i32(4);
        string(kComparerClass);
        // No members, so no names, types or values follow.
        i32(0);
        if (withPairs) pairs(skins);
    }

    void pairs(const SkinMap& skins) {
        record(nrbf::RecordType::BinaryArray);
        i32(5);
        u8(static_cast<uint8_t>(nrbf::ArrayShape::Single));
        // The number of dimensions, then the one length. A map that has a hash size but no entries
        // writes length 0 and no elements.
        i32(1);
        i32(static_cast<int32_t>(skins.size()));
        types({nrbf::BinaryType::SystemClass});
        string(kPairClass);
        int32_t id = 6;
        for (const SkinMap::Entry& e : skins.entries()) {
            // With three entries the ids are -6, -7 and -8: the first carries the names and types,
            // and the other two give -6 as the place to find them.
            if (id == 6) {
                record(nrbf::RecordType::SystemClassWithMembersAndTypes);
                i32(-id);
                string(kPairClass);
                i32(2);
                string("key");
                string("value");
                types({nrbf::BinaryType::Primitive, nrbf::BinaryType::Primitive});
                primitiveType(PrimitiveType::Int32);
                primitiveType(PrimitiveType::Boolean);
            } else {
                record(nrbf::RecordType::ClassWithId);
                i32(-id);
                i32(-6);
            }
            i32(e.key);
            u8(e.value ? 1 : 0);
            ++id;
        }
    }
};

}  // namespace

void encodeProgressInto(const MoneyAndStuff& record, std::vector<uint8_t>& out) {
    ProgressStream(out).write(record);
}

std::vector<uint8_t> encodeProgress(const MoneyAndStuff& record) {
    std::vector<uint8_t> bytes;
    encodeProgressInto(record, bytes);
    return bytes;
}

std::vector<uint8_t> encodeNoProgress() {
    return nrbf::writeStream(nrbf::Graph{}).bytes;
}

DecodedProgress decodeProgress(std::span<const uint8_t> bytes) {
    nrbf::ReadResult read = nrbf::readStream(bytes, progressReadOptions());
    if (!read.graph) {
        // The status is already Invalid by default, so only the reason has to be filled in.
        DecodedProgress out;
        out.error = read.error;
        return out;
    }
    return progressFromGraph(*read.graph);
}

}  // namespace mw

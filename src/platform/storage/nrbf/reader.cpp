/*
 * Turns the bytes of a serialized object stream into a Graph, or gives a reason and an offset when
 * they are malformed. One StreamReader works in three steps: the header, the records up to the end
 * record, then the references, which can name objects that come later in the stream. Class and
 * array reading share readValue, and nested class records go from there back into readClass. The
 * steps share one position that only moves forward, and the tables of ids, layouts and libraries
 * that later records look up.
 */
#include "platform/storage/nrbf/reader.h"

#include <cstdio>
#include <limits>
#include <unordered_map>

#include "platform/storage/nrbf/type_names.h"

namespace mw::nrbf {
namespace {

std::string hex(size_t offset) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "0x%zx", offset);
    return buf;
}

// Good for one run: position, tables and graph are used up and not reset. options_ is a reference
// and must outlive the reader.
class StreamReader {
public:
    StreamReader(std::span<const uint8_t> bytes, const ReadOptions& options)
        : bytes_(bytes), options_(options) {}

    // The steps stop at the first failure, and the graph is handed over only when all three
    // succeed. Bytes after the end record stay unread.
    ReadResult run() {
        ReadResult result;
        if (readHeader() && readRecords() && resolve()) {
            result.graph = std::move(graph_);
            result.consumed = pos_;
        } else {
            result.error = error_;
        }
        return result;
    }

private:
    // A MemberReference met while reading, resolved once every object is known.
    struct Pending {
        ObjectIndex owner;
        uint32_t slot;
        int32_t id;
    };

    std::span<const uint8_t> bytes_;
    const ReadOptions& options_;
    size_t pos_ = 0;
    // Where the last record begun starts, for error texts; bare primitives in members and elements
    // do not move it.
    size_t recordStart_ = 0;
    std::string error_;

    Graph graph_;
    int32_t rootId_ = 0;
    bool nullRoot_ = false;
    // Members and array elements counted so far against maxValues; it never passes that limit.
    size_t values_ = 0;
    std::unordered_map<int32_t, std::string> libraries_;
    std::unordered_map<int32_t, ObjectIndex> ids_;
    // Each class object read enters its layout under its own id, so a ClassWithId record can name
    // any earlier object of the class.
    std::unordered_map<int32_t, std::shared_ptr<const ClassLayout>> layouts_;
    std::vector<Pending> pending_;

    bool fail(const std::string& reason) {
        if (error_.empty()) error_ = "at byte " + hex(recordStart_) + ": " + reason;
        return false;
    }

    size_t remaining() const { return bytes_.size() - pos_; }

    // Compares with what is left rather than adding to pos_, so a huge n cannot wrap round and
    // pass.
    bool need(size_t n, const char* what) {
        if (n > remaining()) return fail(std::string("stream ends inside ") + what);
        return true;
    }

    bool readU8(uint8_t& out, const char* what) {
        if (!need(1, what)) return false;
        out = bytes_[pos_++];
        return true;
    }

    // Gathers width bytes, lowest first: 2c 01 00 00 gives 0x12c, or 300.
    bool readRaw(int width, uint64_t& out, const char* what) {
        if (!need(static_cast<size_t>(width), what)) return false;
        out = 0;
        for (int i = 0; i < width; ++i) out |= static_cast<uint64_t>(bytes_[pos_ + i]) << (8 * i);
        pos_ += static_cast<size_t>(width);
        return true;
    }

    bool readI32(int32_t& out, const char* what) {
        uint64_t raw = 0;
        if (!readRaw(4, raw, what)) return false;
        out = static_cast<int32_t>(static_cast<uint32_t>(raw));
        return true;
    }

    // A count or length: not negative, and at most what the remaining bytes could hold when
    // each item takes at least minBytes.
    bool readCount(int32_t& out, const char* what, size_t minBytes) {
        // The sign is checked before the cast to size_t, where -1 would become a huge number.
        // Dividing the bytes left avoids an overflowing product: with 40 bytes left and minBytes
        // 1, a count of 50 is refused. A minBytes of 0 skips that test.
        if (!readI32(out, what)) return false;
        if (out < 0) return fail(std::string("negative ") + what);
        if (minBytes > 0 && static_cast<size_t>(out) > remaining() / minBytes)
            return fail(std::string(what) + " " + std::to_string(out) + " exceeds the bytes left");
        return true;
    }

    // A string is its length in bytes, in groups of seven bits with the lowest first, then that
    // many bytes. The high bit of a length byte says another follows: ac 02 is 0x2c + (2 << 7) =
    // 44 + 256 = 300.
    bool readString(std::string& out, const char* what) {
        uint32_t length = 0;
        for (int i = 0;; ++i) {
            uint8_t b = 0;
            if (!readU8(b, what)) return false;
            // Four bytes have given 28 bits, so the fifth may add only three more, which keeps the
            // length within 31 bits.
            if (i == 4 && b > 0x07) return fail(std::string("bad length prefix of ") + what);
            length |= static_cast<uint32_t>(b & 0x7f) << (7 * i);
            if ((b & 0x80) == 0) break;
            if (i == 4) return fail(std::string("bad length prefix of ") + what);
        }
        if (length > remaining()) return fail(std::string("length of ") + what + " exceeds the bytes left");
        out.assign(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
        pos_ += length;
        return true;
    }

    bool readPrimitiveType(PrimitiveType& out) {
        uint8_t b = 0;
        if (!readU8(b, "a primitive type")) return false;
        out = static_cast<PrimitiveType>(b);
        if (!isValuePrimitive(out)) return fail("bad primitive type " + std::to_string(b));
        return true;
    }

    bool readPrimitive(PrimitiveType type, Primitive& out) {
        out.type = type;
        if (type == PrimitiveType::Decimal) return readString(out.text, "a decimal");
        if (type == PrimitiveType::Char) {
            uint8_t lead = 0;
            if (!readU8(lead, "a char")) return false;
            // The lead byte tells how many bytes follow: e2 in e2 82 ac asks for two more. 80 to
            // bf can only continue a char, c0 and c1 could only begin overlong forms, and f5
            // upward lies past the last code point, so those give -1.
            int extra = lead < 0x80                    ? 0
                        : lead >= 0xc2 && lead <= 0xdf ? 1
                        : lead >= 0xe0 && lead <= 0xef ? 2
                        : lead >= 0xf0 && lead <= 0xf4 ? 3
                                                       : -1;
            if (extra < 0) return fail("bad UTF-8 char");
            if (!need(static_cast<size_t>(extra), "a char")) return false;
            out.text.assign(1, static_cast<char>(lead));
            for (int i = 0; i < extra; ++i) {
                uint8_t c = bytes_[pos_++];
                if ((c & 0xc0) != 0x80) return fail("bad UTF-8 char");
                out.text.push_back(static_cast<char>(c));
            }
            return true;
        }
        return readRaw(primitiveWidth(type), out.bits, primitiveName(type));
    }

    // Subtracting is exact because values_ never exceeds the limit, whereas values_ + n could wrap
    // round. Callers count before they allocate, so the limit bounds that too.
    bool countValues(size_t n) {
        if (n > options_.limits.maxValues - values_) return fail("too many values");
        values_ += n;
        return true;
    }

    // Claims an id for a new object and returns its place in the graph.
    bool addObject(int32_t id, Object object, ObjectIndex& index) {
        // The refusals come before the object is added, so each object has one id. Adding can move
        // the object list, so references into it taken earlier must not be used afterwards.
        if (id == 0) return fail("object id 0");
        if (graph_.objects.size() >= options_.limits.maxObjects) return fail("too many objects");
        if (ids_.count(id)) return fail("object id " + std::to_string(id) + " defined twice");
        index = graph_.add(std::move(object));
        ids_.emplace(id, index);
        return true;
    }

    bool readHeader() {
        uint8_t type = 0;
        if (!readU8(type, "the header")) return false;
        if (type != static_cast<uint8_t>(RecordType::SerializedStreamHeader)) return fail("no stream header");
        int32_t headerId = 0, major = 0, minor = 0;
        if (!readI32(rootId_, "the header") || !readI32(headerId, "the header") ||
            !readI32(major, "the header") || !readI32(minor, "the header"))
            return false;
        if (major != 1 || minor != 0)
            return fail("format version " + std::to_string(major) + "." + std::to_string(minor));
        return true;
    }

    bool readLibrary() {
        int32_t id = 0;
        std::string name;
        if (!readI32(id, "a library") || !readString(name, "a library name")) return false;
        if (!libraries_.emplace(id, std::move(name)).second)
            return fail("library id " + std::to_string(id) + " defined twice");
        return true;
    }

    bool library(int32_t id, std::string& out) {
        auto it = libraries_.find(id);
        if (it == libraries_.end()) return fail("unknown library id " + std::to_string(id));
        out = it->second;
        return true;
    }

    bool readRecords() {
        bool sawObject = false;
        // Each turn takes one top-level record: continue goes on to the next, break lets an object
        // record through to the second switch. Only MessageEnd ends the loop with success, so a
        // stream that just stops is refused.
        for (;;) {
            recordStart_ = pos_;
            uint8_t byte = 0;
            if (!readU8(byte, "the record list (no end record)")) return false;
            auto type = static_cast<RecordType>(byte);
            switch (type) {
                case RecordType::MessageEnd:
                    return true;
                case RecordType::BinaryLibrary:
                    if (!readLibrary()) return false;
                    continue;
                case RecordType::ObjectNull:
                    // A null at this level can only be the root, so nothing but library records
                    // may stand before it.
                    if (sawObject || nullRoot_) return fail("a null record outside any member");
                    nullRoot_ = true;
                    continue;
                default:
                    break;
            }
            if (nullRoot_) return fail("objects after a null root");
            sawObject = true;
            ObjectIndex index = 0;
            switch (type) {
                case RecordType::ClassWithId:
                case RecordType::SystemClassWithMembers:
                case RecordType::ClassWithMembers:
                case RecordType::SystemClassWithMembersAndTypes:
                case RecordType::ClassWithMembersAndTypes:
                    if (!readClass(type, 0, index)) return false;
                    break;
                case RecordType::BinaryObjectString:
                    if (!readStringObject(index)) return false;
                    break;
                case RecordType::BinaryArray:
                case RecordType::ArraySinglePrimitive:
                case RecordType::ArraySingleObject:
                case RecordType::ArraySingleString:
                    if (!readArray(type)) return false;
                    break;
                case RecordType::MethodCall:
                case RecordType::MethodReturn:
                    return fail("remote method records are not an object stream");
                default:
                    return fail("unexpected record type " + std::to_string(byte));
            }
        }
    }

    bool readStringObject(ObjectIndex& index) {
        int32_t id = 0;
        Object object;
        object.body = StringObject{};
        if (!readI32(id, "a string record") ||
            !readString(std::get<StringObject>(object.body).text, "a string record"))
            return false;
        return addObject(id, std::move(object), index);
    }

    // All the kind bytes come first, one for each member, then the details of those kinds that
    // have any, in the same order. The one length check covers the first loop, which indexes
    // bytes_ directly.
    bool readTypeInfos(std::vector<MemberInfo>& members) {
        if (!need(members.size(), "member types")) return false;
        for (auto& m : members) {
            uint8_t b = bytes_[pos_++];
            if (b > static_cast<uint8_t>(BinaryType::PrimitiveArray))
                return fail("bad member type " + std::to_string(b));
            m.type.kind = static_cast<BinaryType>(b);
        }
        for (auto& m : members)
            if (!readAdditionalInfo(m.type)) return false;
        return true;
    }

    bool readAdditionalInfo(TypeInfo& type) {
        switch (type.kind) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                return readPrimitiveType(type.primitive);
            case BinaryType::SystemClass:
                return readString(type.className, "a class name");
            case BinaryType::Class: {
                int32_t lib = 0;
                return readString(type.className, "a class name") && readI32(lib, "a class type") &&
                       library(lib, type.library);
            }
            default:
                return true;
        }
    }

    // The member types that only the class's shape can tell, for a record written without them.
    void applyShape(ClassLayout& layout) {
        // A primitive member has no record byte before its value, so without its type readValue
        // would take the value's first byte for a record type. Members the shape does not list
        // keep the type they have, and only the first shape with a matching name is used.
        std::string bare = bareTypeName(layout.name);
        for (const auto& shape : options_.shapes) {
            if (shape.bareName != bare) continue;
            for (auto& m : layout.members)
                for (const auto& [name, prim] : shape.primitives)
                    if (m.name == name) m.type = TypeInfo::ofPrimitive(prim);
            return;
        }
    }

    bool readClass(RecordType type, int depth, ObjectIndex& index) {
        // The limit bounds the recursion between readClass and readValue, and so the stack it
        // uses.
        if (depth > options_.limits.maxDepth) return fail("objects nested too deeply");
        int32_t id = 0;
        if (!readI32(id, "a class record")) return false;
        std::shared_ptr<const ClassLayout> layout;
        if (type == RecordType::ClassWithId) {
            int32_t metadataId = 0;
            if (!readI32(metadataId, "a class record")) return false;
            auto it = layouts_.find(metadataId);
            if (it == layouts_.end())
                return fail("class record refers to unknown metadata " + std::to_string(metadataId));
            layout = it->second;
        } else {
            auto own = std::make_shared<ClassLayout>();
            own->systemClass = type == RecordType::SystemClassWithMembers ||
                               type == RecordType::SystemClassWithMembersAndTypes;
            int32_t count = 0;
            if (!readString(own->name, "a class name") || !readCount(count, "member count", 1)) return false;
            if (!countValues(static_cast<size_t>(count))) return false;
            own->members.resize(static_cast<size_t>(count));
            for (auto& m : own->members)
                if (!readString(m.name, "a member name")) return false;
            bool typed = type == RecordType::SystemClassWithMembersAndTypes ||
                         type == RecordType::ClassWithMembersAndTypes;
            if (typed && !readTypeInfos(own->members)) return false;
            // The library id stands after the names and any types. System classes have none, and
            // reading one would eat the first member's bytes.
            if (!own->systemClass) {
                int32_t lib = 0;
                if (!readI32(lib, "a class record") || !library(lib, own->library)) return false;
            }
            if (!typed) applyShape(*own);
            layout = std::move(own);
        }
        // A record that borrows a layout is nine bytes before its members, yet makes a slot for
        // each of them: a layout of 1000 members costs 1000 values. The other forms were charged
        // when their count was read.
        if (type == RecordType::ClassWithId && !countValues(layout->members.size())) return false;

        Object object;
        object.inlineValue = id < 0;
        object.body = ClassObject{layout, {}};
        // Added before its members so that they have an owner index for their references. The
        // layout is registered early too, so a nested object of the same class can already borrow
        // it, as the nodes of a linked list do.
        if (!addObject(id, std::move(object), index)) return false;
        layouts_[id] = layout;

        // Gathered here and stored by index at the end, since reading a nested object can move the
        // object list and leave a reference into it dangling.
        std::vector<Value> values(layout->members.size());
        for (size_t i = 0; i < values.size();) {
            uint32_t run = 1;
            if (!readValue(layout->members[i].type, depth, index, static_cast<uint32_t>(i), values[i], run))
                return false;
            // With five members and i at 1, a run of three leaves slots 1 to 3 null and goes on at
            // 4; a run of five would pass the end.
            if (run > values.size() - i) return fail("null run longer than the members left");
            // Slot i needs no check, because readValue gives no null for a primitive type. The
            // slots after it were skipped unseen, and a member declared primitive must hold one.
            for (uint32_t k = 1; k < run; ++k)
                if (layout->members[i + k].type.kind == BinaryType::Primitive)
                    return fail("null run covers a primitive member");
            i += run;
        }
        std::get<ClassObject>(graph_.objects[index].body).values = std::move(values);
        return true;
    }

    // One member or element of the given declared type. A run of nulls sets run to its length
    // (the slots it covers are left null).
    bool readValue(const TypeInfo& type, int depth, ObjectIndex owner, uint32_t slot, Value& out,
                   uint32_t& run) {
        run = 1;
        // Primitives of a declared type stand bare, without a record byte, so this must come
        // before the loop.
        if (type.kind == BinaryType::Primitive) {
            Primitive p;
            if (!readPrimitive(type.primitive, p)) return false;
            out = Value::of(std::move(p));
            return true;
        }
        for (;;) {
            recordStart_ = pos_;
            uint8_t byte = 0;
            if (!readU8(byte, "a member")) return false;
            auto record = static_cast<RecordType>(byte);
            switch (record) {
                case RecordType::BinaryLibrary:
                    if (!readLibrary()) return false;
                    continue;
                case RecordType::MemberPrimitiveTyped: {
                    if (type.kind != BinaryType::Object && type.kind != BinaryType::Unknown)
                        return fail("a typed primitive where an object of a stated type belongs");
                    PrimitiveType prim = PrimitiveType::None;
                    Primitive p;
                    if (!readPrimitiveType(prim) || !readPrimitive(prim, p)) return false;
                    out = Value::of(std::move(p));
                    return true;
                }
                case RecordType::MemberReference: {
                    int32_t id = 0;
                    if (!readI32(id, "a reference")) return false;
                    // The id may belong to an object further on or one still being read, so the
                    // slot waits as null until owner and slot are used to fill it.
                    pending_.push_back({owner, slot, id});
                    out = Value::null();  // filled in by resolve()
                    return true;
                }
                case RecordType::ObjectNull:
                    out = Value::null();
                    return true;
                case RecordType::ObjectNullMultiple256: {
                    uint8_t n = 0;
                    if (!readU8(n, "a null run")) return false;
                    run = n;
                    break;
                }
                case RecordType::ObjectNullMultiple: {
                    int32_t n = 0;
                    if (!readI32(n, "a null run")) return false;
                    if (n < 0) return fail("negative null run");
                    run = static_cast<uint32_t>(n);
                    break;
                }
                case RecordType::BinaryObjectString: {
                    ObjectIndex index = 0;
                    if (!readStringObject(index)) return false;
                    out = Value::ref(index);
                    return true;
                }
                case RecordType::ClassWithId:
                case RecordType::SystemClassWithMembers:
                case RecordType::ClassWithMembers:
                case RecordType::SystemClassWithMembersAndTypes:
                case RecordType::ClassWithMembersAndTypes: {
                    ObjectIndex index = 0;
                    if (!readClass(record, depth + 1, index)) return false;
                    out = Value::ref(index);
                    return true;
                }
                default:
                    // Array records land here too: an array is read only at the top level, and
                    // members point to it by reference.
                    return fail("record type " + std::to_string(byte) + " cannot stand in a member");
            }
            // A null run.
            if (run == 0) return fail("empty null run");
            // Only the first slot is set here. The callers null the rest and check that the run
            // fits; they advance by run, so zero would fill nothing.
            out = Value::null();
            return true;
        }
    }

    bool readArray(RecordType type) {
        int32_t id = 0;
        if (!readI32(id, "an array record")) return false;
        ArrayObject array;
        size_t total = 0;
        if (type == RecordType::BinaryArray) {
            uint8_t shape = 0;
            int32_t rank = 0;
            if (!readU8(shape, "an array record")) return false;
            if (shape > static_cast<uint8_t>(ArrayShape::RectangularOffset))
                return fail("bad array kind " + std::to_string(shape));
            array.shape = static_cast<ArrayShape>(shape);
            if (!readI32(rank, "an array record")) return false;
            if (rank < 1 || rank > options_.limits.maxRank)
                return fail("bad array rank " + std::to_string(rank));
            array.lengths.assign(static_cast<size_t>(rank), 0);
            total = 1;
            // total is the product of the lengths: 3 and 4 give 12. Dividing the limit by total,
            // instead of multiplying first, keeps the product from overflowing. Once a length is
            // zero total stays 0, and the division is skipped.
            for (auto& length : array.lengths) {
                if (!readCount(length, "array length", 0)) return false;
                if (total != 0 && length != 0 &&
                    static_cast<size_t>(length) > options_.limits.maxValues / total)
                    return fail("array too large");
                total *= static_cast<size_t>(length);
            }
            bool offset = array.shape == ArrayShape::SingleOffset ||
                          array.shape == ArrayShape::JaggedOffset ||
                          array.shape == ArrayShape::RectangularOffset;
            if (offset) {
                array.lowerBounds.assign(static_cast<size_t>(rank), 0);
                for (auto& bound : array.lowerBounds)
                    if (!readI32(bound, "an array record")) return false;
            }
            uint8_t kind = 0;
            if (!readU8(kind, "an array record")) return false;
            if (kind > static_cast<uint8_t>(BinaryType::PrimitiveArray))
                return fail("bad element type " + std::to_string(kind));
            array.element.kind = static_cast<BinaryType>(kind);
            if (!readAdditionalInfo(array.element)) return false;
        } else {
            int32_t length = 0;
            // The length is not held against the bytes left, because one short null run can stand
            // for many elements.
            if (!readCount(length, "array length", 0)) return false;
            array.lengths = {length};
            total = static_cast<size_t>(length);
            if (type == RecordType::ArraySinglePrimitive) {
                array.element.kind = BinaryType::Primitive;
                if (!readPrimitiveType(array.element.primitive)) return false;
            } else {
                array.element.kind =
                    type == RecordType::ArraySingleString ? BinaryType::String : BinaryType::Object;
            }
        }
        if (!countValues(total)) return false;
        // Null runs cannot shorten primitive elements, so here the bytes left do bound the length:
        // 1000 elements of eight bytes with 4000 bytes left are refused, as only 500 fit. A width
        // that is not positive counts as one byte.
        if (array.element.kind == BinaryType::Primitive) {
            int width = primitiveWidth(array.element.primitive);
            if (total > remaining() / static_cast<size_t>(width > 0 ? width : 1))
                return fail("array length exceeds the bytes left");
        }

        Object object;
        object.body = std::move(array);
        ObjectIndex index = 0;
        if (!addObject(id, std::move(object), index)) return false;
        // A copy and not a reference: reading the elements can add objects and move the list the
        // array lives in.
        TypeInfo element = std::get<ArrayObject>(graph_.objects[index].body).element;
        std::vector<Value> elements;
        // Capped by the bytes left, so a long length with few bytes behind it does not take its
        // memory up front; long null runs still grow the vector.
        elements.reserve(std::min(total, remaining()));
        while (elements.size() < total) {
            Value v;
            uint32_t run = 1;
            // Depth starts at 0 because arrays are read only from the top level. The slot is the
            // running count, the row-major position in a rectangular array.
            if (!readValue(element, 0, index, static_cast<uint32_t>(elements.size()), v, run)) return false;
            if (run > total - elements.size()) return fail("null run longer than the elements left");
            // A reference also arrives as null, with a run of one; its slot is kept for resolve()
            // to fill.
            if (run > 1 || v.isNull()) {
                elements.insert(elements.end(), run, Value::null());
            } else {
                elements.push_back(std::move(v));
            }
        }
        std::get<ArrayObject>(graph_.objects[index].body).elements = std::move(elements);
        return true;
    }

    bool resolve() {
        recordStart_ = pos_;
        // Runs after all records, so each owner has its full list of values and each slot is in
        // range.
        for (const auto& p : pending_) {
            auto it = ids_.find(p.id);
            if (it == ids_.end())
                return fail("reference to object " + std::to_string(p.id) +
                            ", which the stream does not hold");
            auto& body = graph_.objects[p.owner].body;
            if (auto* c = std::get_if<ClassObject>(&body)) {
                c->values[p.slot] = Value::ref(it->second);
            } else {
                std::get<ArrayObject>(body).elements[p.slot] = Value::ref(it->second);
            }
        }
        if (nullRoot_) {
            graph_.root = Value::null();
            return true;
        }
        // A stream that ends without any object fails here too.
        auto it = ids_.find(rootId_);
        if (it == ids_.end()) return fail("root object " + std::to_string(rootId_) + " is not in the stream");
        graph_.root = Value::ref(it->second);
        return true;
    }
};

}  // namespace

ReadResult readStream(std::span<const uint8_t> bytes, const ReadOptions& options) {
    return StreamReader(bytes, options).run();
}

}  // namespace mw::nrbf

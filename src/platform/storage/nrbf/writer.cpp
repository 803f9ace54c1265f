/*
 * Turns an object graph into one stream: header, the root, what the root reaches, end record. A
 * queue drives the work: writeObject puts out one record, and writeValue writes each member or
 * element in place or as a reference whose target is queued for later. Object ids, library ids and
 * class descriptions already written are kept for the whole stream, so a StreamWriter serves a
 * single run. The first failure stops everything, and writeStream then hands back the reason
 * without bytes.
 */
#include "platform/storage/nrbf/writer.h"

#include <deque>
#include <unordered_map>

#include "platform/storage/nrbf/byte_out.h"

namespace mw::nrbf {
namespace {

// Bounds the recursion writeValue, writeObject, writeClass, writeValue. A queued object starts at
// depth 0, so 64 inline levels below it are written and the next is refused.
constexpr int kMaxInlineDepth = 64;

class StreamWriter : ByteOut {
public:
    StreamWriter(const Graph& graph, std::vector<uint8_t>& out)
        : ByteOut(out), graph_(graph), ids_(graph.objects.size(), 0), written_(graph.objects.size(), false) {}

    // False, with the reason in error(), when the graph cannot be written.
    bool run() { return writeAll(); }
    const std::string& error() const { return error_; }

private:
    const Graph& graph_;
    std::string error_;
    // Objects and libraries draw from this one counter, so their ids cannot collide.
    int32_t next_ = 1;
    // Per object: 0 until it is first met, negative for a class object written inline, positive
    // otherwise.
    std::vector<int32_t> ids_;
    std::vector<bool> written_;
    // Objects that have an id, and may already be referred to, but whose record is still to come.
    std::deque<ObjectIndex> queue_;
    std::unordered_map<std::string, int32_t> libraries_;
    // From a class's name, library and member types to the id of the object whose record spelled
    // them out.
    std::unordered_map<std::string, int32_t> metadata_;

    // Keeps the first reason, and returns false so that callers can fail and return in one
    // statement.
    bool fail(std::string reason) {
        if (error_.empty()) error_ = std::move(reason);
        return false;
    }

    // Writes the value without a type tag. A reader goes by the declared type, so a mismatch would
    // shift every byte after it and is refused.
    bool primitive(const Primitive& p, PrimitiveType declared) {
        if (p.type != declared)
            return fail(std::string("a ") + primitiveName(p.type) + " value where a " +
                        primitiveName(declared) + " belongs");
        if (p.type == PrimitiveType::Char) {
            // A char goes out as its bare bytes with no length in front, so an empty or overlong
            // text must stop here.
            if (p.text.empty() || p.text.size() > 4) return fail("a char value without its character");
            chars(p.text);
        } else if (p.type == PrimitiveType::Decimal) {
            string(p.text);
        } else if (isValuePrimitive(p.type)) {
            raw(p.bits, primitiveWidth(p.type));
        } else {
            return fail("a value of no primitive type");
        }
        return true;
    }

    // The first use of a name puts out a BinaryLibrary record on the spot. Call it before
    // beginning the record that needs the id, or the two records would be interleaved.
    int32_t library(const std::string& name) {
        auto it = libraries_.find(name);
        if (it != libraries_.end()) return it->second;
        int32_t id = next_++;
        libraries_.emplace(name, id);
        record(RecordType::BinaryLibrary);
        i32(id);
        string(name);
        return id;
    }

    bool writeAll() {
        // Header: root id, header id -1, format 1.0.
        const Value& root = graph_.root;
        if (!root.isNull() && !graph_.deref(root)) return fail("the root is neither an object nor null");
        record(RecordType::SerializedStreamHeader);
        i32(1);
        i32(-1);
        i32(1);
        i32(0);
        if (root.isNull()) {
            record(RecordType::ObjectNull);
        } else {
            // The first id drawn, so the root gets 1, the root id the header has just announced.
            ids_[root.object()] = next_++;
            queue_.push_back(root.object());
            while (!queue_.empty()) {
                ObjectIndex index = queue_.front();
                queue_.pop_front();
                if (!written_[index] && !writeObject(index, 0)) return false;
            }
        }
        record(RecordType::MessageEnd);
        return true;
    }

    bool writeObject(ObjectIndex index, int depth) {
        // Marked before the body is written, with the id already set, so a member leading back to
        // this object becomes a reference instead of endless recursion.
        written_[index] = true;
        const Object& object = graph_.objects[index];
        int32_t id = ids_[index];
        if (const auto* c = object.asClass()) return writeClass(*c, id, depth);
        if (const auto* a = object.asArray()) return writeArray(*a, id);
        record(RecordType::BinaryObjectString);
        i32(id);
        string(object.asString()->text);
        return true;
    }

    // Goes by the value at hand, so two objects of one layout can differ: a member that is null in
    // one and a string in the other gives Object and String, and each object then gets a full
    // class record.
    TypeInfo inferType(const Value& v) const {
        if (v.isPrimitive()) return TypeInfo::ofPrimitive(v.primitive().type);
        const Object* o = graph_.deref(v);
        if (!o) return TypeInfo::ofObject();
        if (o->asString()) return TypeInfo::ofString();
        if (const auto* c = o->asClass()) {
            return c->layout->systemClass ? TypeInfo::ofSystemClass(c->layout->name)
                                          : TypeInfo::ofClass(c->layout->name, c->layout->library);
        }
        return TypeInfo::ofObject();
    }

    // The separator keeps neighbouring parts apart: "ab" then "c" must not give the same key as
    // "a" then "bc".
    static void keyPart(std::string& key, const std::string& s) {
        key += s;
        key.push_back('\x1f');
    }

    bool writeClass(const ClassObject& object, int32_t id, int depth) {
        const ClassLayout& layout = *object.layout;
        if (object.values.size() != layout.members.size())
            return fail("class " + layout.name + " has " + std::to_string(object.values.size()) +
                        " values for " + std::to_string(layout.members.size()) + " members");
        std::vector<TypeInfo> types;
        types.reserve(layout.members.size());
        std::string key;
        keyPart(key, layout.name);
        // The marker keeps a system class from sharing a key with a library class of the same name
        // whose library is empty.
        keyPart(key, layout.systemClass ? std::string("\x01") : layout.library);
        for (size_t i = 0; i < layout.members.size(); ++i) {
            TypeInfo t = layout.members[i].type;
            if (t.kind == BinaryType::Unknown) t = inferType(object.values[i]);
            keyPart(key, layout.members[i].name);
            keyPart(key, std::string{static_cast<char>(t.kind), static_cast<char>(t.primitive)});
            keyPart(key, t.className);
            keyPart(key, t.library);
            types.push_back(std::move(t));
        }

        auto known = metadata_.find(key);
        // The description is already in the stream, so this object's id and the id of the object
        // that carried it are enough.
        if (known != metadata_.end()) {
            record(RecordType::ClassWithId);
            i32(id);
            i32(known->second);
        } else {
            int32_t lib = layout.systemClass ? 0 : library(layout.library);
            // Member libraries also need their records before the class record starts; typeInfo
            // looks them up with at(), which throws on an unknown name.
            for (const auto& t : types)
                if (t.kind == BinaryType::Class) library(t.library);
            record(layout.systemClass ? RecordType::SystemClassWithMembersAndTypes
                                      : RecordType::ClassWithMembersAndTypes);
            i32(id);
            string(layout.name);
            i32(static_cast<int32_t>(layout.members.size()));
            for (const auto& m : layout.members) string(m.name);
            // All the kinds come first, then the extra details in a second pass, where kinds such
            // as String and Object add nothing.
            for (const auto& t : types) u8(static_cast<uint8_t>(t.kind));
            for (const auto& t : types) typeInfo(t);
            if (!layout.systemClass) i32(lib);
            // Stored before the values are written, so an object of the same class nested inline
            // among them can already point here.
            metadata_.emplace(std::move(key), id);
        }
        for (size_t i = 0; i < types.size(); ++i)
            if (!writeValue(types[i], object.values[i], depth)) return false;
        return true;
    }

    void typeInfo(const TypeInfo& t) {
        switch (t.kind) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                u8(static_cast<uint8_t>(t.primitive));
                break;
            case BinaryType::SystemClass:
                string(t.className);
                break;
            case BinaryType::Class:
                string(t.className);
                i32(libraries_.at(t.library));
                break;
            default:
                break;
        }
    }

    bool writeValue(const TypeInfo& type, const Value& v, int depth) {
        if (type.kind == BinaryType::Primitive) {
            if (!v.isPrimitive()) return fail("a primitive member without a primitive value");
            return primitive(v.primitive(), type.primitive);
        }
        if (v.isNull()) {
            record(RecordType::ObjectNull);
            return true;
        }
        if (v.isPrimitive()) {
            // An Object member does not tell the primitive's type, so the value carries its own
            // tag; a member of a more specific type has no room for one.
            if (type.kind != BinaryType::Object && type.kind != BinaryType::Unknown)
                return fail("a primitive value in a member of a class type");
            record(RecordType::MemberPrimitiveTyped);
            u8(static_cast<uint8_t>(v.primitive().type));
            return primitive(v.primitive(), v.primitive().type);
        }
        const Object* o = graph_.deref(v);
        if (!o) return fail("a reference to a missing object");
        ObjectIndex index = v.object();
        // Strings and value-type objects are written where they are first met. An id already
        // given, as the root has, means a reference instead.
        bool inlineHere =
            !written_[index] && ids_[index] == 0 && (o->asString() || (o->inlineValue && o->asClass()));
        if (inlineHere) {
            if (depth >= kMaxInlineDepth) return fail("objects nested too deeply");
            // With next_ at 7, a string gets 7 and a value-type object -7; the counter moves to 8
            // either way.
            ids_[index] = o->asString() ? next_++ : -(next_++);
            return writeObject(index, depth + 1);
        }
        // The reference may precede its object: the id is fixed now, the record follows from the
        // queue, and later references reuse the id.
        if (ids_[index] == 0) {
            ids_[index] = next_++;
            queue_.push_back(index);
        }
        record(RecordType::MemberReference);
        i32(ids_[index]);
        return true;
    }

    // Picks the shortest form: 1 null has its own record, 2 to 255 take a one-byte count, 256 and
    // up a four-byte count. The caller passes at least 1.
    void nullRun(uint32_t n) {
        if (n == 1) {
            record(RecordType::ObjectNull);
        } else if (n < 256) {
            record(RecordType::ObjectNullMultiple256);
            u8(static_cast<uint8_t>(n));
        } else {
            record(RecordType::ObjectNullMultiple);
            i32(static_cast<int32_t>(n));
        }
    }

    bool writeArray(const ArrayObject& array, int32_t id) {
        size_t total = 1;
        for (int32_t length : array.lengths) {
            if (length < 0) return fail("an array with a negative length");
            total *= static_cast<size_t>(length);
        }
        // Lengths {2, 3} need 6 elements. Without any lengths the product would stay 1 and match a
        // one-element array, hence the separate test.
        if (array.lengths.empty() || total != array.elements.size())
            return fail("an array whose lengths do not match its elements");
        bool zeroBased = true;
        for (int32_t b : array.lowerBounds) zeroBased = zeroBased && b == 0;
        TypeInfo element = array.element;
        if (element.kind == BinaryType::Unknown) element = TypeInfo::ofObject();
        // The compact records have no place for a shape, several lengths or lower bounds, so other
        // arrays take the general BinaryArray record.
        bool single = array.shape == ArrayShape::Single && array.lengths.size() == 1 && zeroBased;
        auto length = static_cast<int32_t>(array.elements.size());

        if (single && element.kind == BinaryType::Primitive) {
            record(RecordType::ArraySinglePrimitive);
            i32(id);
            i32(length);
            u8(static_cast<uint8_t>(element.primitive));
            for (const auto& v : array.elements) {
                if (!v.isPrimitive()) return fail("a primitive array holding a non-primitive");
                if (!primitive(v.primitive(), element.primitive)) return false;
            }
            return true;
        }
        if (single && (element.kind == BinaryType::Object || element.kind == BinaryType::String)) {
            record(element.kind == BinaryType::Object ? RecordType::ArraySingleObject
                                                      : RecordType::ArraySingleString);
            i32(id);
            i32(length);
        } else {
            // Must come before the BinaryArray record begins, for typeInfo below to find the id.
            if (element.kind == BinaryType::Class) library(element.library);
            record(RecordType::BinaryArray);
            i32(id);
            u8(static_cast<uint8_t>(array.shape));
            i32(static_cast<int32_t>(array.lengths.size()));
            for (int32_t l : array.lengths) i32(l);
            bool offset = array.shape == ArrayShape::SingleOffset ||
                          array.shape == ArrayShape::JaggedOffset ||
                          array.shape == ArrayShape::RectangularOffset;
            if (offset) {
                if (array.lowerBounds.size() != array.lengths.size())
                    return fail("an offset array without its lower bounds");
                for (int32_t b : array.lowerBounds) i32(b);
            }
            u8(static_cast<uint8_t>(element.kind));
            typeInfo(element);
        }
        for (size_t i = 0; i < array.elements.size();) {
            // Neighbouring nulls share one record: x, null, null, null, y gives x, a run of 3, y.
            // Primitive elements skip this, and writeValue refuses a null there.
            if (array.elements[i].isNull() && element.kind != BinaryType::Primitive) {
                size_t j = i;
                while (j < array.elements.size() && array.elements[j].isNull()) ++j;
                nullRun(static_cast<uint32_t>(j - i));
                i = j;
                continue;
            }
            // Arrays are reached from the queue and not inline, so nesting is counted from 0
            // again.
            if (!writeValue(element, array.elements[i], 0)) return false;
            ++i;
        }
        return true;
    }
};

}  // namespace

WriteResult writeStream(const Graph& graph) {
    WriteResult result;
    StreamWriter writer(graph, result.bytes);
    if (!writer.run()) {
        result.error = writer.error();
        // Records written before the failure was met are dropped, so no partial stream gets out.
        result.bytes.clear();
    }
    return result;
}

}  // namespace mw::nrbf

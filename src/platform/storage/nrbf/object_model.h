#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/storage/nrbf/types.h"

// The object graph a stream holds, as plain values: primitives, nulls and references to the
// graph's objects (class objects with named members, arrays and strings). References are indexes
// into Graph::objects, so cycles and shared objects need no special care.
namespace mw::nrbf {

// A primitive value. Fixed-size types keep their little-endian bits as they stood in the
// stream (so -0.0 and odd booleans survive a rewrite); Char and Decimal keep their text.
struct Primitive {
    PrimitiveType type = PrimitiveType::None;
    uint64_t bits = 0;
    std::string text;

    static Primitive ofBool(bool v) { return {PrimitiveType::Boolean, v ? 1u : 0u, {}}; }
    static Primitive ofInt32(int32_t v) { return {PrimitiveType::Int32, static_cast<uint32_t>(v), {}}; }
    static Primitive ofInt64(int64_t v) { return {PrimitiveType::Int64, static_cast<uint64_t>(v), {}}; }
    static Primitive ofDouble(double v);

    bool asBool() const { return bits != 0; }
    int32_t asInt32() const { return static_cast<int32_t>(static_cast<uint32_t>(bits)); }
    int64_t asInt64() const { return static_cast<int64_t>(bits); }
    double asDouble() const;

    bool operator==(const Primitive&) const = default;
};

using ObjectIndex = uint32_t;

class Value {
public:
    enum class Kind : uint8_t { Null, Primitive, Object };

    Value() = default;
    static Value null() { return Value(); }
    static Value of(Primitive p) {
        Value v;
        v.kind_ = Kind::Primitive;
        v.primitive_ = std::move(p);
        return v;
    }
    static Value ref(ObjectIndex index) {
        Value v;
        v.kind_ = Kind::Object;
        v.object_ = index;
        return v;
    }

    Kind kind() const { return kind_; }
    bool isNull() const { return kind_ == Kind::Null; }
    bool isPrimitive() const { return kind_ == Kind::Primitive; }
    bool isObject() const { return kind_ == Kind::Object; }
    const Primitive& primitive() const { return primitive_; }
    ObjectIndex object() const { return object_; }

    bool operator==(const Value&) const = default;

private:
    Kind kind_ = Kind::Null;
    ObjectIndex object_ = 0;
    Primitive primitive_;
};

struct MemberInfo {
    std::string name;
    TypeInfo type;
    bool operator==(const MemberInfo&) const = default;
};

// What a class record declares: shared by every object of that class in a stream.
struct ClassLayout {
    std::string name;
    std::string library;  // the library's name; empty for system classes
    bool systemClass = false;
    std::vector<MemberInfo> members;

    bool operator==(const ClassLayout&) const = default;
};

struct ClassObject {
    std::shared_ptr<const ClassLayout> layout;
    std::vector<Value> values;  // one per layout member, in member order

    const std::string& name() const { return layout->name; }
    // The member's value, or nullptr when the class has no member of that name.
    const Value* member(std::string_view name) const;
};

struct ArrayObject {
    ArrayShape shape = ArrayShape::Single;
    std::vector<int32_t> lengths{0};
    std::vector<int32_t> lowerBounds;  // empty unless an offset shape
    TypeInfo element;
    std::vector<Value> elements;  // row-major
};

struct StringObject {
    std::string text;
};

struct Object {
    // A value-type object: written inline where it is met, under a negative id.
    bool inlineValue = false;
    std::variant<ClassObject, ArrayObject, StringObject> body;

    const ClassObject* asClass() const { return std::get_if<ClassObject>(&body); }
    const ArrayObject* asArray() const { return std::get_if<ArrayObject>(&body); }
    const StringObject* asString() const { return std::get_if<StringObject>(&body); }
};

struct Graph {
    std::vector<Object> objects;
    Value root;  // null for a stream that holds a null object

    ObjectIndex add(Object object);
    // The object a value refers to, or nullptr for a null or primitive value.
    const Object* deref(const Value& v) const;
    const ClassObject* classOf(const Value& v) const;
    const ArrayObject* arrayOf(const Value& v) const;
};

}  // namespace mw::nrbf

#pragma once
#include <cstdint>
#include <string>

// The vocabulary of the binary object stream format: record kinds, member type kinds and the
// primitive types, with their numbers as they stand in the stream.
namespace mw::nrbf {

enum class RecordType : uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
    MethodCall = 21,
    MethodReturn = 22,
};

// How a member or an array element is typed. Unknown is ours: a record written without member
// types says nothing, and only a known class shape can tell.
enum class BinaryType : uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
    Unknown = 0xff,
};

enum class PrimitiveType : uint8_t {
    None = 0,
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

enum class ArrayShape : uint8_t {
    Single = 0,
    Jagged = 1,
    Rectangular = 2,
    SingleOffset = 3,
    JaggedOffset = 4,
    RectangularOffset = 5,
};

// True for the primitive types a member or element may carry (not Null, not String, not a gap).
bool isValuePrimitive(PrimitiveType type);

// Width in bytes of a fixed-size primitive; 0 for Char and Decimal, whose width varies.
int primitiveWidth(PrimitiveType type);

const char* primitiveName(PrimitiveType type);

// The declared type of a member or of an array's elements.
struct TypeInfo {
    BinaryType kind = BinaryType::Unknown;
    PrimitiveType primitive = PrimitiveType::None;  // for Primitive and PrimitiveArray
    std::string className;                          // for SystemClass and Class
    std::string library;                            // for Class: the library's name

    static TypeInfo unknown() { return {}; }
    static TypeInfo ofPrimitive(PrimitiveType p) { return {BinaryType::Primitive, p, {}, {}}; }
    static TypeInfo ofString() { return {BinaryType::String, PrimitiveType::None, {}, {}}; }
    static TypeInfo ofObject() { return {BinaryType::Object, PrimitiveType::None, {}, {}}; }
    static TypeInfo ofSystemClass(std::string name) {
        return {BinaryType::SystemClass, PrimitiveType::None, std::move(name), {}};
    }
    static TypeInfo ofClass(std::string name, std::string lib) {
        return {BinaryType::Class, PrimitiveType::None, std::move(name), std::move(lib)};
    }

    bool operator==(const TypeInfo&) const = default;
};

}  // namespace mw::nrbf

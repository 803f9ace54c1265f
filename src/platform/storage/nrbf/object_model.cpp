/*
 * Looks up members and follows references in the object graph; a missing member, a value that is
 * no reference or an index out of range gives nullptr.
 */
#include "platform/storage/nrbf/object_model.h"

#include <bit>

namespace mw::nrbf {

Primitive Primitive::ofDouble(double v) {
    return {PrimitiveType::Double, std::bit_cast<uint64_t>(v), {}};
}

double Primitive::asDouble() const {
    // A Single's pattern is in the low 32 bits: 0x3fc00000 gives 1.5.
    if (type == PrimitiveType::Single) return std::bit_cast<float>(static_cast<uint32_t>(bits));
    return std::bit_cast<double>(bits);
}

const Value* ClassObject::member(std::string_view name) const {
    // Bounded by both lists, since an object still being read has a layout but no values yet.
    for (size_t i = 0; i < layout->members.size() && i < values.size(); ++i)
        if (layout->members[i].name == name) return &values[i];
    return nullptr;
}

ObjectIndex Graph::add(Object object) {
    objects.push_back(std::move(object));
    return static_cast<ObjectIndex>(objects.size() - 1);
}

const Object* Graph::deref(const Value& v) const {
    if (!v.isObject() || v.object() >= objects.size()) return nullptr;
    return &objects[v.object()];
}

const ClassObject* Graph::classOf(const Value& v) const {
    const Object* o = deref(v);
    return o ? o->asClass() : nullptr;
}

const ArrayObject* Graph::arrayOf(const Value& v) const {
    const Object* o = deref(v);
    return o ? o->asArray() : nullptr;
}

}  // namespace mw::nrbf

#pragma once
#include <string>
#include <string_view>

namespace mw::nrbf {

// A type name with the library qualifications of its generic arguments taken out, so that names
// written by other versions of a runtime compare equal:
//   "Dictionary`2[[System.Int32, mscorlib, Version=4.0.0.0, ...],[System.Boolean, mscorlib, ...]]"
//   -> "Dictionary`2[[System.Int32],[System.Boolean]]"
// Array suffixes ("[]", "[,]") are kept.
std::string bareTypeName(std::string_view name);

}  // namespace mw::nrbf

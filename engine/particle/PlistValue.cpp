/*
 * Stores a value as a type tag plus one field per kind. Each factory sets the tag and at most its
 * own field, leaving the rest at their defaults. The getters do not check the tag, so callers look
 * at the type first: asReal on a string gives 0.
 */
#include "particle/PlistValue.h"

namespace bw {

PlistValue PlistValue::makeReal(double v) {
  PlistValue value;
  value.type_ = Type::Real;
  value.real_ = v;
  return value;
}

PlistValue PlistValue::makeInteger(int64_t v) {
  PlistValue value;
  value.type_ = Type::Integer;
  value.integer_ = v;
  return value;
}

PlistValue PlistValue::makeString(std::string v) {
  PlistValue value;
  value.type_ = Type::String;
  value.string_ = std::move(v);
  return value;
}

PlistValue PlistValue::makeBoolean(bool v) {
  PlistValue value;
  value.type_ = Type::Boolean;
  value.boolean_ = v;
  return value;
}

PlistValue PlistValue::makeDict() {
  PlistValue value;
  value.type_ = Type::Dict;
  return value;
}

PlistValue PlistValue::makeArray() {
  PlistValue value;
  value.type_ = Type::Array;
  return value;
}

// The pointer leads into this value's own map and survives later inserts. A value that is no
// dictionary has an empty map and gives null.
const PlistValue* PlistValue::find(const std::string& key) const {
  const auto it = dict_.find(key);
  return it == dict_.end() ? nullptr : &it->second;
}

bool PlistValue::insert(const std::string& key, PlistValue value) {
  // emplace leaves an existing entry untouched, so the first value of a key stays.
  return dict_.emplace(key, std::move(value)).second;
}

const char* PlistValue::typeName(Type type) {
  switch (type) {
    case Type::Real:
      return "real";
    case Type::Integer:
      return "integer";
    case Type::String:
      return "string";
    case Type::Boolean:
      return "boolean";
    case Type::Dict:
      return "dict";
    case Type::Array:
      return "array";
  }
  return "?";
}

}  // namespace bw

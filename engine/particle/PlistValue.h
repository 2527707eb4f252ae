#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace bw {

// One value of a property list: a number, a text, a switch, a dictionary or an array.
class PlistValue {
 public:
  enum class Type { Real, Integer, String, Boolean, Dict, Array };

  static PlistValue makeReal(double v);
  static PlistValue makeInteger(int64_t v);
  static PlistValue makeString(std::string v);
  static PlistValue makeBoolean(bool v);
  static PlistValue makeDict();
  static PlistValue makeArray();

  Type type() const { return type_; }
  bool isNumber() const { return type_ == Type::Real || type_ == Type::Integer; }
  // Integers read as reals too; a real never reads as an integer.
  double asReal() const { return type_ == Type::Integer ? static_cast<double>(integer_) : real_; }
  int64_t asInteger() const { return integer_; }
  const std::string& asString() const { return string_; }
  bool asBoolean() const { return boolean_; }

  // Dictionaries: keys in sorted order; find answers null when the key is missing.
  const std::map<std::string, PlistValue>& entries() const { return dict_; }
  const PlistValue* find(const std::string& key) const;
  // False when the key is already there (a property list names each key once).
  bool insert(const std::string& key, PlistValue value);

  const std::vector<PlistValue>& items() const { return array_; }
  void append(PlistValue value) { array_.push_back(std::move(value)); }

  static const char* typeName(Type type);

 private:
  Type type_ = Type::String;
  double real_ = 0;
  int64_t integer_ = 0;
  bool boolean_ = false;
  std::string string_;
  std::map<std::string, PlistValue> dict_;
  std::vector<PlistValue> array_;
};

}  // namespace bw

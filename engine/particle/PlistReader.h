#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "particle/PlistValue.h"

namespace bw {

// A small, strict reader of XML property lists: <plist> holding one value, where a value is
// <dict> (<key> then a value, repeated), <array>, <real>, <integer>, <string>, <true/> or
// <false/>. An XML declaration, a DOCTYPE and comments are allowed; anything else (unknown
// elements, text outside values, unclosed or mismatched tags, bad numbers, a key named twice)
// is an error with its line number.
class PlistReader {
 public:
  // The root value, or nothing with `error` saying what is wrong and where.
  static std::optional<PlistValue> parse(std::string_view text, std::string& error);
  // Reads the file by name through the search paths (or an absolute path).
  static std::optional<PlistValue> readFile(const std::string& name, std::string& error);

 private:
  explicit PlistReader(std::string_view text) : text_(text) {}

  bool parseDocument(PlistValue& root);
  bool parseValue(PlistValue& out, int depth);
  bool parseDict(PlistValue& out, int depth);
  bool parseArray(PlistValue& out, int depth);
  // Text up to the closing tag `</name>`, entities decoded.
  bool parseText(const char* name, std::string& out);

  bool skipMisc();  // white space and comments
  bool skipDeclaration();
  bool skipDoctype();
  bool startsWith(std::string_view s) const { return text_.substr(pos_).starts_with(s); }
  bool expect(std::string_view s);
  // A tag's name after '<' (letters only); empty when there is none.
  std::string_view tagName();
  bool skipAttributes();
  bool fail(const std::string& message);
  int line() const;

  std::string_view text_;
  size_t pos_ = 0;
  std::string error_;
};

}  // namespace bw

/*
 * Turns XML property list text into a tree of PlistValue in one forward pass by recursive descent.
 * The methods share one position in the text, and each picks up where the last one stopped.
 * parseDocument handles what surrounds the root, then parseValue chooses by element name and comes
 * back to itself through parseDict and parseArray for nested values. A failure travels up as false
 * while the reader keeps its message, which parse copies out for the caller.
 */
#include "particle/PlistReader.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "base/Files.h"

namespace bw {

namespace {

// Deeper nesting than any particle file needs; keeps a hostile file from exhausting the stack.
constexpr int kMaxDepth = 32;

// The four characters XML counts as white space; unlike std::isspace, the answer does not depend
// on the locale.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool isNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_' || c == ':' || c == '.';
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  return s;
}

// Expects a code point up to 0x10FFFF that is no surrogate, which parseText checks before calling.
// The first byte tells the length and each later byte carries six bits: 0xE9 gives C3 A9, and
// 0x20AC gives E2 82 AC.
void appendUtf8(std::string& out, unsigned long cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

std::optional<PlistValue> PlistReader::parse(std::string_view text, std::string& error) {
  PlistReader reader(text);
  PlistValue root;
  if (!reader.parseDocument(root)) {
    error = reader.error_;
    return std::nullopt;
  }
  // Success wipes a message the caller's string may still hold from an earlier call.
  error.clear();
  return root;
}

// The two messages made here have no line number, because there is no text yet to count lines in.
std::optional<PlistValue> PlistReader::readFile(const std::string& name, std::string& error) {
  const std::string path = Files::instance().fullPathFor(name);
  if (path.empty()) {
    error = "file not found";
    return std::nullopt;
  }
  const auto text = Files::instance().readText(path);
  if (!text) {
    error = "file cannot be read";
    return std::nullopt;
  }
  return parse(*text, error);
}

bool PlistReader::parseDocument(PlistValue& root) {
  // A UTF-8 byte order mark is allowed before anything else.
  if (startsWith("\xEF\xBB\xBF")) pos_ += 3;
  // The order is fixed: the declaration comes first, and comments may stand before and after the
  // DOCTYPE. Each step that finds nothing to skip still succeeds, so all of them are optional.
  if (!skipDeclaration() || !skipMisc() || !skipDoctype() || !skipMisc()) return false;
  if (!expect("<plist")) return fail("expected <plist>");
  if (!skipAttributes()) return false;
  if (!expect(">")) return fail("expected '>' after <plist");
  if (!skipMisc()) return false;
  // Exactly one root value is read; a second one would meet the </plist> check and be refused.
  if (!parseValue(root, 0)) return false;
  if (!skipMisc()) return false;
  if (!expect("</plist>")) return fail("expected </plist> after the root value");
  if (!skipMisc()) return false;
  if (pos_ != text_.size()) return fail("unexpected content after </plist>");
  return true;
}

bool PlistReader::parseValue(PlistValue& out, int depth) {
  // The root has depth 0 and each dict or array adds one, so a value may sit 32 levels below the
  // root and the next level is refused.
  if (depth > kMaxDepth) return fail("values nested too deeply");
  if (!expect("<")) return fail("expected a value");
  // A view into the text itself, so it stays usable after the position has moved on.
  const std::string_view name = tagName();
  if (name.empty()) return fail("expected a value element");
  // Empty elements: <true/>, <false/>, <dict/>, <array/>, <string/>.
  if (expect("/>")) {
    if (name == "true")
      out = PlistValue::makeBoolean(true);
    else if (name == "false")
      out = PlistValue::makeBoolean(false);
    else if (name == "dict")
      out = PlistValue::makeDict();
    else if (name == "array")
      out = PlistValue::makeArray();
    else if (name == "string")
      out = PlistValue::makeString("");
    else
      return fail("unexpected element <" + std::string(name) + "/>");
    return true;
  }
  if (!expect(">")) return fail("expected '>' after <" + std::string(name));
  if (name == "dict") return parseDict(out, depth);
  if (name == "array") return parseArray(out, depth);
  if (name == "true" || name == "false") {
    // When skipMisc has already failed on an unterminated comment, the fail here does not replace
    // that message, since the first one is kept.
    if (!skipMisc() || !expect("</" + std::string(name) + ">"))
      return fail("expected </" + std::string(name) + ">");
    out = PlistValue::makeBoolean(name == "true");
    return true;
  }
  if (name == "string") {
    std::string text;
    if (!parseText("string", text)) return false;
    out = PlistValue::makeString(std::move(text));
    return true;
  }
  if (name == "real" || name == "integer") {
    std::string text;
    // parseText takes a C string and a view has no terminating zero, hence the literals instead of
    // the name itself.
    if (!parseText(name == "real" ? "real" : "integer", text)) return false;
    const std::string number(trim(text));
    if (number.empty()) return fail("empty <" + std::string(name) + ">");
    // strtod and strtoll set errno on a range error but never clear it, so an old ERANGE would
    // make a good number look bad.
    errno = 0;
    char* end = nullptr;
    if (name == "real") {
      const double v = std::strtod(number.c_str(), &end);
      // The end pointer must reach the terminator, so "1.5x" is refused. The isfinite test is
      // needed because strtod also accepts "inf" and "nan".
      if (*end != '\0' || errno == ERANGE || !std::isfinite(v))
        return fail("bad real '" + number + "'");
      out = PlistValue::makeReal(v);
    } else {
      // Base 10 is given outright, so "010" reads as 10 and "0x10" is refused at the x.
      const long long v = std::strtoll(number.c_str(), &end, 10);
      if (*end != '\0' || errno == ERANGE) return fail("bad integer '" + number + "'");
      out = PlistValue::makeInteger(v);
    }
    return true;
  }
  return fail("unexpected element <" + std::string(name) + ">");
}

bool PlistReader::parseDict(PlistValue& out, int depth) {
  out = PlistValue::makeDict();
  for (;;) {
    if (!skipMisc()) return false;
    if (expect("</dict>")) return true;
    if (!expect("<key>")) return fail("expected <key> or </dict>");
    std::string key;
    if (!parseText("key", key)) return false;
    if (!skipMisc()) return false;
    PlistValue value;
    if (!parseValue(value, depth + 1)) return false;
    // The value has already been parsed by the time a repeated key is noticed, so the reported
    // line is where that second value ends.
    if (!out.insert(key, std::move(value))) return fail("key '" + key + "' appears twice");
  }
}

bool PlistReader::parseArray(PlistValue& out, int depth) {
  out = PlistValue::makeArray();
  for (;;) {
    if (!skipMisc()) return false;
    if (expect("</array>")) return true;
    PlistValue value;
    if (!parseValue(value, depth + 1)) return false;
    out.append(std::move(value));
  }
}

// White space is kept as it stands; number elements trim it afterwards. The first '<' has to begin
// the closing tag, so neither a child element nor a comment can stand inside text.
bool PlistReader::parseText(const char* name, std::string& out) {
  out.clear();
  while (pos_ < text_.size()) {
    const char c = text_[pos_];
    if (c == '<') {
      const std::string closing = std::string("</") + name + ">";
      if (expect(closing)) return true;
      return fail(std::string("expected ") + closing);
    }
    if (c == '&') {
      const size_t semicolon = text_.find(';', pos_);
      // The limit stops a stray '&' from pairing with a semicolon far away. The longest plain
      // reference, &#x10FFFF;, has its semicolon 9 characters after the '&' and still fits.
      if (semicolon == std::string_view::npos || semicolon - pos_ > 10)
        return fail("unterminated entity");
      const std::string_view entity = text_.substr(pos_ + 1, semicolon - pos_ - 1);
      if (entity == "amp")
        out += '&';
      else if (entity == "lt")
        out += '<';
      else if (entity == "gt")
        out += '>';
      else if (entity == "quot")
        out += '"';
      else if (entity == "apos")
        out += '\'';
      else if (entity.size() > 1 && entity[0] == '#') {
        const bool hex = entity[1] == 'x';
        const std::string digits(entity.substr(hex ? 2 : 1));
        char* end = nullptr;
        const unsigned long cp = std::strtoul(digits.c_str(), &end, hex ? 16 : 10);
        // Zero and the surrogate range are not characters XML allows. Digits too large for strtoul
        // come back as its maximum, which the upper bound catches.
        if (digits.empty() || *end != '\0' || cp == 0 || cp > 0x10FFFF ||
            (cp >= 0xD800 && cp <= 0xDFFF))
          return fail("bad character reference '&" + std::string(entity) + ";'");
        appendUtf8(out, cp);
      } else {
        return fail("unknown entity '&" + std::string(entity) + ";'");
      }
      pos_ = semicolon + 1;
      continue;
    }
    out += c;
    ++pos_;
  }
  return fail(std::string("unterminated <") + name + ">");
}

bool PlistReader::skipMisc() {
  for (;;) {
    while (pos_ < text_.size() && isSpace(text_[pos_])) ++pos_;
    if (!startsWith("<!--")) return true;
    // The search starts after the four opening characters, so the dashes of "<!-->" cannot serve
    // as the closing ones too.
    const size_t end = text_.find("-->", pos_ + 4);
    if (end == std::string_view::npos) return fail("unterminated comment");
    pos_ = end + 3;
  }
}

bool PlistReader::skipDeclaration() {
  while (pos_ < text_.size() && isSpace(text_[pos_])) ++pos_;
  if (!startsWith("<?xml")) return true;
  const size_t end = text_.find("?>", pos_);
  if (end == std::string_view::npos) return fail("unterminated XML declaration");
  pos_ = end + 2;
  return true;
}

bool PlistReader::skipDoctype() {
  if (!startsWith("<!DOCTYPE")) return true;
  const size_t end = text_.find('>', pos_);
  if (end == std::string_view::npos) return fail("unterminated DOCTYPE");
  pos_ = end + 1;
  return true;
}

// Moves the position only on a full match, which lets callers try one alternative after another
// from the same place.
bool PlistReader::expect(std::string_view s) {
  if (!startsWith(s)) return false;
  pos_ += s.size();
  return true;
}

std::string_view PlistReader::tagName() {
  const size_t start = pos_;
  while (pos_ < text_.size() && isNameChar(text_[pos_])) ++pos_;
  return text_.substr(start, pos_ - start);
}

// Stops on the '>' without consuming it, as parseDocument expects it next. The values are skipped
// unread.
bool PlistReader::skipAttributes() {
  for (;;) {
    while (pos_ < text_.size() && isSpace(text_[pos_])) ++pos_;
    if (pos_ >= text_.size()) return fail("unterminated tag");
    if (text_[pos_] == '>') return true;
    if (tagName().empty()) return fail("bad attribute");
    if (!expect("=")) return fail("expected '=' in attribute");
    if (pos_ >= text_.size() || (text_[pos_] != '"' && text_[pos_] != '\''))
      return fail("expected a quoted attribute value");
    const char quote = text_[pos_];
    // Only the same kind of quote closes the value, so it may contain the other kind, or a '>'.
    const size_t end = text_.find(quote, pos_ + 1);
    if (end == std::string_view::npos) return fail("unterminated attribute value");
    pos_ = end + 1;
  }
}

// Keeps the first message, the one nearest the cause, while callers further up add their own on
// the way out. Returning false lets a caller fail and return in one statement.
bool PlistReader::fail(const std::string& message) {
  if (error_.empty()) error_ = "line " + std::to_string(line()) + ": " + message;
  return false;
}

int PlistReader::line() const {
  int n = 1;
  for (size_t i = 0; i < pos_ && i < text_.size(); ++i)
    if (text_[i] == '\n') ++n;
  return n;
}

}  // namespace bw

package com.veltrix.Brindlewood;

import java.util.ArrayList;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;

/**
 * The bridge's JSON, both ways: objects become {@code Map<String, Object>}, arrays {@code
 * List<Object>}, strings {@code String}, numbers {@code Long} or {@code Double}, true and false
 * {@code Boolean}, null {@code null}. Written text is compact with every non-ASCII character
 * escaped, as the library writes it.
 */
final class BridgeJson {
  /** Thrown for text that is not JSON. */
  static final class MalformedException extends Exception {
    private static final long serialVersionUID = 1L;

    MalformedException(String message, int position) {
      super(message + " at offset " + position);
    }
  }

  private static final int MAX_DEPTH = 512;

  private final String text;
  private int at;

  private BridgeJson(String text) {
    this.text = text;
  }

  /** Parses one JSON value that must fill the whole text. */
  static Object parse(String text) throws MalformedException {
    if (text == null) throw new MalformedException("no text", 0);
    BridgeJson reader = new BridgeJson(text);
    Object value = reader.readValue(0);
    reader.skipBlanks();
    if (reader.at != text.length()) throw new MalformedException("text after the value", reader.at);
    return value;
  }

  /** {"calling_method_name": name} plus "calling_method_params" when params is not null. */
  static String message(String name, Object params) {
    Map<String, Object> message = new LinkedHashMap<>();
    message.put("calling_method_name", name);
    if (params != null) message.put("calling_method_params", params);
    return write(message);
  }

  static String write(Object value) {
    StringBuilder out = new StringBuilder();
    writeValue(out, value);
    return out.toString();
  }

  private static void writeValue(StringBuilder out, Object value) {
    if (value == null) {
      out.append("null");
    } else if (value instanceof String) {
      writeString(out, (String) value);
    } else if (value instanceof Boolean || value instanceof Long || value instanceof Integer) {
      out.append(value);
    } else if (value instanceof Number) {
      double number = ((Number) value).doubleValue();
      // Double.isFinite is not on every phone the app runs on.
      boolean finite = !Double.isNaN(number) && !Double.isInfinite(number);
      out.append(finite ? Double.toString(number) : "null");
    } else if (value instanceof Map) {
      out.append('{');
      boolean first = true;
      for (Map.Entry<?, ?> entry : ((Map<?, ?>) value).entrySet()) {
        if (!first) out.append(',');
        first = false;
        writeString(out, String.valueOf(entry.getKey()));
        out.append(':');
        writeValue(out, entry.getValue());
      }
      out.append('}');
    } else if (value instanceof List) {
      out.append('[');
      boolean first = true;
      for (Object item : (List<?>) value) {
        if (!first) out.append(',');
        first = false;
        writeValue(out, item);
      }
      out.append(']');
    } else {
      writeString(out, value.toString());
    }
  }

  private static void writeString(StringBuilder out, String text) {
    out.append('"');
    for (int i = 0; i < text.length(); i++) {
      char c = text.charAt(i);
      switch (c) {
        case '"':
          out.append("\\\"");
          break;
        case '\\':
          out.append("\\\\");
          break;
        case '\n':
          out.append("\\n");
          break;
        case '\r':
          out.append("\\r");
          break;
        case '\t':
          out.append("\\t");
          break;
        case '\b':
          out.append("\\b");
          break;
        case '\f':
          out.append("\\f");
          break;
        default:
          if (c < 0x20 || c > 0x7e) {
            out.append(String.format("\\u%04x", (int) c));
          } else {
            out.append(c);
          }
      }
    }
    out.append('"');
  }

  private void skipBlanks() {
    while (at < text.length()) {
      char c = text.charAt(at);
      if (c != ' ' && c != '\t' && c != '\n' && c != '\r') break;
      at++;
    }
  }

  private Object readValue(int depth) throws MalformedException {
    if (depth > MAX_DEPTH) throw new MalformedException("nested too deeply", at);
    skipBlanks();
    if (at >= text.length()) throw new MalformedException("unexpected end of text", at);
    char c = text.charAt(at);
    switch (c) {
      case '{':
        return readObject(depth);
      case '[':
        return readArray(depth);
      case '"':
        return readString();
      case 't':
        expectWord("true");
        return Boolean.TRUE;
      case 'f':
        expectWord("false");
        return Boolean.FALSE;
      case 'n':
        expectWord("null");
        return null;
      default:
        if (c == '-' || (c >= '0' && c <= '9')) return readNumber();
        throw new MalformedException("unexpected character '" + c + "'", at);
    }
  }

  private Map<String, Object> readObject(int depth) throws MalformedException {
    Map<String, Object> object = new LinkedHashMap<>();
    at++;  // {
    skipBlanks();
    if (peek() == '}') {
      at++;
      return object;
    }
    while (true) {
      skipBlanks();
      if (peek() != '"') throw new MalformedException("expected a key", at);
      String key = readString();
      skipBlanks();
      if (peek() != ':') throw new MalformedException("expected ':'", at);
      at++;
      object.put(key, readValue(depth + 1));
      skipBlanks();
      char c = peek();
      at++;
      if (c == '}') return object;
      if (c != ',') throw new MalformedException("expected ',' or '}'", at - 1);
    }
  }

  private List<Object> readArray(int depth) throws MalformedException {
    List<Object> array = new ArrayList<>();
    at++;  // [
    skipBlanks();
    if (peek() == ']') {
      at++;
      return array;
    }
    while (true) {
      array.add(readValue(depth + 1));
      skipBlanks();
      char c = peek();
      at++;
      if (c == ']') return array;
      if (c != ',') throw new MalformedException("expected ',' or ']'", at - 1);
    }
  }

  private String readString() throws MalformedException {
    at++;  // opening quote
    StringBuilder out = new StringBuilder();
    while (true) {
      if (at >= text.length()) throw new MalformedException("unterminated string", at);
      char c = text.charAt(at++);
      if (c == '"') return out.toString();
      if (c < 0x20) throw new MalformedException("control character in a string", at - 1);
      if (c != '\\') {
        out.append(c);
        continue;
      }
      if (at >= text.length()) throw new MalformedException("unterminated escape", at);
      char e = text.charAt(at++);
      switch (e) {
        case '"':
        case '\\':
        case '/':
          out.append(e);
          break;
        case 'b':
          out.append('\b');
          break;
        case 'f':
          out.append('\f');
          break;
        case 'n':
          out.append('\n');
          break;
        case 'r':
          out.append('\r');
          break;
        case 't':
          out.append('\t');
          break;
        case 'u':
          if (at + 4 > text.length()) throw new MalformedException("short \\u escape", at);
          try {
            out.append((char) Integer.parseInt(text.substring(at, at + 4), 16));
          } catch (NumberFormatException bad) {
            throw new MalformedException("bad \\u escape", at);
          }
          at += 4;
          break;
        default:
          throw new MalformedException("unknown escape", at - 1);
      }
    }
  }

  private Object readNumber() throws MalformedException {
    int start = at;
    if (peek() == '-') at++;
    boolean real = false;
    while (at < text.length()) {
      char c = text.charAt(at);
      if (c >= '0' && c <= '9') {
        at++;
      } else if (c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-') {
        real = true;
        at++;
      } else {
        break;
      }
    }
    String number = text.substring(start, at);
    try {
      if (!real) {
        try {
          return Long.parseLong(number);
        } catch (NumberFormatException tooLong) {
          // Past the range of a long: kept as a real number.
        }
      }
      return Double.parseDouble(number);
    } catch (NumberFormatException bad) {
      throw new MalformedException("bad number", start);
    }
  }

  private void expectWord(String word) throws MalformedException {
    if (!text.startsWith(word, at)) throw new MalformedException("unexpected word", at);
    at += word.length();
  }

  private char peek() {
    return at < text.length() ? text.charAt(at) : '\0';
  }
}

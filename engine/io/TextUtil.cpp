/*
 * Formats integers and escapes strings, with no shared state.
 */
#include "engine/io/TextUtil.h"

#include <cstdint>

namespace engine {

std::string ZeroPad(int value, int digits) {
  // Through int64 so INT_MIN has a magnitude.
  int64_t v = value;
  bool negative = v < 0;
  std::string body = std::to_string(negative ? -v : v);
  // The zeros go in before the sign is added, so the sign does not count towards digits; a zero or
  // negative digits pads nothing.
  if (static_cast<int>(body.size()) < digits) body.insert(0, static_cast<size_t>(digits) - body.size(), '0');
  return negative ? "-" + body : body;
}

std::string EscapeUrl(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 3);
  for (char ch : text) {
    // Unsigned first: a byte above 127 could otherwise be negative, and c >> 4 would index before
    // kHex.
    auto c = static_cast<unsigned char>(ch);
    bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
                 c == '.' || c == '*';
    if (plain) {
      out += ch;
    } else if (c == ' ') {
      out += '+';
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

}  // namespace engine

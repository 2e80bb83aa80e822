/*
 * Turns stored text and numbers into report text through two independent functions that keep no
 * state.
 */
#include "xml_text.h"

#include <cmath>
#include <cstdio>

namespace obb::feed {

std::string xml_escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        // Without the cast, a signed char would make UTF-8 bytes above 0x7F negative and replace
        // them.
        out += static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' ? '?' : c;
    }
  }
  return out;
}

// With 2 digits the threshold is 0.005: -0.004 prints as 0.00, not -0.00.
std::string decimal(double value, int digits) {
  // Values that round to zero print without a sign.
  if (!std::isfinite(value) || std::abs(value) < 0.5 * std::pow(10.0, -digits))
    value = 0.0;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", digits, value);
  return buf;
}

}  // namespace obb::feed

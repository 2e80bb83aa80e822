/*
 * Finds the end of one HTTP request in a connection's buffered bytes without consuming them. The
 * head's end is located first, its headers then decide how the body is delimited, and a chunked
 * body is walked chunk by chunk. Nothing is remembered between calls: while the frame comes back
 * incomplete, the caller asks again with more bytes and a chunk walk starts over.
 */
#include "request_framing.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace obb::feed {
namespace {

constexpr std::string_view HEAD_END = "\r\n\r\n";

bool same_name(std::string_view a, std::string_view b) {
  // The sizes must match first, since std::equal reads b for the whole length of a.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
    text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
    text.remove_suffix(1);
  return text;
}

// Decimal digits only, at most the collected body's limit plus one (anything longer is "too long").
std::optional<std::size_t> parse_length(std::string_view text) {
  if (text.empty())
    return std::nullopt;
  std::size_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9')
      return std::nullopt;
    // Sticks at 16385 instead of wrapping, so a twenty-digit length still shows as over the limit
    // in frame_request.
    value = std::min(value * 10 + static_cast<std::size_t>(c - '0'), MAX_COLLECTED_BODY + 1);
  }
  return value;
}

struct BodyRule {
  bool chunked = false;
  std::size_t length = 0;
  bool unreadable = false;
};

// The header lines between the request line and the empty line.
BodyRule body_rule(std::string_view head) {
  BodyRule rule;
  bool has_length = false;
  // The head handed in keeps the CRLF of its last line, so this search and the one in the loop
  // find a match.
  std::size_t at = head.find("\r\n") + 2;
  while (at < head.size()) {
    const std::size_t end = head.find("\r\n", at);
    const std::string_view line = head.substr(at, end - at);
    at = end + 2;
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos)
      continue;
    const std::string_view name = line.substr(0, colon);
    const std::string_view value = trimmed(line.substr(colon + 1));
    if (same_name(name, "Transfer-Encoding")) {
      rule.chunked = true;
      rule.unreadable = rule.unreadable || !same_name(value, "chunked");
    } else if (same_name(name, "Content-Length")) {
      const std::optional<std::size_t> length = parse_length(value);
      // A repeated length is accepted when it agrees: 5 and 5 pass, 5 and 7 do not. Once set,
      // unreadable stays set.
      rule.unreadable = rule.unreadable || !length || (has_length && *length != rule.length);
      rule.length = length.value_or(0);
      has_length = true;
    }
  }
  // Checked after the loop because the two headers may come in either order.
  rule.unreadable = rule.unreadable || (rule.chunked && has_length);
  return rule;
}

// The length of a chunked body at the start of `body`: 0 while it is incomplete, nothing when it
// is malformed or longer than the limit.
std::optional<std::size_t> chunked_length(std::string_view body) {
  std::size_t at = 0;
  for (;;) {
    const std::size_t line_end = body.find("\r\n", at);
    if (line_end == std::string_view::npos)
      return body.size() - at > 32 ? std::nullopt : std::optional<std::size_t>(0);
    std::string_view size_text = body.substr(at, line_end - at);
    size_text = size_text.substr(0, size_text.find(';'));
    size_text = trimmed(size_text);
    if (size_text.empty() || size_text.size() > 8)
      return std::nullopt;
    std::size_t size = 0;
    for (char c : size_text) {
      const int digit = std::isxdigit(static_cast<unsigned char>(c))
                            ? (std::isdigit(static_cast<unsigned char>(c))
                                   ? c - '0'
                                   : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10)
                            : -1;
      if (digit < 0)
        return std::nullopt;
      size = size * 16 + static_cast<std::size_t>(digit);
    }
    at = line_end + 2;
    if (size == 0) {
      // Trailer lines up to an empty one.
      for (;;) {
        const std::size_t end = body.find("\r\n", at);
        if (end == std::string_view::npos)
          return body.size() > MAX_COLLECTED_BODY ? std::nullopt : std::optional<std::size_t>(0);
        // For a body of "0", CRLF, CRLF, at and end are both 3 and the result is 5. A complete
        // body is thus longer than 0, which leaves 0 free to mean incomplete.
        if (end == at)
          return end + 2;
        at = end + 2;
      }
    }
    // Tested before the data arrives, with the framing bytes counted in: a first chunk of hex size
    // 4000 needs 6 + 16384 + 2 = 16392 bytes and is refused.
    if (at + size + 2 > MAX_COLLECTED_BODY)
      return std::nullopt;
    if (body.size() < at + size + 2)
      return 0;
    if (body.substr(at + size, 2) != "\r\n")
      return std::nullopt;
    at += size + 2;
  }
}

}  // namespace

RequestFrame frame_request(std::string_view bytes, std::size_t searched) {
  RequestFrame frame;
  // Steps back 3 bytes because the four-byte end may straddle old and new bytes: with searched at
  // 100 the search starts at 97.
  const std::size_t from = searched >= HEAD_END.size() ? searched - (HEAD_END.size() - 1) : 0;
  const std::size_t end = bytes.find(HEAD_END, from);
  if (end == std::string_view::npos || end + HEAD_END.size() > MAX_REQUEST_HEAD) {
    // Below the limit the frame stays all zero, which asks for more bytes. An end found too late
    // implies more than 16384 bytes, so that is refused too.
    frame.refused = bytes.size() >= MAX_REQUEST_HEAD;
    return frame;
  }
  frame.head = end + HEAD_END.size();
  const BodyRule rule = body_rule(bytes.substr(0, end + 2));
  if (rule.unreadable || (!rule.chunked && rule.length > MAX_COLLECTED_BODY)) {
    frame.length = frame.head;
    frame.close_after = true;
    return frame;
  }
  if (!rule.chunked) {
    // With neither header the length is 0, so the request is complete with its head.
    if (bytes.size() >= frame.head + rule.length)
      frame.length = frame.head + rule.length;
    return frame;
  }
  const std::optional<std::size_t> body = chunked_length(bytes.substr(frame.head));
  if (!body) {
    frame.length = frame.head;
    frame.close_after = true;
  } else if (*body > 0) {
    frame.length = frame.head + *body;
  }
  return frame;
}

}  // namespace obb::feed

/*
 * Checks a feed address by cutting it into scheme, authority and path, then testing host, port and
 * path each against a list of allowed characters. Nothing is resolved or contacted, so a passing
 * address may still not answer.
 */
#include "feed/feed_url.h"

#include <cctype>

namespace obb::feed {

namespace {

// The prefix must be given in lower case, since only the text is lowered.
bool starts_with_nocase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size())
    return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
      return false;
  }
  return true;
}

bool is_host(std::string_view host) {
  if (host.empty())
    return false;
  if (host.front() == '[') {
    // At least one character must stand between the brackets, so "[]" is refused. Only the
    // characters are checked, not the address's structure.
    if (host.size() < 3 || host.back() != ']')
      return false;
    for (char c : host.substr(1, host.size() - 2)) {
      if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ':' && c != '.')
        return false;
    }
    return true;
  }
  for (char c : host) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_' && c != '.')
      return false;
  }
  return true;
}

bool is_port(std::string_view port) {
  // Five digits at most keep the sum at 99999 or less, so it cannot overflow before the range
  // check.
  if (port.empty() || port.size() > 5)
    return false;
  int value = 0;
  for (char c : port) {
    if (!std::isdigit(static_cast<unsigned char>(c)))
      return false;
    value = value * 10 + (c - '0');
  }
  return value >= 1 && value <= 65535;
}

bool is_path(std::string_view path) {
  for (char c : path) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte >= 0x7F || c == '?' || c == '#' || c == '\\')
      return false;
  }
  return true;
}

}  // namespace

bool is_valid_feed_url(std::string_view url) {
  std::string_view rest;
  if (starts_with_nocase(url, "http://"))
    rest = url.substr(7);
  else if (starts_with_nocase(url, "https://"))
    rest = url.substr(8);
  else
    return false;
  const std::size_t slash = rest.find('/');
  const std::string_view authority = rest.substr(0, slash);
  const std::string_view path = slash == std::string_view::npos ? "" : rest.substr(slash);
  // The port's colon is the last one outside an IPv6 address's brackets.
  const std::size_t bracket = authority.rfind(']');
  const std::size_t colon = authority.find(':', bracket == std::string_view::npos ? 0 : bracket);
  const std::string_view host = authority.substr(0, colon);
  if (!is_host(host) || !is_path(path))
    return false;
  // A colon with nothing after it leaves an empty port, which is_port refuses.
  return colon == std::string_view::npos || is_port(authority.substr(colon + 1));
}

}  // namespace obb::feed

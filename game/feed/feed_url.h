// Whether a configured feed address can be used: the client appends paths ("/manifest.json",
// "/levels/...") to it and hands the result to the HTTP client as it is.
#pragma once

#include <string_view>

namespace obb::feed {

// "http://" or "https://" (the scheme in any case), a host (a name or address of letters,
// digits, "-", "_" and ".", or an IPv6 address in brackets), an optional ":" and port 1 to 65535,
// then an optional path of printable ASCII. No user part, query or fragment (a path appended
// after those would not be a path), no spaces, controls or bytes above 127.
bool is_valid_feed_url(std::string_view url);

}  // namespace obb::feed

// Reading feed.cfg: the server's address and the request limits, each checked where it is read.
#include <fmt/format.h>

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "engine/console.h"
#include "feed/feed_manager.h"
#include "feed/feed_url.h"

namespace obb {

namespace {

constexpr double MOST_TIMEOUT_S = 3600.0;
constexpr double MOST_BODY_BYTES = 1024.0 * 1024.0 * 1024.0;

}  // namespace

void FeedManager::read_config() {
  if (const std::optional<ini::Document> config = ini::Document::read_file(FEED_CONFIG_PATH)) {
    base_url = config->get_string("feed", "url", DEFAULT_FEED_URL);
    request_timeout = read_limit(*config, "timeout", REQUEST_TIMEOUT, MOST_TIMEOUT_S, false);
    max_manifest_bytes = static_cast<std::size_t>(
        read_limit(*config, "max_manifest_bytes", MAX_MANIFEST_BYTES, MOST_BODY_BYTES, true));
    max_file_bytes = static_cast<std::size_t>(
        read_limit(*config, "max_file_bytes", MAX_FILE_BYTES, MOST_BODY_BYTES, true));
  }
  url_usable_ = feed::is_valid_feed_url(base_url);
  if (!url_usable_) {
    console::print("FeedManager ERROR: feed url " + base_url +
                   " is not a valid http(s) URL; the feed is off");
  }
  if (!base_url.empty() && base_url.back() == '/')
    base_url.pop_back();
}

double FeedManager::read_limit(const ini::Document& config, std::string_view key, double fallback,
                               double most, bool whole) const {
  if (!config.has("feed", key))
    return fallback;
  const std::string text = config.get_string("feed", key);
  // strtod, not from_chars: the web build's C++ library has no from_chars for doubles. The game
  // runs in the "C" locale, so the decimal point is ".".
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  const bool read = !text.empty() && std::isspace(static_cast<unsigned char>(text.front())) == 0 &&
                    end == text.c_str() + text.size();
  if (read && value > 0.0 && value <= most && (!whole || value == std::floor(value)))
    return value;
  console::print(
      fmt::format("FeedManager ERROR: feed {} \"{}\" is not {} above 0 and at most {}; "
                  "using {}",
                  key, text, whole ? "a whole number" : "a number", most, fallback));
  return fallback;
}

}  // namespace obb

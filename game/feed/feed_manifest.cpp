#include "feed/feed_manifest.h"

#include "puzzle/feed_manifest.h"

#include <algorithm>
#include <tuple>

namespace obb::feed {

namespace {

// A whole number from decimal digits only; -1 otherwise.
int digits_value(std::string_view text) {
  if (text.empty())
    return -1;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9')
      return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

int band_rank(std::string_view band) {
  return puzzle::band_rank(band);
}

std::string entry_text(const Json& entry, std::string_view key) {
  return puzzle::manifest_entry_text(entry, key);
}

std::string entry_id(const Json& entry) {
  return puzzle::manifest_entry_id(entry);
}

std::optional<Json> parse_manifest(std::string_view text) {
  std::optional<puzzle::FeedManifest> manifest = puzzle::parse_feed_manifest(text);
  if (!manifest)
    return std::nullopt;
  return Json(std::move(manifest->entries));
}

std::vector<std::string> ordered_ids(const Json& levels) {
  using Key = std::tuple<std::string, int, std::string>;
  std::vector<Key> keys;
  if (levels.is_array()) {
    for (const Json& entry : levels) {
      std::string id = entry_id(entry);
      if (!id.empty())
        keys.emplace_back(entry_text(entry, "date"), band_rank(entry_text(entry, "band")),
                          std::move(id));
    }
  }
  // Tuples compare as a strict weak ordering; stable keeps duplicated ids in manifest order.
  std::stable_sort(keys.begin(), keys.end());
  std::vector<std::string> ids;
  ids.reserve(keys.size());
  for (Key& key : keys)
    ids.push_back(std::move(std::get<2>(key)));
  return ids;
}

std::string level_title(const Json& entry, const std::string& id) {
  const std::string date = entry_text(entry, "date");
  if (date.size() == 10) {
    const int month = digits_value(std::string_view(date).substr(5, 2));
    const int day = digits_value(std::string_view(date).substr(8, 2));
    if (month >= 1 && month <= 12 && day >= 1)
      return std::string(SHORT_MONTHS[month - 1]) + " " + std::to_string(day);
  }
  std::string title = entry_text(entry, "title");
  return title.empty() ? id : title;
}

std::string level_revision(std::string_view level_text) {
  const std::optional<Json> level = json::parse_object(level_text);
  if (!level)
    return "";
  const Json* meta = json::find(*level, "meta");
  if (meta == nullptr || !meta->is_object())
    return "";
  return entry_text(*meta, "rev");
}

}  // namespace obb::feed

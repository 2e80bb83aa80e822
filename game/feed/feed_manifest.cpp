/*
 * Turns manifest text into a list of entries and derives order, titles and revisions from them.
 * The field readers and the parser pass straight through to the puzzle library, so its rules apply
 * here too. Ordering and naming build on those readers, which give "" for a value that cannot be
 * used, and callers test for that instead of handling errors.
 */
#include "feed/feed_manifest.h"

#include "obb/iso_date.h"
#include "puzzle/feed_manifest.h"

#include <algorithm>
#include <tuple>

namespace obb::feed {

int band_rank(std::string_view band) {
  return puzzle::band_rank(band);
}

std::string entry_text(const Json& entry, std::string_view key) {
  return puzzle::manifest_entry_text(entry, key);
}

std::string entry_id(const Json& entry) {
  return puzzle::manifest_entry_id(entry);
}

std::string entry_date(const Json& entry) {
  return puzzle::manifest_entry_date(entry);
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
      // The order of the tuple's fields is the sort order: on one date a medium puzzle (rank 1)
      // comes before a hard one (rank 2), and the id decides between equal bands.
      if (!id.empty())
        keys.emplace_back(entry_date(entry), band_rank(entry_text(entry, "band")), std::move(id));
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
  IsoDate date;
  // Months count from 1, so month 9 reads index 8, "Sep". An undated entry fails to parse here and
  // falls through to its title.
  if (read_iso_date(entry_date(entry), date))
    return std::string(SHORT_MONTHS[date.month - 1]) + " " + std::to_string(date.day);
  std::string title = entry_text(entry, "title");
  return title.empty() ? id : title;
}

// Text that does not parse and a level without a "meta" object both give "", the same answer as a
// missing revision.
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

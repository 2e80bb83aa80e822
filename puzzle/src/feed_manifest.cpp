/*
 * Reads a manifest, a JSON object with a list "levels", into entries kept as raw JSON, and gives
 * readers and an ordering for those entries. Text of the wrong shape fails as a whole, while an
 * entry without a valid id is only counted as ignored. The entry readers return an empty string
 * for a field that is missing or malformed.
 */
#include "puzzle/feed_manifest.h"

#include <tuple>

#include "obb/feed_id.h"
#include "obb/iso_date.h"
#include "obb/json_nesting.h"

namespace obb::puzzle {

using nlohmann::json;

namespace {
void set_error(std::string* error, const char* reason) {
  if (error != nullptr)
    *error = reason;
}
}  // namespace

std::optional<FeedManifest> parse_feed_manifest(std::string_view text, std::string* error) {
  if (!json_nesting_within(text)) {
    set_error(error, "nested too deeply");
    return std::nullopt;
  }
  // With exceptions turned off, the parser reports bad text as a discarded value, which the next
  // check turns into an error.
  const json root = json::parse(text.begin(), text.end(), nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    set_error(error, "not a JSON object");
    return std::nullopt;
  }
  const auto levels = root.find("levels");
  if (levels == root.end() || !levels->is_array()) {
    set_error(error, "no list \"levels\"");
    return std::nullopt;
  }
  FeedManifest manifest;
  for (const json& entry : *levels) {
    if (manifest_entry_id(entry).empty())
      ++manifest.ignored;
    else
      manifest.entries.push_back(entry);
  }
  return manifest;
}

std::string manifest_entry_text(const json& entry, std::string_view key) {
  if (!entry.is_object())
    return "";
  const auto it = entry.find(key);
  if (it == entry.end())
    return "";
  if (it->is_string())
    return it->get<std::string>();
  // A number reads as its JSON text, so the id 12 and the id "12" are the same.
  if (it->is_number())
    return it->dump();
  return "";
}

std::string manifest_entry_id(const json& entry) {
  std::string id = manifest_entry_text(entry, "id");
  return is_valid_feed_id(id) ? id : "";
}

std::string manifest_entry_date(const json& entry) {
  std::string date = manifest_entry_text(entry, "date");
  return is_iso_date(date) ? date : "";
}

int band_rank(std::string_view band) {
  if (band == "easy")
    return 0;
  if (band == "medium")
    return 1;
  if (band == "hard")
    return 2;
  // An unknown or missing band ranks behind the three known ones.
  return 9;
}

// Orders by date, then band, then id. An invalid or missing date is empty and sorts first. Ids
// compare as text, so "10" comes before "9".
bool manifest_entry_before(const json& a, const json& b) {
  const std::string ad = manifest_entry_date(a);
  const std::string bd = manifest_entry_date(b);
  const int ab = band_rank(manifest_entry_text(a, "band"));
  const int bb = band_rank(manifest_entry_text(b, "band"));
  const std::string ai = manifest_entry_text(a, "id");
  const std::string bi = manifest_entry_text(b, "id");
  return std::tie(ad, ab, ai) < std::tie(bd, bb, bi);
}

}  // namespace obb::puzzle

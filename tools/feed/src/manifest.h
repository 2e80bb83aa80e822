// The feed's manifest.json: {"levels": [entry, ...]}, each entry an object with "id", "date",
// "band", "title" and "rev". One reader for the publisher (which merges into it) and the server
// (which flags ratings of ids it does not hold).
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "puzzle/feed_manifest.h"

namespace obb::feed {

struct ManifestEntry {
  std::string id;
  std::string date;
  std::string band;
  std::string title;
  std::string rev;
};

struct Manifest {
  // Entries that are objects with a valid feed id, as they stand (keys of their own kept).
  std::vector<nlohmann::json> entries;
  int ignored = 0;  // entries that were not objects or had no valid id
};

// Fails (with a reason) on text that is not an object with a list "levels".
std::optional<Manifest> parse_manifest(std::string_view text, std::string& error);

// The ids of a manifest's usable entries; empty for a malformed text.
std::set<std::string> manifest_ids(std::string_view text);

nlohmann::json entry_json(const ManifestEntry& entry);

// The old entries whose ids the new ones do not have, and the new ones, ordered by date, band
// (easy, medium, hard, then any other) and id.
std::vector<nlohmann::json> merge_entries(const std::vector<nlohmann::json>& old_entries,
                                          const std::vector<nlohmann::json>& new_entries);

// {"levels": [...]}, one entry per line.
std::string write_manifest(const std::vector<nlohmann::json>& entries);

using puzzle::band_rank;

}  // namespace obb::feed

/*
 * Reads manifest text into JSON entries, merges a fresh list into an old one and writes the result
 * back as text. Parsing, the check of ids and the order of entries are left to the puzzle library,
 * so a change to any of those belongs there. Entries stay raw JSON from reading to writing; no
 * step here copies them field by field.
 */
#include "manifest.h"

#include "puzzle/feed_manifest.h"

namespace obb::feed {

using nlohmann::json;

namespace {

std::string text_of(const json& entry, const char* key) {
  return puzzle::manifest_entry_text(entry, key);
}

bool before(const json& a, const json& b) {
  return puzzle::manifest_entry_before(a, b);
}

}  // namespace

std::optional<Manifest> parse_manifest(std::string_view text, std::string& error) {
  std::optional<puzzle::FeedManifest> read = puzzle::parse_feed_manifest(text, &error);
  if (!read)
    return std::nullopt;
  return Manifest{std::move(read->entries), read->ignored};
}

std::set<std::string> manifest_ids(std::string_view text) {
  std::string error;
  std::set<std::string> ids;
  if (const std::optional<Manifest> m = parse_manifest(text, error)) {
    for (const json& entry : m->entries)
      ids.insert(text_of(entry, "id"));
  }
  return ids;
}

json entry_json(const ManifestEntry& entry) {
  return json{{"id", entry.id},
              {"date", entry.date},
              {"band", entry.band},
              {"title", entry.title},
              {"rev", entry.rev}};
}

std::vector<json> merge_entries(const std::vector<json>& old_entries,
                                const std::vector<json>& new_entries) {
  // An id in both lists keeps only its new entry: old a, b with new b, c gives a, b, c, with b
  // taken from the new list.
  std::set<std::string> new_ids;
  for (const json& entry : new_entries)
    new_ids.insert(text_of(entry, "id"));
  std::vector<json> merged;
  for (const json& entry : old_entries) {
    if (!new_ids.count(text_of(entry, "id")))
      merged.push_back(entry);
  }
  merged.insert(merged.end(), new_entries.begin(), new_entries.end());
  // Insertion sort: stable, and a handful of entries a day.
  for (std::size_t i = 1; i < merged.size(); ++i) {
    // Equal neighbours are not swapped, which is what keeps the sort stable.
    for (std::size_t j = i; j > 0 && before(merged[j], merged[j - 1]); --j)
      std::swap(merged[j], merged[j - 1]);
  }
  return merged;
}

std::string write_manifest(const std::vector<json>& entries) {
  std::string out = "{\n  \"levels\": [";
  for (std::size_t i = 0; i < entries.size(); ++i) {
    out += i == 0 ? "\n    " : ",\n    ";
    // dump would throw on text that is not valid UTF-8; the replace handler writes U+FFFD for the
    // bad bytes instead.
    out += entries[i].dump(-1, ' ', false, json::error_handler_t::replace);
  }
  out += entries.empty() ? "]\n}\n" : "\n  ]\n}\n";
  return out;
}

}  // namespace obb::feed

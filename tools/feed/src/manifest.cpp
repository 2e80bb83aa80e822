#include "manifest.h"

#include <tuple>

#include "obb/feed_id.h"

namespace obb::feed {

using nlohmann::json;

namespace {

std::string text_of(const json& entry, const char* key) {
  const auto it = entry.find(key);
  return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool before(const json& a, const json& b) {
  const std::string ad = text_of(a, "date");
  const std::string bd = text_of(b, "date");
  const int ab = band_rank(text_of(a, "band"));
  const int bb = band_rank(text_of(b, "band"));
  const std::string ai = text_of(a, "id");
  const std::string bi = text_of(b, "id");
  return std::tie(ad, ab, ai) < std::tie(bd, bb, bi);
}

}  // namespace

int band_rank(std::string_view band) {
  if (band == "easy")
    return 0;
  if (band == "medium")
    return 1;
  if (band == "hard")
    return 2;
  return 9;
}

std::optional<Manifest> parse_manifest(std::string_view text, std::string& error) {
  const json root = json::parse(text.begin(), text.end(), nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  const auto levels = root.find("levels");
  if (levels == root.end() || !levels->is_array()) {
    error = "no list \"levels\"";
    return std::nullopt;
  }
  Manifest manifest;
  for (const json& entry : *levels) {
    if (entry.is_object() && is_valid_feed_id(text_of(entry, "id"))) {
      manifest.entries.push_back(entry);
    } else {
      ++manifest.ignored;
    }
  }
  return manifest;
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
    for (std::size_t j = i; j > 0 && before(merged[j], merged[j - 1]); --j)
      std::swap(merged[j], merged[j - 1]);
  }
  return merged;
}

std::string write_manifest(const std::vector<json>& entries) {
  std::string out = "{\n  \"levels\": [";
  for (std::size_t i = 0; i < entries.size(); ++i) {
    out += i == 0 ? "\n    " : ",\n    ";
    out += entries[i].dump(-1, ' ', false, json::error_handler_t::replace);
  }
  out += entries.empty() ? "]\n}\n" : "\n  ]\n}\n";
  return out;
}

}  // namespace obb::feed

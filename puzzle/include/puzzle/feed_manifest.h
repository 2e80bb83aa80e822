// The feed's manifest.json, {"levels": [entry, ...]}: one reader for the game's feed client, the
// publisher (which merges into it) and the server (which flags ratings of ids it does not hold).
// Entries come from the network, so an entry counts only when it is an object whose "id" is a
// safe feed id (obb/feed_id.h); any other entry is ignored wherever entries are listed.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace obb::puzzle {

struct FeedManifest {
  // The usable entries, as they stand (keys of their own kept), in manifest order.
  std::vector<nlohmann::json> entries;
  int ignored = 0;  // entries that were not objects or had no valid id
};

// Fails (with a reason in `error`) on text that is not a JSON object with a list "levels", or
// that is nested deeper than any manifest is.
std::optional<FeedManifest> parse_feed_manifest(std::string_view text,
                                                std::string* error = nullptr);

// The value under `key` as text: a text as it is, a number in its JSON form, else "".
std::string manifest_entry_text(const nlohmann::json& entry, std::string_view key);
// The entry's id when the entry is usable, else "".
std::string manifest_entry_id(const nlohmann::json& entry);
// The entry's "date" when it is a real calendar day (obb/iso_date.h), else "": an entry whose
// date is no day counts as one without a date wherever dates are used.
std::string manifest_entry_date(const nlohmann::json& entry);

// "easy" 0, "medium" 1, "hard" 2; any other band 9.
int band_rank(std::string_view band);
// The feed's order: by date (manifest_entry_date, as text, so undated entries come first), band
// rank and id, all ascending.
bool manifest_entry_before(const nlohmann::json& a, const nlohmann::json& b);

}  // namespace obb::puzzle

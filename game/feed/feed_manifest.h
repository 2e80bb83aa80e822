// Reading the feed's manifest and its entries: the pure rules the feed client and the calendar
// share. Entries come from the network, so an entry counts only when it is an object whose "id" is
// a safe feed id (obb/feed_id.h); any other entry is ignored wherever entries are listed.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json.h"

namespace obb::feed {

inline constexpr const char* SHORT_MONTHS[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// "easy" 0, "medium" 1, "hard" 2; any other band 9.
int band_rank(std::string_view band);

// The value under `key` as text: a text as it is, a number in its JSON form, else "".
std::string entry_text(const Json& entry, std::string_view key);
// The entry's id when the entry is usable, else "".
std::string entry_id(const Json& entry);
// The entry's date when it is a real calendar day, else "" (the entry counts as undated).
std::string entry_date(const Json& entry);

// The usable entries of a manifest text's "levels" list, or nothing when the text does not parse,
// is not an object or its "levels" is not a list (the feed's one manifest reader decides).
std::optional<Json> parse_manifest(std::string_view text);

// The ids of the usable entries, by date (entry_date, as text: undated entries first), band rank
// and id, all ascending.
std::vector<std::string> ordered_ids(const Json& levels);

// The in-game name of the puzzle `id` whose entry is `entry` (null when it has none): its date
// short, such as "Sep 4", when it has one (entry_date), else the entry's title, else the id.
std::string level_title(const Json& entry, const std::string& id);

// The text form of "rev" in the level file's object "meta"; "" when there is none.
std::string level_revision(std::string_view level_text);

}  // namespace obb::feed

// The feed's manifest as the client reads it from the network or its cache: the levels list, the
// ids in calendar order, and each usable entry's title and texts; plus the revision of a level.
#include <cstdint>
#include <cstdlib>

#include "feed/feed_manifest.h"
#include "obb/feed_id.h"

using namespace obb;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  feed::level_revision(text);
  const std::optional<Json> levels = feed::parse_manifest(text);
  if (!levels)
    return 0;
  for (const std::string& id : feed::ordered_ids(*levels)) {
    if (!is_valid_feed_id(id))
      std::abort();
  }
  for (const Json& entry : *levels) {
    const std::string id = feed::entry_id(entry);
    if (id.empty())
      continue;
    feed::level_title(entry, id);
    feed::band_rank(feed::entry_text(entry, "band"));
    feed::entry_text(entry, "rev");
  }
  return 0;
}

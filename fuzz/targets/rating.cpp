// The body of POST /rate as the feed server validates it. The server refuses bodies over
// MAX_RATING_BODY before they reach the parser; longer inputs are parsed all the same.
#include <cstdint>
#include <cstdlib>

#include "obb/feed_id.h"
#include "rating.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  const std::optional<obb::feed::Rating> rating =
      obb::feed::parse_rating(std::string_view(reinterpret_cast<const char*>(data), size), error);
  if (rating && (rating->rating < 1 || rating->rating > 5 || rating->device.size() != 16 ||
                 !obb::is_valid_feed_id(rating->level)))
    std::abort();
  if (!rating && error.empty())
    std::abort();
  return 0;
}

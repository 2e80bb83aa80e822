// What the gameplay asks of the scene's feed client "FeedManager". Every call is skipped while the
// scene has none.
#pragma once

namespace obb {

class SaveManager;

class FeedCalls {
 public:
  virtual ~FeedCalls() = default;
  // Posts the save's queue of ratings, one entry at a time.
  virtual void flush_pending_ratings(SaveManager& save) = 0;
};

}  // namespace obb

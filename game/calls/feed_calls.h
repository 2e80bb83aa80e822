// What the gameplay asks of the scene's feed client "FeedManager" and of its calendar
// "FeedBrowser". Every call is skipped while the scene has no such system.
#pragma once

#include <string>

#include "calls/overlay_calls.h"
#include "engine/signal.h"

namespace obb {

class SaveManager;

class FeedCalls {
 public:
  virtual ~FeedCalls() = default;
  // Posts the save's queue of ratings, one entry at a time.
  virtual void flush_pending_ratings(SaveManager& save) = 0;
  // The puzzle's in-game name ("Sep 4"), its band ("" when unknown) and the puzzle `step` places
  // away in play order ("" at either end and for an id the manifest does not hold).
  virtual std::string get_level_title(const std::string& feed_id) const = 0;
  virtual std::string get_level_band(const std::string& feed_id) const = 0;
  virtual std::string get_neighbor_id(const std::string& feed_id, int step) const = 0;
};

class FeedBrowserCalls : public OverlayCalls {
 public:
  virtual ~FeedBrowserCalls() = default;
  // Follows the scene's feed client (its services' `feed_client`).
  virtual void initialize() = 0;
  virtual void show_feed() = 0;
  // Plays the puzzle, downloading it first when needed; works while the calendar is hidden.
  virtual void play_feed_level(const std::string& feed_id) = 0;

  // The puzzle's files are cached and current: the controller starts it.
  Signal<std::string> feed_level_chosen;
};

}  // namespace obb

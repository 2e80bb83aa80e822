// The level flow's feed puzzles: opening the calendar, and the in-game previous and next among
// feed puzzles, which follow the feed's play order and fall back to the calendar at either end.
// The calendar and the feed client are reached through the scene's services.
#include "engine/console.h"
#include "gameplay/game_manager.h"
#include "progress/level_manager.h"

namespace obb {

void LevelFlow::_on_feed_requested() {
  FeedBrowserCalls* browser = gm_.feed_browser_calls();
  if (browser == nullptr) {
    console::print("ERROR: feed_browser is null!");
    return;
  }
  browser->show_feed();
}

void LevelFlow::_feed_step(int step) {
  FeedBrowserCalls* browser = gm_.feed_browser_calls();
  const LevelManager* lm = gm_.services->level_manager.get();
  if (browser == nullptr || lm == nullptr)
    return;
  const FeedCalls* f = gm_.feed();
  const std::string neighbor = f != nullptr ? f->get_neighbor_id(lm->current_feed_id, step) : "";
  if (neighbor.empty()) {
    browser->show_feed();
  } else {
    browser->play_feed_level(neighbor);
  }
}

}  // namespace obb

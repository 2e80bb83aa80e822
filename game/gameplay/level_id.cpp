// The stable name of the level in play, under which ratings are stored and sent.
#include "gameplay/game_manager.h"
#include "progress/level_manager.h"

namespace obb {

std::string GameManager::current_level_id() const {
  const LevelManager* lm = services->level_manager.get();
  if (lm == nullptr)
    return "";
  if (lm->feed_mode)
    return lm->current_feed_id;
  return "level_" + std::to_string(lm->current_level);
}

}  // namespace obb

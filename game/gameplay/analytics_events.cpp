// The gameplay's analytics events. Level numbers are the campaign's, also while a feed level is in
// play; a scene without a level manager sends a hint without one.
#include <fmt/format.h>

#include "gameplay/game_manager.h"
#include "progress/level_manager.h"

namespace obb {

void GameManager::log_level_start(int level) {
  if (AnalyticsCalls* a = analytics_calls())
    a->log_level_start(level);
}

void GameManager::_on_level_completed() {
  AnalyticsCalls* a = analytics_calls();
  const LevelManager* lm = services->level_manager.get();
  if (a == nullptr || lm == nullptr)
    return;
  const double difficulty = lm->get_current_difficulty();
  a->log_level_complete(lm->get_current_level(),
                        difficulty != 0.0 ? fmt::format("{}", difficulty) : "");
}

void GameManager::log_difficulty_rated(const std::string& level_id, int rating) {
  if (AnalyticsCalls* a = analytics_calls())
    a->log_event("difficulty_rated", {{"level_id", level_id}, {"rating", rating}});
}

}  // namespace obb

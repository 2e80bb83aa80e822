// What the hint system asks of the controller, and the controller's part in its events.
#include "board/grid.h"
#include "engine/console.h"
#include "gameplay/game_manager.h"
#include "progress/level_manager.h"

namespace obb {

HintSystemCalls* GameManager::hints() const {
  return services->hint_manager.get();
}

void GameManager::_on_hint_used(const std::string& hint_type) {
  AnalyticsCalls* a = analytics_calls();
  if (a == nullptr)
    return;
  const int kind = hint_type == "SHOW_NEXT_MOVE" ? 1 : hint_type == "SHOW_SOLUTION_STATE" ? 0 : -1;
  const LevelManager* lm = services->level_manager.get();
  a->log_hint_used(kind, lm != nullptr ? lm->get_current_level() : -1);
}

void GameManager::_on_hint_failed(const std::string& reason) {
  console::print("Hint failed: " + reason);
}

}  // namespace obb

// The events the gameplay reports to the global analytics object "AnalyticsManager". Every call is
// skipped while the run has none.
#pragma once

#include <string>

#include "engine/analytics_service.h"

namespace obb {

class AnalyticsCalls {
 public:
  virtual ~AnalyticsCalls() = default;
  virtual void log_event(const std::string& event_name, const analytics::Params& params) = 0;
  virtual void log_app_open() = 0;
  virtual void log_game_start() = 0;
  virtual void log_level_start(int level_number) = 0;
  virtual void log_level_complete(int level_number, const std::string& difficulty) = 0;
  virtual void log_tutorial_start() = 0;
  // hint_kind: 1 the next move, 0 the final shape; the level number is sent when it is 0 or more.
  virtual void log_hint_used(int hint_kind, int level_number) = 0;
};

}  // namespace obb

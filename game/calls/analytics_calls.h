// The events the gameplay reports to the global analytics object "AnalyticsManager". Every call is
// skipped while the run has none.
#pragma once

namespace obb {

class AnalyticsCalls {
 public:
  virtual ~AnalyticsCalls() = default;
  virtual void log_app_open() = 0;
  virtual void log_game_start() = 0;
};

}  // namespace obb

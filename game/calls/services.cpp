// The run's global systems, which every scene's services take.
#include "calls/services.h"

namespace obb {

SystemRef<AnalyticsCalls>& run_analytics() {
  static SystemRef<AnalyticsCalls> analytics;
  return analytics;
}

}  // namespace obb

// The global "AnalyticsManager": stands between the game and the platform's analytics service. On
// phones it sends each event (or prints it when no service binding exists); everywhere else it is
// switched off and drops every event silently.
#pragma once

#include <string>

#include "calls/analytics_calls.h"
#include "engine/analytics_service.h"
#include "engine/node.h"

namespace obb {

class AnalyticsManager : public Node, public AnalyticsCalls {
 public:
  static constexpr const char* GLOBAL_NAME = "AnalyticsManager";
  static constexpr std::size_t MAX_EVENT_NAME_LENGTH = 40;
  static constexpr std::size_t MAX_KEY_LENGTH = 40;
  static constexpr std::size_t MAX_TEXT_VALUE_LENGTH = 100;

  AnalyticsManager();

  bool is_enabled = true;
  analytics::ServiceBinding* analytics_plugin = nullptr;
  bool is_android = false;
  bool is_ios = false;
  bool is_mobile = false;

  void log_event(const std::string& event_name, const analytics::Params& params = {}) override;
  void log_app_open() override;
  void log_game_start() override;
  void log_level_start(int level_number) override;
  void log_level_complete(int level_number, const std::string& difficulty = "") override;
  void log_tutorial_start() override;
  // hint_kind: 1 the next move, 0 the final shape; the level number is sent when it is 0 or more.
  void log_hint_used(int hint_kind, int level_number = -1) override;

  static analytics::Params clean_parameters(const analytics::Params& params);

  void enter_tree() override;

 private:
  // Once, at the end of the entry frame or at the first event if that comes sooner.
  void find_service_binding();
  bool binding_searched_ = false;
};

}  // namespace obb

/*
 * Cleans the game's events and hands them to the platform's analytics binding. On entering the
 * tree, the object switches itself off unless the platform is Android or iOS, and log_event then
 * returns at once. The other log methods only build parameters and pass through log_event, which
 * checks the name, cleans the parameters, makes sure the binding was looked for, then sends the
 * event or prints it.
 */
#include "analytics/analytics_manager.h"

#include <cstddef>

#include "engine/console.h"
#include "engine/os.h"

namespace obb {
namespace {

// The first `count` characters of UTF-8 text (a cut never splits a character).
std::string first_characters(const std::string& text, std::size_t count) {
  // Counts the bytes that start a character and cuts just before the one that would exceed the
  // count. With count 2, "aéb" (4 bytes) stops at byte 3 and gives "aé".
  std::size_t chars = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if ((byte & 0xC0) != 0x80) {
      if (chars == count)
        return text.substr(0, i);
      ++chars;
    }
  }
  return text;
}

std::size_t character_count(const std::string& text) {
  std::size_t chars = 0;
  for (char c : text)
    chars += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return chars;
}

std::string hint_type_name(int hint_kind) {
  switch (hint_kind) {
    case 0:
      return "SHOW_SOLUTION_STATE";
    case 1:
      return "SHOW_NEXT_MOVE";
    default:
      return "UNKNOWN";
  }
}

// The replace handler swaps invalid UTF-8 for a replacement character; the default one would throw
// from inside a log call.
std::string dump_record(const analytics::Params& params) {
  return params.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace

AnalyticsManager::AnalyticsManager() : Node(GLOBAL_NAME) {}

void AnalyticsManager::enter_tree() {
  const std::string platform = os::platform_name();
  is_android = platform == "Android";
  is_ios = platform == "iOS";
  is_mobile = is_android || is_ios;
  if (!is_mobile) {
    console::print("AnalyticsManager: Desktop platform detected - Analytics disabled");
    is_enabled = false;
    return;
  }
  call_deferred([this] { find_service_binding(); });
}

void AnalyticsManager::find_service_binding() {
  if (binding_searched_)
    return;
  // Set before the search, so a search that finds nothing is not repeated on later events.
  binding_searched_ = true;
  if (analytics::ServiceBinding* wrapper = analytics::wrapper()) {
    analytics_plugin = wrapper;
    return;
  }
  for (analytics::ServiceBinding* native : analytics::native_singletons()) {
    if (native != nullptr && native->has_method("logEvent")) {
      analytics_plugin = native;
      return;
    }
  }
}

void AnalyticsManager::log_event(const std::string& event_name, const analytics::Params& params) {
  if (!is_enabled)
    return;
  // The limit counts characters, not bytes: a name of 40 accented letters passes, one of 41 is
  // dropped.
  if (event_name.empty() || character_count(event_name) > MAX_EVENT_NAME_LENGTH) {
    console::print("AnalyticsManager: Invalid event name: " + event_name);
    return;
  }
  const analytics::Params cleaned = clean_parameters(params);
  // The first scene's controller may send before the end of the frame this object entered in.
  find_service_binding();
  if (analytics_plugin == nullptr) {
    console::print("AnalyticsManager Event: " + event_name + " | Params: " + dump_record(cleaned));
    return;
  }
  if (analytics_plugin->has_method("logEvent"))
    analytics_plugin->call("logEvent", event_name, cleaned);
  else if (analytics_plugin->has_method("log_event"))
    analytics_plugin->call("log_event", event_name, cleaned);
  else
    analytics_plugin->call("logEvent", event_name, cleaned);
}

analytics::Params AnalyticsManager::clean_parameters(const analytics::Params& params) {
  analytics::Params cleaned = analytics::Params::object();
  if (!params.is_object())
    return cleaned;
  for (auto it = params.begin(); it != params.end(); ++it) {
    // Keys are cut first, then spaces replaced. Keys that become equal this way, such as "a b" and
    // "a_b", share one entry and the later value wins.
    std::string key = first_characters(it.key(), MAX_KEY_LENGTH);
    for (char& c : key) {
      if (c == ' ')
        c = '_';
    }
    // Numbers and booleans keep their type. Null, arrays and objects become JSON text, so [1,2] is
    // sent as the string "[1,2]", cut to the same length as other texts.
    const analytics::Params& value = it.value();
    if (value.is_string())
      cleaned[key] = first_characters(value.get<std::string>(), MAX_TEXT_VALUE_LENGTH);
    else if (value.is_number() || value.is_boolean())
      cleaned[key] = value;
    else
      cleaned[key] = first_characters(dump_record(value), MAX_TEXT_VALUE_LENGTH);
  }
  return cleaned;
}

void AnalyticsManager::log_app_open() {
  log_event("app_open");
}

void AnalyticsManager::log_game_start() {
  log_event("game_start");
}

void AnalyticsManager::log_level_start(int level_number) {
  log_event("level_start", {{"level_number", level_number}});
}

void AnalyticsManager::log_level_complete(int level_number, const std::string& difficulty) {
  analytics::Params params = {{"level_number", level_number}};
  // An empty difficulty leaves the key out instead of sending an empty text.
  if (!difficulty.empty())
    params["difficulty"] = difficulty;
  log_event("level_complete", params);
}

void AnalyticsManager::log_tutorial_start() {
  log_event("tutorial_begin");
}

void AnalyticsManager::log_hint_used(int hint_kind, int level_number) {
  analytics::Params params = {{"hint_type", hint_type_name(hint_kind)}};
  if (level_number >= 0)
    params["level_number"] = level_number;
  log_event("hint_used", params);
}

}  // namespace obb

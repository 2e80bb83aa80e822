/*
 * Checks when AnalyticsManager sends events, through which binding and operation, and how it
 * shapes names and parameters on the way. A test installs recording bindings, then start_on sets
 * the platform, adds the manager to the tree and runs a frame; that order matters, as the lookup
 * is finished only after the frame. Logged events end up in the binding's calls or in the console
 * capture, where they are compared. The platform source and the installed bindings live outside
 * the fixture, so its destructor resets them for the next test.
 */
#include "analytics/analytics_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/console.h"
#include "engine/os.h"
#include "engine/scene_tree.h"

namespace obb {
namespace {

// A service binding that records every call, offering only the operations it is given.
class RecordingBinding : public analytics::ServiceBinding {
 public:
  explicit RecordingBinding(std::vector<std::string> methods) : methods_(std::move(methods)) {}
  bool has_method(const std::string& method) const override {
    for (const std::string& m : methods_) {
      if (m == method)
        return true;
    }
    return false;
  }
  void call(const std::string& method, const std::string& event,
            const analytics::Params& params) override {
    calls.push_back({method, event, params});
  }
  struct Call {
    std::string method;
    std::string event;
    analytics::Params params;
  };
  std::vector<Call> calls;

 private:
  std::vector<std::string> methods_;
};

class AnalyticsManagerTest : public ::testing::Test {
 protected:
  // The bindings are locals of the test bodies and already gone here, so their pointers are taken
  // out before tree_ is destroyed.
  ~AnalyticsManagerTest() override {
    os::set_platform_name_source({});
    analytics::install_bindings(nullptr, {});
  }
  // The global object entered on `platform`, one frame run so its binding lookup is done.
  AnalyticsManager* start_on(const std::string& platform) {
    // The platform is captured by copy, because the source may be called after this function has
    // returned.
    os::set_platform_name_source([platform] { return platform; });
    auto* manager = tree_.root()->add_child(std::make_unique<AnalyticsManager>());
    tree_.frame(1.0 / 60.0);
    return manager;
  }

  SceneTree tree_;
};

TEST_F(AnalyticsManagerTest, EveryPlatformButPhonesIsSwitchedOffAndSilent) {
  RecordingBinding binding({"logEvent"});
  analytics::install_bindings(&binding, {});
  for (const char* platform : {"Linux", "Web", "Windows", "macOS"}) {
    SCOPED_TRACE(platform);
    console::Capture console;
    AnalyticsManager* manager = start_on(platform);
    EXPECT_FALSE(manager->is_enabled);
    EXPECT_TRUE(
        console.contains("AnalyticsManager: Desktop platform detected - Analytics disabled"));
    console.clear();
    manager->log_app_open();
    // Even an invalid name prints nothing, so being switched off is settled before the name is
    // checked.
    manager->log_event("");
    EXPECT_TRUE(console.lines().empty());
    tree_.root()->remove_child(manager);
  }
  EXPECT_TRUE(binding.calls.empty());
}

TEST_F(AnalyticsManagerTest, EventsOfTheGameReachTheBindingWithTheirParameters) {
  RecordingBinding binding({"logEvent"});
  analytics::install_bindings(&binding, {});
  AnalyticsManager* manager = start_on("Android");
  ASSERT_TRUE(manager->is_android && manager->is_mobile && !manager->is_ios);
  ASSERT_EQ(manager->analytics_plugin, &binding);

  manager->log_app_open();
  manager->log_game_start();
  manager->log_level_start(4);
  manager->log_level_complete(4, "3.5");
  manager->log_level_complete(5);
  manager->log_tutorial_start();
  // These three cover a known hint with a level, a known one without, and an unknown one. A level
  // left out gives no level_number, while a level of 0 is sent like others.
  manager->log_hint_used(1, 7);
  manager->log_hint_used(0);
  manager->log_hint_used(9, 0);
  manager->log_event("difficulty_rated", {{"level_id", "level_4"}, {"rating", 5}});

  using P = analytics::Params;
  const std::vector<std::pair<std::string, P>> expected = {
      {"app_open", P::object()},
      {"game_start", P::object()},
      {"level_start", {{"level_number", 4}}},
      {"level_complete", {{"level_number", 4}, {"difficulty", "3.5"}}},
      {"level_complete", {{"level_number", 5}}},
      {"tutorial_begin", P::object()},
      {"hint_used", {{"hint_type", "SHOW_NEXT_MOVE"}, {"level_number", 7}}},
      {"hint_used", {{"hint_type", "SHOW_SOLUTION_STATE"}}},
      {"hint_used", {{"hint_type", "UNKNOWN"}, {"level_number", 0}}},
      {"difficulty_rated", {{"level_id", "level_4"}, {"rating", 5}}},
  };
  ASSERT_EQ(binding.calls.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].first);
    EXPECT_EQ(binding.calls[i].method, "logEvent");
    EXPECT_EQ(binding.calls[i].event, expected[i].first);
    EXPECT_EQ(binding.calls[i].params, expected[i].second);
  }
}

TEST_F(AnalyticsManagerTest, EventNamesOfOneToFortyCharactersAreSent) {
  RecordingBinding binding({"logEvent"});
  analytics::install_bindings(&binding, {});
  AnalyticsManager* manager = start_on("iOS");
  console::Capture console;
  manager->log_event(std::string(40, 'e'));
  manager->log_event(std::string(41, 'e'));
  manager->log_event("");
  // Only the name of 40 characters passes; 41 is one too many and is refused whole, not cut.
  ASSERT_EQ(binding.calls.size(), 1u);
  EXPECT_EQ(binding.calls[0].event, std::string(40, 'e'));
  EXPECT_TRUE(console.contains("AnalyticsManager: Invalid event name: " + std::string(41, 'e')));
}

TEST_F(AnalyticsManagerTest, CleaningCutsKeysAndTextsAndTurnsOtherValuesIntoText) {
  const analytics::Params cleaned = AnalyticsManager::clean_parameters({
      {"level number", 3},
      {std::string(45, 'k'), true},
      {"text", std::string(120, 't')},
      {"real", 2.5},
      {"list", {1, 2}},
      {"accented", std::string(99, 'a') + "\xC3\xA9\xC3\xA9"},
  });
  // Keys are cut from 45 to 40 characters and texts from 120 to 100. The accented text has 99 + 2
  // characters, the last two of two bytes each; the limit counts characters, so one of them stays,
  // whole, and the result is 101 bytes long.
  const analytics::Params expected = {
      {"level_number", 3},
      {std::string(40, 'k'), true},
      {"text", std::string(100, 't')},
      {"real", 2.5},
      {"list", "[1,2]"},
      {"accented", std::string(99, 'a') + "\xC3\xA9"},
  };
  EXPECT_EQ(cleaned, expected);
}

TEST_F(AnalyticsManagerTest, BindingLookupAndOperationChoice) {
  struct Case {
    const char* name;
    std::vector<std::string> wrapper_methods;  // empty: no wrapper installed
    // Decides alone whether the wrapper is installed; the third case installs one that has no
    // methods at all.
    bool install_wrapper;
    std::vector<std::string> native_methods;
    const char* expected_method;  // "" : console only
  };
  // A wrapper is taken whatever it offers, and is called with logEvent unless it has only
  // log_event. A native binding has to offer logEvent to be taken.
  const std::vector<Case> cases = {
      {"wrapper with logEvent", {"logEvent", "log_event"}, true, {}, "logEvent"},
      {"wrapper with only log_event", {"log_event"}, true, {}, "log_event"},
      {"wrapper without either is still taken", {}, true, {"logEvent"}, "logEvent"},
      {"native singleton with logEvent", {}, false, {"logEvent"}, "logEvent"},
      {"native singleton without logEvent is skipped", {}, false, {"log_event"}, ""},
      {"nothing", {}, false, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingBinding wrapper(c.wrapper_methods);
    RecordingBinding native(c.native_methods);
    analytics::install_bindings(c.install_wrapper ? &wrapper : nullptr,
                                c.native_methods.empty()
                                    ? std::vector<analytics::ServiceBinding*>{}
                                    : std::vector<analytics::ServiceBinding*>{&native});
    AnalyticsManager* manager = start_on("Android");
    console::Capture console;
    manager->log_event("app_open", {{"a", 1}});
    const std::vector<RecordingBinding::Call>& calls =
        c.install_wrapper ? wrapper.calls : native.calls;
    if (std::string(c.expected_method).empty()) {
      // With no usable binding the event is printed instead, its parameters as compact JSON.
      EXPECT_TRUE(wrapper.calls.empty() && native.calls.empty());
      EXPECT_TRUE(console.contains(R"(AnalyticsManager Event: app_open | Params: {"a":1})"));
    } else {
      ASSERT_EQ(calls.size(), 1u);
      EXPECT_EQ(calls[0].method, c.expected_method);
    }
    // Takes the manager out before the bindings it may point to go out of scope at the end of this
    // round.
    tree_.root()->remove_child(manager);
  }
}

}  // namespace
}  // namespace obb

// The systems of one scene, by type: what the scene provides, what its controller makes at
// start-up, and the run's global analytics object. The app builds one for each scene (app/scenes)
// and hands it to the controller and to every system that calls another; each system reaches the
// others here, never by node name. Every entry may be empty (a scene without a HUD, a build
// without the feed): a caller skips what it needs then. The node names stay the systems' names in
// the tree, for the dump and the scripts.
#pragma once

#include <memory>
#include <type_traits>

#include "calls/analytics_calls.h"
#include "calls/feed_calls.h"
#include "calls/hint_calls.h"
#include "calls/hint_system_calls.h"
#include "calls/hud_calls.h"
#include "calls/level_select_calls.h"
#include "calls/menu_calls.h"
#include "calls/overlay_calls.h"
#include "calls/sound_calls.h"
#include "calls/splash_calls.h"
#include "calls/system_ref.h"

namespace obb {

class FeedManager;
class Grid;
class LevelManager;
class SaveManager;
class SolutionLoader;

struct Services {
  // Given by the scene: the board "Grid", the "SoundManager", the HUD "UI", the "LevelManager"
  // and the title scene's "SplashController".
  Handle<Grid> grid;
  SystemRef<SoundCalls> sound_manager;
  SystemRef<HudCalls> ui;
  SystemRef<OverlayCalls> ui_overlays;  // the HUD's own overlays (its hint menu), when it has any
  Handle<LevelManager> level_manager;
  SystemRef<SplashCalls> splash_controller;

  // Made by the controller at start-up.
  Handle<SaveManager> save_manager;
  SystemRef<MenuCalls> menu_manager;
  SystemRef<LevelSelectCalls> level_select_manager;
  SystemRef<FeedCalls> feed_manager;
  Handle<FeedManager> feed_client;  // the same feed system, for the calendar's own use
  SystemRef<FeedBrowserCalls> feed_browser;
  Handle<SolutionLoader> solution_loader;
  SystemRef<HintSystemCalls> hint_manager;
  SystemRef<HintCalls> hint_requests;  // the hint manager's answers to the HUD's hint menu

  // The run's global "AnalyticsManager".
  SystemRef<AnalyticsCalls> analytics;

  // The HUD, with its overlays when its class has any.
  template <class Hud>
  void set_ui(Hud* hud) {
    ui = hud;
    if constexpr (std::is_base_of_v<OverlayCalls, Hud>) {
      ui_overlays = hud;
    } else {
      ui_overlays.reset();
    }
  }
};

// The global analytics object of the run, once it is made; every scene's services take it.
SystemRef<AnalyticsCalls>& run_analytics();

}  // namespace obb

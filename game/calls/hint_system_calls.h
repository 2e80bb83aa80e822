// What the controller, the tutorial and the HUD's completion text ask of the scene's hint manager
// beyond the hint menu's requests (HintCalls), and the events it announces. Every call is skipped
// while the scene has none.
#pragma once

#include <string>

#include "calls/system_ref.h"
#include "engine/signal.h"

namespace obb {

class HintHost;
class Label;
class Node;
class SolutionLoader;

class HintSystemCalls {
 public:
  virtual ~HintSystemCalls() = default;

  // Keeps the controller and the solution holder; loads the current level's solution and its
  // atlas.
  virtual void initialize(SystemRef<HintHost> game_manager, SolutionLoader* solution_loader) = 0;
  // The overlay every hint visual is drawn on moves under `parent`.
  virtual void set_hint_overlay_parent(Node* parent) = 0;
  // A level started (its pieces are built).
  virtual void reset_for_new_level() = 0;
  // A slide finished (the merge search has been started).
  virtual void on_player_move_made() = 0;
  // The tutorial's hint: the next move, neither counted nor announced.
  virtual void show_next_move_hint() = 0;
  // A text below the top bar, on the hint overlay (the tutorial's completion text uses it too).
  virtual Label* create_hint_label(const std::string& text) = 0;

  // A hint was given; the kind's name ("SHOW_NEXT_MOVE", "SHOW_SOLUTION_STATE", "UNKNOWN").
  Signal<std::string> hint_used;
  // No hint could be given; the reason the player is shown.
  Signal<std::string> hint_failed;
};

}  // namespace obb

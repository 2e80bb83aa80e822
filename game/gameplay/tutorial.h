// The tutorial: campaign level 0 played with the hint system showing the next move by itself,
// under the label "Tutorial". Solving it shows the closing text and 3.0 s later goes on at level 1;
// any navigation away leaves it at once. A reset of level 0 keeps the tutorial running and starts
// its guided play over (the first hint 1.0 s later), except while the closing text is up. Its waits
// check only that the same run of the tutorial is still going, so a tutorial left during a wait is
// not ended again later, and a reset during the closing text still goes on at level 1. The
// controller owns one and forwards its tutorial operations to it.
#pragma once

#include <functional>

#include "calls/services.h"
#include "engine/node.h"

namespace obb {

class Tutorial {
 public:
  static constexpr double FIRST_HINT_DELAY_S = 1.0;
  static constexpr double EXIT_DELAY_S = 3.0;
  static constexpr const char* LABEL = "Tutorial";

  // `timers`: the node whose timers and end-of-frame calls the waits use (the controller);
  // `services`: the scene's hint system, HUD, analytics and level manager; `leave_completion`:
  // ends the solve's completion sequence, as leaving the tutorial does.
  Tutorial(Node& timers, const Services& services, std::function<void()> leave_completion);

  bool running() const { return is_tutorial_mode_; }
  bool ending() const { return tutorial_ending_; }
  bool completed() const { return tutorial_completed_; }
  int step() const { return tutorial_step_; }

  void start();
  void start_flow();
  // After a reset of level 0 in the tutorial: its guided play starts over, as at the start.
  void restart_hints();
  void handle_move();
  void complete();
  void exit();
  void abandon();

 private:
  // The flags back to the ordinary game's.
  void clear();

  Node& timers_;
  const Services& services_;
  std::function<void()> leave_completion_;
  bool is_tutorial_mode_ = false;
  bool tutorial_ending_ = false;
  bool tutorial_completed_ = false;
  int tutorial_step_ = 0;
  // Counts tutorial starts; a tutorial wait ends when the run it began in is over.
  int run_ = 0;
};

}  // namespace obb

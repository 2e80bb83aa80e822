// "SplashController": plays the title sequence, a table of timed steps. Letter pieces slide in
// from the sides to assemble the last word, the letters of the other words drop into place one
// after another, all letters merge into one piece that lights up, and the play scene takes over.
// A tap skips it. Every step that waited first checks that the sequence still runs in the title
// scene in play; once it has ended (finished or skipped) nothing more starts.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "calls/splash_calls.h"
#include "calls/splash_host.h"
#include "calls/system_ref.h"
#include "engine/node.h"
#include "engine/object.h"
#include "pieces/polyomino.h"

namespace obb {

class SplashController : public Node, public SplashCalls {
 public:
  struct Step {
    double wait = 0.0;  // seconds before the action, divided by animation_speed
    std::string action;
  };
  static constexpr double DROP_SPACING_S = 0.08;
  static constexpr double SLIDE_POLL_S = 0.1;
  static constexpr double SLIDE_WAIT_LIMIT_S = 5.0;

  // `controller`: the title scene's controller, whose pieces the sequence moves.
  explicit SplashController(SystemRef<SplashHost> controller);

  double animation_speed = 1.0;
  bool skip_enabled = true;
  SystemRef<SplashHost> game_manager;
  int sequence_index = 0;
  bool is_animating = true;
  bool skip_requested = false;
  int slides_in_progress = 0;
  std::vector<Step> sequence;

  // The eleven steps of the title.
  static std::vector<Step> default_sequence();

  void initialize() override;
  void start_splash_animation();
  void execute_next_step();
  void slide_wave_1();
  void slide_wave_2();
  void slide_wave_3();
  void drop_word_letters(const std::string& label, const std::vector<int>& ids);
  // Polls every 0.1 s until no slide of the sequence is running, at most 5.0 s; then `done`.
  void wait_for_all_slides(std::function<void()> done);
  // Merges all letters, lets the merged piece settle and light up; then `done`.
  void do_super_merge(std::function<void()> done);
  void trigger_celebration();
  void fade_and_transition();
  void finish_animation();

  bool unhandled_input(const InputEvent& event) override;
  void enter_tree() override;

 private:
  // The controller that handed itself over, as the sequence reaches it.
  SplashHost* host() const { return game_manager.get(); }
  // True while the sequence runs and its title scene is the one in play.
  bool still_running() const;
  void run_action(const std::string& action);
  // Every live piece with the id slides (a wave), or only the first (a drop).
  void slide_pieces(int id, Cell direction, bool first_only);
  void drop_letter(const std::string& label, const std::vector<int>& ids, size_t index);
  void poll_slides(double waited, std::function<void()> done);
  // `then` after `seconds`, unless the sequence has ended meanwhile.
  void after(double seconds, std::function<void()> then);
};

}  // namespace obb

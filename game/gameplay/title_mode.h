// The title scene's side of the controller: its start (the relaunch window, the title board), the
// end of the title sequence and the switch to the play scene. It answers the title sequence's
// questions (SplashHost) with the controller's pieces. The controller owns one and forwards its
// title operations to it.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "calls/splash_host.h"
#include "engine/node.h"
#include "obb/types.h"

namespace obb {

class GameManager;

class TitleMode : public SplashHost {
 public:
  // A start less than this many seconds after the app last went to the background skips the
  // title.
  static constexpr int SPLASH_SKIP_WINDOW_S = 1800;
  // The scene the title switches to; the app registers it before the first scene starts.
  using SceneFactory = std::function<std::unique_ptr<Node>()>;
  static void set_play_scene_factory(SceneFactory factory);

  explicit TitleMode(GameManager& controller);

  bool has_played() const { return splash_has_played_; }

  // The title's start-up, after the common steps.
  void start();
  // Switches to the play scene at the end of the frame.
  void skip();
  // Back from the background: a title that has played switches on.
  void on_resumed();
  void transition_to_main_game();
  // Each cell mirrored about the middle of the cells' own horizontal extent.
  static std::vector<Cell> flip_tiles_horizontal(const std::vector<Cell>& tiles);

  // The title sequence's questions.
  const std::vector<Handle<Polyomino>>& get_all_polyominoes() const override;
  bool is_live_piece(Handle<Polyomino> piece) const override;
  void merge_all_adjacent_pieces(std::function<void(Polyomino*)> done) override;
  void _on_splash_animation_complete() override;

 private:
  // The letters stand where the title level puts them; slides end without merging.
  void build_title_board();

  GameManager& controller_;
  bool splash_has_played_ = false;
};

}  // namespace obb

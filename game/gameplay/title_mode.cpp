// The title mode's start, the relaunch skip, the title board, and the switch to the play scene.
#include "gameplay/title_mode.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "board/grid.h"
#include "engine/console.h"
#include "engine/scene_tree.h"
#include "gameplay/game_manager.h"
#include "progress/save_manager.h"
#include "progress/title_level.h"

namespace obb {

namespace {
// A function-local static is built on first use, so a factory can be registered during static
// initialisation of another file. Until then it is empty, which transition_to_main_game() checks
// for.
TitleMode::SceneFactory& play_scene_factory() {
  static TitleMode::SceneFactory factory;
  return factory;
}
}  // namespace

void TitleMode::set_play_scene_factory(SceneFactory factory) {
  play_scene_factory() = std::move(factory);
}

TitleMode::TitleMode(GameManager& controller) : controller_(controller) {}

void TitleMode::start() {
  // Comes before both skip checks: it creates a save manager if the scene has none and loads it,
  // and the pause time is asked of that manager.
  controller_.initialize_save_system();
  if (splash_has_played_) {
    skip();
    return;
  }
  const Handle<SaveManager>& save = controller_.services->save_manager;
  const std::int64_t since_pause =
      save.alive() ? save->seconds_since_pause() : SaveManager::NEVER_PAUSED_SECONDS;
  // The bound is strict: 1799 s skips the title, 1800 s plays it.
  if (since_pause < SPLASH_SKIP_WINDOW_S) {
    console::print(
        fmt::format("Relaunched {} s after backgrounding - skipping splash", since_pause));
    // Marks the title as played although it never ran, so on_resumed() also goes straight on to
    // the play scene.
    splash_has_played_ = true;
    skip();
    return;
  }
  build_title_board();
}

void TitleMode::skip() {
  // Deferred so that the caller finishes before the scene holding this controller is replaced.
  controller_.call_deferred([this] { transition_to_main_game(); });
}

void TitleMode::on_resumed() {
  if (splash_has_played_)
    skip();
}

void TitleMode::build_title_board() {
  controller_.disable_auto_merge = true;
  const std::optional<TitleLevel> level = load_title_level();
  if (!level) {
    console::print("ERROR: Failed to load splash level");
    transition_to_main_game();
    return;
  }
  if (Grid* g = controller_.services->grid.get()) {
    g->grid_size = level->grid_size;
    // The board model and the drawn grid each hold a size; both take the level's before the pieces
    // are created.
    controller_.live_board().set_size(level->grid_size);
    g->use_gradient_background = false;
    g->disable_screen_fitting = false;
    g->hide_border = true;
    g->hide_playfield_background = true;
    // The grid is looked up again in the next frame instead of capturing g, which may be gone by
    // then.
    controller_.call_next_frame([this] {
      if (Grid* later = controller_.services->grid.get())
        later->resize_to_fit_screen();
    });
  }
  for (const PieceRecord& r : level->pieces) {
    // Each piece is mirrored within its own extent, so it keeps its columns; the board as a whole
    // is not mirrored.
    const std::vector<Cell> cells =
        controller_.debug_flip_splash_horizontal ? flip_tiles_horizontal(r.tiles) : r.tiles;
    controller_.create_polyomino(cells, r.color, r.piece_type, r.poly_id);
  }
  console::print(
      fmt::format("Splash screen loaded: {} letter polyominoes", controller_.polyominoes.size()));
  // Comes last because the title sequence asks for the pieces through get_all_polyominoes(), and
  // they exist only now.
  if (SplashCalls* splash = controller_.services->splash_controller.get())
    splash->initialize();
}

void TitleMode::_on_splash_animation_complete() {
  // Set before the switch: if no play scene can be opened now, the next on_resumed() tries again.
  splash_has_played_ = true;
  transition_to_main_game();
}

void TitleMode::transition_to_main_game() {
  const SceneFactory& factory = play_scene_factory();
  SceneTree* tree = controller_.tree();
  if (tree == nullptr || !factory) {
    console::print("ERROR: No play scene to switch to");
    return;
  }
  tree->change_scene(factory);
}

std::vector<Cell> TitleMode::flip_tiles_horizontal(const std::vector<Cell>& tiles) {
  // With no cells, minmax_element returns end iterators, which must not be dereferenced.
  if (tiles.empty())
    return tiles;
  const auto [lo, hi] =
      std::minmax_element(tiles.begin(), tiles.end(), [](Cell a, Cell b) { return a.x < b.x; });
  // Subtracting from lowest plus highest x swaps the two ends: x values 2, 3, 5 give sum 7 and
  // become 5, 4, 2. Order and y stay the same.
  const int sum = lo->x + hi->x;
  std::vector<Cell> flipped;
  flipped.reserve(tiles.size());
  for (const Cell& c : tiles)
    flipped.push_back({sum - c.x, c.y});
  return flipped;
}

const std::vector<Handle<Polyomino>>& TitleMode::get_all_polyominoes() const {
  return controller_.polyominoes;
}

bool TitleMode::is_live_piece(Handle<Polyomino> piece) const {
  return controller_.is_live_piece(piece);
}

void TitleMode::merge_all_adjacent_pieces(std::function<void(Polyomino*)> done) {
  controller_.merge_all_adjacent_pieces(std::move(done));
}

}  // namespace obb

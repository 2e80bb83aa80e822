// The title scene's side of the controller: its start (the relaunch window, the title board), the
// end of the title sequence and the switch to the play scene.
#include <fmt/format.h>

#include <algorithm>

#include "board/grid.h"
#include "engine/console.h"
#include "engine/scene_tree.h"
#include "gameplay/game_manager.h"
#include "progress/save_manager.h"
#include "progress/title_level.h"

namespace obb {

namespace {
GameManager::SceneFactory& play_scene_factory() {
  static GameManager::SceneFactory factory;
  return factory;
}
}  // namespace

void GameManager::set_play_scene_factory(SceneFactory factory) {
  play_scene_factory() = std::move(factory);
}

void GameManager::initialize_splash_screen() {
  initialize_save_system();
  if (splash_has_played) {
    skip_title();
    return;
  }
  const std::int64_t since_pause = services->save_manager.alive()
                                       ? services->save_manager->seconds_since_pause()
                                       : SaveManager::NEVER_PAUSED_SECONDS;
  if (since_pause < SPLASH_SKIP_WINDOW_S) {
    console::print(
        fmt::format("Relaunched {} s after backgrounding - skipping splash", since_pause));
    splash_has_played = true;
    skip_title();
    return;
  }
  build_title_board();
}

void GameManager::skip_title() {
  call_deferred([this] { transition_to_main_game(); });
}

// The letters stand where the title level puts them; slides end without merging.
void GameManager::build_title_board() {
  disable_auto_merge = true;
  const std::optional<TitleLevel> level = load_title_level();
  if (!level) {
    console::print("ERROR: Failed to load splash level");
    transition_to_main_game();
    return;
  }
  if (Grid* g = services->grid.get()) {
    g->grid_size = level->grid_size;
    g->use_gradient_background = false;
    g->disable_screen_fitting = false;
    g->hide_border = true;
    g->hide_playfield_background = true;
    call_next_frame([this] {
      if (Grid* later = services->grid.get())
        later->resize_to_fit_screen();
    });
  }
  for (const PieceRecord& r : level->pieces) {
    const std::vector<Cell> cells =
        debug_flip_splash_horizontal ? flip_tiles_horizontal(r.tiles) : r.tiles;
    create_polyomino(cells, r.color, r.piece_type, r.poly_id);
  }
  console::print(fmt::format("Splash screen loaded: {} letter polyominoes", polyominoes.size()));
  if (SplashCalls* splash = services->splash_controller.get())
    splash->initialize();
}

void GameManager::_on_splash_animation_complete() {
  splash_has_played = true;
  transition_to_main_game();
}

void GameManager::transition_to_main_game() {
  const SceneFactory& factory = play_scene_factory();
  if (tree() == nullptr || !factory) {
    console::print("ERROR: No play scene to switch to");
    return;
  }
  tree()->change_scene(factory);
}

std::vector<Cell> GameManager::flip_tiles_horizontal(const std::vector<Cell>& tiles) {
  if (tiles.empty())
    return tiles;
  const auto [lo, hi] =
      std::minmax_element(tiles.begin(), tiles.end(), [](Cell a, Cell b) { return a.x < b.x; });
  const int sum = lo->x + hi->x;
  std::vector<Cell> flipped;
  flipped.reserve(tiles.size());
  for (const Cell& c : tiles)
    flipped.push_back({sum - c.x, c.y});
  return flipped;
}

}  // namespace obb

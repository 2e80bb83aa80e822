// Building the board from a level file, clearing it, and the fallback piece set for levels that
// cannot be read. The model takes the level's size and barrier cells when the level is built.
#include <utility>

#include <fmt/format.h>

#include "board/grid.h"
#include "engine/console.h"
#include "gameplay/game_manager.h"
#include "progress/level_loader.h"
#include "progress/level_manager.h"
#include "puzzle/level_file.h"

namespace obb {

namespace {
constexpr Color BLUE{0.0, 0.0, 1.0, 1.0};
constexpr Color RED{1.0, 0.0, 0.0, 1.0};
constexpr Color GREEN{0.0, 1.0, 0.0, 1.0};
constexpr Color YELLOW{1.0, 1.0, 0.0, 1.0};
constexpr Color GREY{190.0 / 255.0, 190.0 / 255.0, 190.0 / 255.0, 1.0};
}  // namespace

bool GameManager::load_level(const std::string& path) {
  std::optional<puzzle::LevelFile> read = LevelLoader::load_level_from_json(path);
  LevelManager* lm = services->level_manager.get();
  // The level manager keeps what was read for as long as the level is played.
  if (lm != nullptr)
    lm->keep_loaded_level(path, std::move(read));
  const puzzle::LevelFile* level =
      lm != nullptr ? lm->get_loaded_level(path) : (read ? &*read : nullptr);
  if (level == nullptr) {
    console::print("Failed to load level: " + path);
    return false;
  }
  clear_level();
  const int size = LevelLoader::get_grid_size_from_level(*level);
  play_model_.start_level(size, puzzle::hint_board(*level).barriers);
  if (Grid* g = services->grid.get()) {
    g->grid_size = size;
    g->resize_to_fit_screen();
  }
  if (lm != nullptr)
    lm->current_difficulty = LevelLoader::get_difficulty_from_level(*level);
  building_level_ = true;
  for (const PieceRecord& r : LevelLoader::convert_level_to_polyominoes(*level)) {
    create_polyomino(r.tiles, r.color, r.piece_type, r.poly_id);
  }
  building_level_ = false;
  ensure_proper_z_order();
  redraw_barriers();
  Grid* g = services->grid.get();
  if (g != nullptr)
    g->queue_redraw();
  update_masking_overlay();
  // The background follows the new pieces' colours; but for the solid type only once the pieces
  // are complete, a frame later.
  if (g != nullptr) {
    if (g->gradient_type == "solid") {
      g->trigger_color_adaptation();
    } else {
      call_next_frame([this] {
        if (Grid* later = services->grid.get())
          later->trigger_color_adaptation();
      });
    }
  }
  return true;
}

void GameManager::clear_level() {
  ++level_serial_;  // every wait begun on the old board ends here
  for (const Handle<Polyomino>& h : polyominoes) {
    if (Polyomino* p = h.get())
      p->queue_free();
  }
  polyominoes.clear();
  play_model_.clear();
  input_.clear_selection();
  input_.clear_drag();
  if (Grid* g = services->grid.get())
    g->queue_redraw();
  update_masking_overlay();
}

std::string GameManager::current_level_path() const {
  if (const LevelManager* lm = services->level_manager.get())
    return lm->get_current_level_path();
  return DEFAULT_LEVEL_PATH;
}

void GameManager::load_current_level() {
  if (load_level(current_level_path()))
    return;
  const int number =
      services->level_manager.alive() ? services->level_manager->get_current_level() : 1;
  console::print(fmt::format("Failed to load level {}, loading test pieces", number));
  clear_level();
  create_test_pieces();
}

void GameManager::create_test_pieces() {
  create_polyomino({{1, 1}, {2, 1}, {3, 1}, {4, 1}}, BLUE, puzzle::PieceType::movable(), 0);
  create_polyomino({{6, 1}, {6, 2}, {6, 3}, {6, 4}}, RED, puzzle::PieceType::movable(), 1);
  create_polyomino({{1, 3}, {1, 4}, {2, 4}}, GREEN, puzzle::PieceType::movable(), 2);
  create_polyomino({{4, 3}}, YELLOW, puzzle::PieceType::movable(), 3);
  create_polyomino({{0, 2}}, GREY, puzzle::PieceType::barrier(), -1);
  create_polyomino({{8, 2}}, GREY, puzzle::PieceType::barrier(), -1);
}

}  // namespace obb

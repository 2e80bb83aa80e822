// The boards the hints work on. The level's file, as the level manager keeps it from when the
// board was built, gives the initial board; the controller's model gives the live board, with the
// board size and the barrier cells the file gave.
#include <fmt/format.h>

#include "engine/console.h"
#include "engine/files.h"
#include "hints/hint_manager.h"
#include "progress/level_manager.h"
#include "puzzle/level_file.h"
#include "puzzle/solution_file.h"

namespace obb {

namespace {
// The current level's file as it was read when its board was built; nullptr when it could not be.
const puzzle::LevelFile* current_level_file(const LevelManager* lm) {
  return lm != nullptr ? lm->get_loaded_level(lm->get_level_json_path(lm->get_current_level()))
                       : nullptr;
}

std::string cells_text(const std::vector<Cell>& cells) {
  std::string out = "[";
  for (const Cell& c : cells)
    out += fmt::format("{}({}, {})", out.size() > 1 ? ", " : "", c.x, c.y);
  return out + "]";
}
}  // namespace

puzzle::Board HintManager::load_initial_level_state() const {
  const puzzle::LevelFile* level = current_level_file(level_manager());
  return level != nullptr ? puzzle::hint_board(*level) : puzzle::Board{};
}

// The size and barriers are the model's, as the level's file gave them when its board was built.
void HintManager::load_barriers_from_level() {
  barriers_loaded = true;
  const HintHost* h = host();
  const puzzle::Board board = h != nullptr ? h->current_board() : puzzle::Board{};
  cached_grid_size_ = board.size;
  cached_barriers = board.barriers;
  // The fallback pieces come from no file: nothing was loaded.
  if (h == nullptr || current_level_file(level_manager()) == nullptr)
    return;
  console::print(fmt::format("HintManager: Loaded {} barrier positions: {}", cached_barriers.size(),
                             cells_text(cached_barriers)));
}

int HintManager::get_current_grid_size() {
  if (!barriers_loaded)
    load_barriers_from_level();
  return cached_grid_size_;
}

puzzle::Board HintManager::get_current_game_state() {
  const HintHost* h = host();
  if (h == nullptr)
    return {};
  puzzle::Board board = h->current_board();
  board.size = get_current_grid_size();
  board.barriers = cached_barriers;
  return board;
}

bool HintManager::is_puzzle_complete() const {
  const HintHost* h = host();
  return h != nullptr && h->is_board_solved();
}

void HintManager::rebuild_solution_atlas(int level) {
  solution_atlas = puzzle::SolutionAtlas();
  const LevelManager* lm = level_manager();
  if (lm == nullptr)
    return;
  const puzzle::Board initial = load_initial_level_state();
  if (initial.pieces.empty())
    return;
  std::vector<std::vector<puzzle::Move>> solutions;
  for (const std::string& path : lm->get_solution_json_paths(level)) {
    const std::optional<std::string> text = files::read(path);
    if (!text)
      continue;
    std::optional<puzzle::SolutionFile> solution = puzzle::parse_solution_file(*text);
    if (solution && solution->moves)
      solutions.push_back(std::move(*solution->moves));
  }
  solution_atlas = puzzle::build_solution_atlas(initial, solutions);
}

}  // namespace obb

/*
 * Turns a level file into a LoadedLevel in stages: read the text, parse it, check the pieces, then
 * build the board. The first stage that fails sets the error and ends the load, so a returned
 * level has passed them all.
 */
#include "level_input.h"

#include <set>

#include "files.h"

namespace obb::levels {
namespace {

bool on_board(Cell c, int n) {
  return c.x >= 0 && c.y >= 0 && c.x < n && c.y < n;
}

// The board the rules play on. Barrier cells off the board block nothing, in the game as in a
// replay; left in, they would name cells the search has no room for.
puzzle::Board playable_board(const puzzle::LevelFile& level) {
  puzzle::Board board = puzzle::hint_board(level);
  std::erase_if(board.barriers, [&](Cell c) { return !on_board(c, board.size); });
  return board;
}

}  // namespace

// Reports the first problem found, numbering pieces from 1 in file order with barriers counted.
std::string level_problem(const puzzle::LevelFile& level) {
  if (std::string why = puzzle::level_size_problem(level); !why.empty())
    return why;
  // A level without a piece list passes.
  if (!level.polyominos)
    return "";
  std::set<int> ids;
  for (std::size_t i = 0; i < level.polyominos->size(); ++i) {
    const puzzle::LevelPiece& p = (*level.polyominos)[i];
    const std::string which = "piece " + std::to_string(i + 1);
    // A piece without a type is treated as movable and must meet the checks below.
    const puzzle::PieceType type = p.piece_type.value_or(puzzle::PieceType::movable());
    // Barriers need neither an id nor tiles, and their ids are not compared for duplicates.
    if (type.is_barrier())
      continue;
    if (!type.is_movable())
      return which + " has the piece type \"" + type.text() + "\", neither MOVABLE nor BARRIER";
    if (!p.poly_id)
      return which + " is movable but has no poly_id, so no solution can name it";
    if (p.tiles.empty())
      return which + " has no tiles";
    // insert reports false in second when the id is already in the set.
    if (!ids.insert(*p.poly_id).second)
      return "the poly_id " + std::to_string(*p.poly_id) + " is used by two pieces";
  }
  return "";
}

std::optional<LoadedLevel> load_level(const std::filesystem::path& path, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    error = "no such file";
    return std::nullopt;
  }
  const std::optional<std::string> text = read_text(path);
  if (!text) {
    error = "cannot be read";
    return std::nullopt;
  }
  std::string why;
  std::optional<puzzle::LevelFile> level = puzzle::parse_level_file(*text, &why);
  if (!level) {
    error = "not a level the game accepts: " + why;
    return std::nullopt;
  }
  if (std::string problem = level_problem(*level); !problem.empty()) {
    error = problem;
    return std::nullopt;
  }
  return LoadedLevel{*level, playable_board(*level)};
}

}  // namespace obb::levels

#include "level_input.h"

#include <set>

#include "files.h"

namespace obb::levels {

std::string level_problem(const puzzle::LevelFile& level) {
  std::set<int> ids;
  for (std::size_t i = 0; i < level.pieces.size(); ++i) {
    const puzzle::LevelPiece& p = level.pieces[i];
    const std::string which = "piece " + std::to_string(i + 1);
    if (p.piece_type == "BARRIER")
      continue;
    if (p.piece_type != "MOVABLE")
      return which + " has the piece type \"" + p.piece_type + "\", neither MOVABLE nor BARRIER";
    if (!p.poly_id)
      return which + " is movable but has no poly_id, so no solution can name it";
    if (p.tiles.empty())
      return which + " has no tiles";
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
  return LoadedLevel{*level, puzzle::hint_board(*level)};
}

}  // namespace obb::levels

// Reading a level file for the tools: the text, the parsed level and the board the rules play on,
// with a reason whenever the file cannot be used.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "puzzle/board.h"
#include "puzzle/level_file.h"

namespace obb::levels {

struct LoadedLevel {
  puzzle::LevelFile file;
  puzzle::Board board;
};

// Reads and checks a campaign or feed level, with the values and defaults the game reads. Fails
// with a reason on a missing or unreadable file, text the game refuses (not a JSON object, "{}", a
// grid_size outside 1..64, more pieces than cells, a piece with more tiles than cells), and on
// levels whose solutions could not name every piece the game plays with: a movable piece without a
// poly_id, an id used twice, a piece type the game does not know. The board leaves out barrier
// cells off the board. The reason does not repeat the path.
std::optional<LoadedLevel> load_level(const std::filesystem::path& path, std::string& error);

// The same checks on a level already in memory; "" when the level is usable.
std::string level_problem(const puzzle::LevelFile& level);

}  // namespace obb::levels
